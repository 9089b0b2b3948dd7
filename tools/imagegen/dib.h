// The parts of a 4-bit device-independent bitmap that icon, cursor and bitmap files share.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "picture.h"

namespace imagegen {

class Bytes {
public:
    void u8(uint8_t value) { data_.push_back(value); }
    void u16(uint16_t value);
    void u32(uint32_t value);
    void append(const std::vector<uint8_t>& more) { data_.insert(data_.end(), more.begin(), more.end()); }
    const std::vector<uint8_t>& data() const { return data_; }
    size_t size() const { return data_.size(); }

private:
    std::vector<uint8_t> data_;
};

// BITMAPINFOHEADER and the sixteen-entry VGA colour table. `height_field` is the height as the
// header states it (twice the picture's for icons, which stack the mask below the colours).
std::vector<uint8_t> info_header_with_palette(int width, int height_field, uint32_t image_bytes);
// Colour indices, bottom row first, two pixels a byte, rows padded to four bytes; transparent
// pixels are black, as the AND mask then lets the screen show through.
std::vector<uint8_t> colour_rows(const Picture& picture);
// The AND mask, one bit a pixel (1 = transparent), bottom row first, rows padded to four bytes.
std::vector<uint8_t> mask_rows(const Picture& picture);

void write_file(const std::string& path, const std::vector<uint8_t>& data);

}  // namespace imagegen
