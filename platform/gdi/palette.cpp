#include "gdi/palette.h"

#include <algorithm>

#include "gdi/dc.h"

namespace w32::gdi {

uint32_t palette_color(HPALETTE palette, unsigned index) {
    Palette* p = find<Palette>(palette);
    if (!p || p->entries.empty()) return 0;
    const PALETTEENTRY& e = p->entries[index < p->entries.size() ? index : 0];
    return uint32_t(e.peRed) << 16 | uint32_t(e.peGreen) << 8 | e.peBlue;
}

}  // namespace w32::gdi

using namespace w32::gdi;

extern "C" {

HPALETTE WINAPI CreatePalette(const LOGPALETTE* plpal) {
    if (!plpal || plpal->palVersion != 0x300 || plpal->palNumEntries == 0) return nullptr;
    auto p = std::make_unique<Palette>();
    p->entries.assign(plpal->palPalEntry, plpal->palPalEntry + plpal->palNumEntries);
    return add<HPALETTE>(std::move(p));
}

// The screen has no hardware palette, so realising maps no entry into one.
UINT WINAPI RealizePalette(HDC hdc) { return find_dc(hdc) ? 0 : GDI_ERROR; }

UINT WINAPI GetPaletteEntries(HPALETTE hpal, UINT iStart, UINT cEntries, LPPALETTEENTRY pPalEntries) {
    Palette* p = find<Palette>(hpal);
    if (!p) return 0;
    UINT count = UINT(p->entries.size());
    if (!pPalEntries) return count;
    if (iStart >= count) return 0;
    UINT n = std::min(cEntries, count - iStart);
    std::copy_n(p->entries.begin() + iStart, n, pPalEntries);
    return n;
}

}  // extern "C"
