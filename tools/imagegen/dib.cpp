#include "dib.h"

#include <fstream>
#include <stdexcept>

namespace imagegen {

namespace {

constexpr uint32_t kInfoHeaderSize = 40;
constexpr uint32_t kBitsPerPixel = 4;

size_t padded_row_bytes(int width, int bits_per_pixel) {
    return (static_cast<size_t>(width) * static_cast<size_t>(bits_per_pixel) + 31) / 32 * 4;
}

}  // namespace

void Bytes::u16(uint16_t value) {
    u8(static_cast<uint8_t>(value));
    u8(static_cast<uint8_t>(value >> 8));
}

void Bytes::u32(uint32_t value) {
    u16(static_cast<uint16_t>(value));
    u16(static_cast<uint16_t>(value >> 16));
}

std::vector<uint8_t> info_header_with_palette(int width, int height_field, uint32_t image_bytes) {
    Bytes out;
    out.u32(kInfoHeaderSize);
    out.u32(static_cast<uint32_t>(width));
    out.u32(static_cast<uint32_t>(height_field));
    out.u16(1);  // planes
    out.u16(kBitsPerPixel);
    out.u32(0);  // BI_RGB
    out.u32(image_bytes);
    out.u32(0);  // no resolution stated
    out.u32(0);
    out.u32(static_cast<uint32_t>(kVgaPalette.size()));
    out.u32(0);  // all colours important
    for (const Rgb& colour : kVgaPalette) {
        out.u8(colour.b);
        out.u8(colour.g);
        out.u8(colour.r);
        out.u8(0);
    }
    return out.data();
}

std::vector<uint8_t> colour_rows(const Picture& picture) {
    const size_t row_bytes = padded_row_bytes(picture.width(), kBitsPerPixel);
    std::vector<uint8_t> rows(row_bytes * static_cast<size_t>(picture.height()), 0);
    for (int y = 0; y < picture.height(); ++y) {
        uint8_t* row = &rows[row_bytes * static_cast<size_t>(picture.height() - 1 - y)];
        for (int x = 0; x < picture.width(); ++x) {
            Colour colour = picture.at(x, y);
            auto index = static_cast<uint8_t>(colour == kTransparent ? kBlack : colour);
            row[x / 2] |= static_cast<uint8_t>(x % 2 ? index : index << 4);
        }
    }
    return rows;
}

std::vector<uint8_t> mask_rows(const Picture& picture) {
    const size_t row_bytes = padded_row_bytes(picture.width(), 1);
    std::vector<uint8_t> rows(row_bytes * static_cast<size_t>(picture.height()), 0);
    for (int y = 0; y < picture.height(); ++y) {
        uint8_t* row = &rows[row_bytes * static_cast<size_t>(picture.height() - 1 - y)];
        for (int x = 0; x < picture.width(); ++x)
            if (picture.at(x, y) == kTransparent) row[x / 8] |= static_cast<uint8_t>(0x80 >> (x % 8));
    }
    return rows;
}

void write_file(const std::string& path, const std::vector<uint8_t>& data) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
    if (!file.flush()) throw std::runtime_error("cannot write " + path);
}

}  // namespace imagegen
