#include "gdi/paint.h"

#include "gdi/bitmap.h"
#include "gdi/dc.h"
#include "gdi/syscolor.h"

namespace w32::gdi {

namespace {

int wrap(int v, int n) {
    int m = v % n;
    return m < 0 ? m + n : m;
}

}  // namespace

uint32_t Paint::at(int x, int y) const {
    if (solid) return value;
    return tile[size_t(wrap(y - origin.y, height)) * size_t(width) + size_t(wrap(x - origin.x, width))];
}

Brush* find_brush(HBRUSH brush) {
    // A class background or FillRect brush may be a system colour index plus one.
    auto value = reinterpret_cast<uintptr_t>(brush);
    if (value >= 1 && value <= uintptr_t(sys_color_count)) return find<Brush>(sys_color_brush(int(value) - 1));
    return find<Brush>(brush);
}

Paint solid_paint(DrawTarget& target, COLORREF color) {
    Paint p;
    p.none = false;
    p.value = raw_of_rgb(target.canvas, resolve_color(target.dc, color));
    return p;
}

Paint paint_of_brush(DrawTarget& target, HBRUSH handle) {
    Brush* b = find_brush(handle);
    if (!b || b->hollow) return Paint{};
    if (b->pattern.empty()) return solid_paint(target, b->color);
    Paint p;
    p.none = false;
    p.solid = false;
    p.width = b->pattern_width;
    p.height = b->pattern_height;
    p.origin = target.origin;
    uint32_t fore = raw_of_rgb(target.canvas, resolve_color(target.dc, target.dc.state.text_color));
    uint32_t back = raw_of_rgb(target.canvas, resolve_color(target.dc, target.dc.state.bk_color));
    p.tile.reserve(b->pattern.size());
    for (uint32_t v : b->pattern)
        p.tile.push_back(b->pattern_mono ? (v ? back : fore) : raw_of_rgb(target.canvas, v));
    return p;
}

}  // namespace w32::gdi

using namespace w32::gdi;

extern "C" {

HBRUSH WINAPI CreateSolidBrush(COLORREF color) {
    auto b = std::make_unique<Brush>();
    b->color = color;
    return add<HBRUSH>(std::move(b));
}

HBRUSH WINAPI CreatePatternBrush(HBITMAP hbm) {
    Bitmap* bitmap = find<Bitmap>(hbm);
    if (!bitmap) return nullptr;
    Canvas c = bitmap->canvas();
    auto b = std::make_unique<Brush>();
    b->pattern_width = c.width;
    b->pattern_height = c.height;
    b->pattern_mono = c.mono_device;
    b->pattern.reserve(size_t(c.width) * size_t(c.height));
    for (int y = 0; y < c.height; ++y)
        for (int x = 0; x < c.width; ++x) {
            uint32_t raw = read_raw(c.row(y), x, c.bpp);
            b->pattern.push_back(c.mono_device ? raw : rgb_of_raw(c, raw));
        }
    return add<HBRUSH>(std::move(b));
}

HPEN WINAPI CreatePen(int iStyle, int cWidth, COLORREF color) {
    auto p = std::make_unique<Pen>();
    p->style = iStyle & 0x0F;
    p->width = cWidth < 0 ? 0 : cWidth;  // in logical units; 0: one pixel however the DC maps
    p->color = color;
    return add<HPEN>(std::move(p));
}

}  // extern "C"
