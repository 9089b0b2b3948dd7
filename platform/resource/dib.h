// Packed device-independent bitmaps (a BITMAPINFOHEADER, its colour table, the pixel rows), the
// form in which RT_BITMAP and RT_ICON resources hold their pictures.
#pragma once
#include <cstdint>
#include <optional>
#include <span>

namespace w32::res {

struct PackedDib {
    int width = 0;
    int height = 0;  // as stored: negative for top-down rows
    int bit_count = 0;
    size_t colour_count = 0;            // entries of the colour table
    std::span<const uint8_t> header;    // header and colour table, as BITMAPINFO
    std::span<const uint8_t> colours;   // the colour table alone
    std::span<const uint8_t> bits;      // from the first row on, to the end of the data
    size_t stride = 0;                  // bytes per row of colours

    // Whether `count` rows of `row_bytes` each are present from byte `offset` of the bits on.
    bool holds(size_t offset, size_t row_bytes, size_t count) const;
};

// The header and colour table of an uncompressed (BI_RGB) DIB of 1, 4, 8, 16, 24 or 32 bits per
// pixel with a header of 40 bytes or more and no side longer than `max_side`; nullopt
// otherwise. The caller checks that the rows it reads are there.
std::optional<PackedDib> parse_packed_dib(std::span<const uint8_t> data, int max_side);

// Bytes per row of a picture `width` pixels wide: rows are padded to four bytes.
size_t dib_stride(int width, int bit_count);

// The 0x00RRGGBB colour of pixel x in a row of a DIB of 1, 4, 8, 24 or 32 bits per pixel.
uint32_t dib_pixel(const PackedDib& dib, std::span<const uint8_t> row, int x);

}  // namespace w32::res
