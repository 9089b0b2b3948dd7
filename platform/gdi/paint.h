// Brushes and pens, and what they resolve to on a given drawing target.
#pragma once
#include <windows.h>

#include <vector>

#include "gdi/objects.h"

namespace w32::gdi {

class DrawTarget;

struct Brush : Object {
    static constexpr Kind kind_tag = Kind::brush;
    Brush() : Object(Kind::brush) {}

    bool hollow = false;
    COLORREF color = 0;
    // A pattern brush: a copy of its bitmap's pixels, top row first.
    int pattern_width = 0;
    int pattern_height = 0;
    bool pattern_mono = false;       // 0 draws in the text colour, 1 in the background colour
    std::vector<uint32_t> pattern;  // mono: 0/1; colour: 0x00RRGGBB
};

struct Pen : Object {
    static constexpr Kind kind_tag = Kind::pen;
    Pen() : Object(Kind::pen) {}

    int style = PS_SOLID;
    int width = 1;
    COLORREF color = 0;
};

// A brush as raw pixel values of one target, tiled from the DC origin.
struct Paint {
    bool none = true;
    bool solid = true;
    uint32_t value = 0;
    int width = 0;
    int height = 0;
    std::vector<uint32_t> tile;
    POINT origin{0, 0};  // canvas position of the tile's top-left corner

    uint32_t at(int x, int y) const;
};

Paint paint_of_brush(DrawTarget& target, HBRUSH brush);
Paint solid_paint(DrawTarget& target, COLORREF color);
Brush* find_brush(HBRUSH brush);  // also takes COLOR_x + 1 values

}  // namespace w32::gdi
