// FillRect, FrameRect, InvertRect and DrawFocusRect.
#include <windows.h>

#include "gdi/dc.h"
#include "gdi/paint.h"
#include "gdi/raster.h"

namespace w32::gdi {

namespace {

constexpr uint8_t code_patcopy = 0xF0;
constexpr uint8_t code_patinvert = 0x5A;
constexpr uint8_t code_dstinvert = 0x55;

bool fill_with_brush(HDC hdc, const RECT& logical, HBRUSH brush) {
    Dc* dc = find_dc(hdc);
    if (!dc || !find_brush(brush)) return false;
    DrawTarget t(*dc);
    Paint p = paint_of_brush(t, brush);
    raster(t, t.to_canvas(logical), &p, nullptr, code_patcopy);
    return true;
}

// Every other pixel, like the 50% grey pattern the focus rectangle is XORed with.
Paint checker_mask(DrawTarget& t) {
    Paint p;
    p.none = false;
    p.solid = false;
    p.width = 2;
    p.height = 2;
    uint32_t all = t.canvas.raw_mask();
    p.tile = {all, 0, 0, all};
    p.origin = t.origin;
    return p;
}

}  // namespace

}  // namespace w32::gdi

using namespace w32::gdi;

extern "C" {

int WINAPI FillRect(HDC hDC, const RECT* lprc, HBRUSH hbr) {
    if (!lprc) return 0;
    return fill_with_brush(hDC, *lprc, hbr) ? 1 : 0;
}

int WINAPI FrameRect(HDC hDC, const RECT* lprc, HBRUSH hbr) {
    if (!lprc || !find_dc(hDC) || !find_brush(hbr)) return 0;
    const RECT& r = *lprc;
    if (r.right <= r.left || r.bottom <= r.top) return 1;
    fill_with_brush(hDC, RECT{r.left, r.top, r.right, r.top + 1}, hbr);
    fill_with_brush(hDC, RECT{r.left, r.bottom - 1, r.right, r.bottom}, hbr);
    fill_with_brush(hDC, RECT{r.left, r.top + 1, r.left + 1, r.bottom - 1}, hbr);
    fill_with_brush(hDC, RECT{r.right - 1, r.top + 1, r.right, r.bottom - 1}, hbr);
    return 1;
}

BOOL WINAPI InvertRect(HDC hDC, const RECT* lprc) {
    Dc* dc = find_dc(hDC);
    if (!dc || !lprc) return FALSE;
    DrawTarget t(*dc);
    raster(t, t.to_canvas(*lprc), nullptr, nullptr, code_dstinvert);
    return TRUE;
}

BOOL WINAPI DrawFocusRect(HDC hDC, const RECT* lprc) {
    Dc* dc = find_dc(hDC);
    if (!dc || !lprc) return FALSE;
    const RECT& r = *lprc;
    if (r.right <= r.left || r.bottom <= r.top) return TRUE;
    DrawTarget t(*dc);
    Paint mask = checker_mask(t);
    RECT sides[4] = {{r.left, r.top, r.right, r.top + 1},
                     {r.left, r.bottom - 1, r.right, r.bottom},
                     {r.left, r.top + 1, r.left + 1, r.bottom - 1},
                     {r.right - 1, r.top + 1, r.right, r.bottom - 1}};
    int count = r.bottom - r.top > 1 ? 4 : 1;
    for (int i = 0; i < count; ++i) {
        if (r.right - r.left == 1 && i == 3) break;
        raster(t, t.to_canvas(sides[i]), &mask, nullptr, code_patinvert);
    }
    return TRUE;
}

}  // extern "C"
