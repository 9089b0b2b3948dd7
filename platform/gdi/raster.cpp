#include "gdi/raster.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "gdi/region.h"

namespace w32::gdi {

namespace {

uint32_t rop3(uint8_t code, uint32_t p, uint32_t s, uint32_t d) {
    switch (code) {
    case 0xCC: return s;
    case 0xF0: return p;
    case 0x88: return s & d;
    case 0xEE: return s | d;
    case 0x66: return s ^ d;
    case 0x5A: return p ^ d;
    case 0x33: return ~s;
    case 0x55: return ~d;
    case 0xAA: return d;
    default: break;
    }
    uint32_t r = 0;
    for (int i = 0; i < 8; ++i) {
        if (!((code >> i) & 1)) continue;
        r |= ((i & 4) ? p : ~p) & ((i & 2) ? s : ~s) & ((i & 1) ? d : ~d);
    }
    return r;
}

void fill_row(const Canvas& c, int y, int x, int n, uint32_t value) {
    uint8_t* row = c.row(y);
    if (c.bpp == 32) {
        std::fill_n(reinterpret_cast<uint32_t*>(row) + x, n, value);
    } else if (c.bpp == 8) {
        std::memset(row + x, int(value & 0xFF), size_t(n));
    } else {
        for (int i = 0; i < n; ++i) write_raw(row, x + i, c.bpp, value);
    }
}

void read_row(const Canvas& c, int y, int x, int n, uint32_t* out) {
    const uint8_t* row = c.row(y);
    for (int i = 0; i < n; ++i) out[i] = read_raw(row, x + i, c.bpp);
}

void write_row(const Canvas& c, int y, int x, int n, const uint32_t* values) {
    uint8_t* row = c.row(y);
    if (c.bpp == 32) {
        uint32_t* dst = reinterpret_cast<uint32_t*>(row) + x;
        for (int i = 0; i < n; ++i) dst[i] = values[i] & 0xFFFFFF;
        return;
    }
    for (int i = 0; i < n; ++i) write_raw(row, x + i, c.bpp, values[i]);
}

void raster_piece(const Canvas& c, const RECT& r, const Paint* pattern, const SourceRow* source, uint8_t code) {
    int n = r.right - r.left;
    bool uses_d = ((code >> 1) & 0x55) != (code & 0x55);
    bool uses_s = source && rop_uses_source(code);
    bool uses_p = pattern && rop_uses_pattern(code);
    if (!uses_s && !uses_d && (!uses_p || pattern->solid)) {
        uint32_t value = rop3(code, uses_p ? pattern->value : 0, 0, 0) & c.raw_mask();
        for (int y = r.top; y < r.bottom; ++y) fill_row(c, y, r.left, n, value);
        return;
    }
    std::vector<uint32_t> p(size_t(n), 0), s(size_t(n), 0), d(size_t(n), 0);
    uint32_t mask = c.raw_mask();
    for (int y = r.top; y < r.bottom; ++y) {
        if (uses_p)
            for (int i = 0; i < n; ++i) p[size_t(i)] = pattern->at(r.left + i, y);
        if (uses_s) (*source)(y, r.left, n, s.data());
        if (uses_d) read_row(c, y, r.left, n, d.data());
        for (int i = 0; i < n; ++i) d[size_t(i)] = rop3(code, p[size_t(i)], s[size_t(i)], d[size_t(i)]) & mask;
        write_row(c, y, r.left, n, d.data());
    }
}

}  // namespace

bool rop_uses_source(uint8_t code) { return ((code >> 2) & 0x33) != (code & 0x33); }
bool rop_uses_pattern(uint8_t code) { return ((code >> 4) & 0x0F) != (code & 0x0F); }

uint8_t rop3_of_rop2(int rop2) {
    unsigned table = unsigned(std::clamp(rop2, int(R2_BLACK), int(R2_WHITE)) - 1);
    uint8_t code = 0;
    for (int i = 0; i < 8; ++i) {
        int p = (i >> 2) & 1, d = i & 1;
        if ((table >> (p << 1 | d)) & 1) code |= uint8_t(1 << i);
    }
    return code;
}

void raster(DrawTarget& target, const RECT& area, const Paint* pattern, const SourceRow* source, uint8_t code) {
    if (pattern && pattern->none && rop_uses_pattern(code)) return;
    for (const RECT& clip : target.clip) {
        RECT piece = rect_intersection(area, clip);
        if (rect_empty(piece)) continue;
        raster_piece(target.canvas, piece, pattern, source, code);
        target.touched(piece);
    }
}

void plot(DrawTarget& target, int x, int y, uint32_t raw, int rop2) {
    if (!target.visible(x, y)) return;
    const Canvas& c = target.canvas;
    uint8_t* row = c.row(y);
    uint32_t d = read_raw(row, x, c.bpp);
    write_raw(row, x, c.bpp, rop3(rop3_of_rop2(rop2), raw, 0, d) & c.raw_mask());
    target.touched(RECT{x, y, x + 1, y + 1});
}

}  // namespace w32::gdi
