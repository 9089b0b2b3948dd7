#include "gdi/canvas.h"

namespace w32::gdi {

uint32_t read_raw(const uint8_t* row, int x, int bpp) {
    switch (bpp) {
    case 1: return (row[x >> 3] >> (7 - (x & 7))) & 1;
    case 4: return (x & 1) ? row[x >> 1] & 0x0F : row[x >> 1] >> 4;
    case 8: return row[x];
    case 24: {
        const uint8_t* p = row + x * 3;
        return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16;
    }
    default: return reinterpret_cast<const uint32_t*>(row)[x] & 0xFFFFFF;
    }
}

void write_raw(uint8_t* row, int x, int bpp, uint32_t value) {
    switch (bpp) {
    case 1: {
        uint8_t bit = uint8_t(0x80 >> (x & 7));
        row[x >> 3] = (value & 1) ? (row[x >> 3] | bit) : (row[x >> 3] & ~bit);
        break;
    }
    case 4: {
        uint8_t& b = row[x >> 1];
        b = (x & 1) ? uint8_t((b & 0xF0) | (value & 0x0F)) : uint8_t((b & 0x0F) | (value & 0x0F) << 4);
        break;
    }
    case 8: row[x] = uint8_t(value); break;
    case 24: {
        uint8_t* p = row + x * 3;
        p[0] = uint8_t(value);
        p[1] = uint8_t(value >> 8);
        p[2] = uint8_t(value >> 16);
        break;
    }
    default: reinterpret_cast<uint32_t*>(row)[x] = value & 0xFFFFFF; break;
    }
}

uint32_t rgb_of_raw(const Canvas& canvas, uint32_t raw) {
    if (!canvas.indexed()) return raw & 0xFFFFFF;
    if (raw < uint32_t(canvas.color_count)) return canvas.colors[raw];
    return 0;
}

int nearest_index(const uint32_t* colors, int count, uint32_t rgb) {
    int r = (rgb >> 16) & 0xFF, g = (rgb >> 8) & 0xFF, b = rgb & 0xFF;
    int best = 0;
    long best_distance = -1;
    for (int i = 0; i < count; ++i) {
        int dr = int((colors[i] >> 16) & 0xFF) - r;
        int dg = int((colors[i] >> 8) & 0xFF) - g;
        int db = int(colors[i] & 0xFF) - b;
        long d = long(dr) * dr + long(dg) * dg + long(db) * db;
        if (best_distance < 0 || d < best_distance) {
            best = i;
            best_distance = d;
            if (d == 0) break;
        }
    }
    return best;
}

uint32_t raw_of_rgb(const Canvas& canvas, uint32_t rgb) {
    if (!canvas.indexed()) return rgb & 0xFFFFFF;
    if (canvas.color_count == 0) return 0;
    return uint32_t(nearest_index(canvas.colors, canvas.color_count, rgb));
}

}  // namespace w32::gdi
