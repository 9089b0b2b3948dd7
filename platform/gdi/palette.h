// Logical palettes. The screen is true colour, so realising one maps nothing; a palette still
// gives PALETTEINDEX colours their meaning.
#pragma once
#include <windows.h>

#include <vector>

#include "gdi/objects.h"

namespace w32::gdi {

struct Palette : Object {
    static constexpr Kind kind_tag = Kind::palette;
    Palette() : Object(Kind::palette) {}

    std::vector<PALETTEENTRY> entries;
};

// The colour of entry i (entry 0 when out of range) as 0x00RRGGBB.
uint32_t palette_color(HPALETTE palette, unsigned index);

}  // namespace w32::gdi
