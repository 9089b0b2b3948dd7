// Pixel memory as GDI draws on it: the screen's 32-bit surface or a bitmap of 1, 4, 8, 24 or
// 32 bits per pixel. A "raw" value is what one pixel holds: a colour index for 8 bits and
// fewer, 0x00RRGGBB otherwise.
#pragma once
#include <cstddef>
#include <cstdint>

namespace w32::gdi {

struct Canvas {
    uint8_t* top = nullptr;  // the first byte of the top row
    ptrdiff_t pitch = 0;     // bytes from one row to the next one down (negative when bottom-up)
    int width = 0;
    int height = 0;
    int bpp = 32;
    const uint32_t* colors = nullptr;  // 0x00RRGGBB colour table when bpp <= 8
    int color_count = 0;
    bool mono_device = false;  // a 1-bit device bitmap, whose colours come from the DCs

    uint8_t* row(int y) const { return top + y * pitch; }
    bool indexed() const { return bpp <= 8; }
    uint32_t raw_mask() const { return bpp >= 24 ? 0xFFFFFFu : (1u << bpp) - 1; }
};

uint32_t read_raw(const uint8_t* row, int x, int bpp);
void write_raw(uint8_t* row, int x, int bpp, uint32_t value);

// The colour of a raw value, and the raw value that shows a colour best (the nearest entry
// of the colour table for indexed canvases; the first such entry on a tie).
uint32_t rgb_of_raw(const Canvas& canvas, uint32_t raw);
uint32_t raw_of_rgb(const Canvas& canvas, uint32_t rgb);
int nearest_index(const uint32_t* colors, int count, uint32_t rgb);

}  // namespace w32::gdi
