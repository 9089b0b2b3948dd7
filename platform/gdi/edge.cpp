// DrawEdge: the two-ring 3D borders of the classic look.
#include <windows.h>

#include "gdi/dc.h"
#include "gdi/edge.h"

namespace w32::gdi {

namespace {

struct RingColors {
    int top_left;  // system colour indices
    int bottom_right;
};

// Light comes from the top left: a raised ring is lit there, a sunken one shaded.
RingColors ring_colors(bool outer, bool raised, UINT flags) {
    if (flags & BF_MONO) return outer ? RingColors{COLOR_WINDOWFRAME, COLOR_WINDOWFRAME} : RingColors{COLOR_WINDOW, COLOR_WINDOW};
    if (flags & BF_FLAT) return outer ? RingColors{COLOR_3DSHADOW, COLOR_3DSHADOW} : RingColors{COLOR_3DFACE, COLOR_3DFACE};
    bool soft = flags & BF_SOFT;
    if (outer && raised) return {soft ? COLOR_3DHIGHLIGHT : COLOR_3DLIGHT, COLOR_3DDKSHADOW};
    if (outer) return {soft ? COLOR_3DDKSHADOW : COLOR_3DSHADOW, COLOR_3DHIGHLIGHT};
    if (raised) return {soft ? COLOR_3DLIGHT : COLOR_3DHIGHLIGHT, COLOR_3DSHADOW};
    return {soft ? COLOR_3DSHADOW : COLOR_3DDKSHADOW, COLOR_3DLIGHT};
}

void fill(HDC hdc, LONG l, LONG t, LONG r, LONG b, int color) {
    if (r <= l || b <= t) return;
    RECT rc{l, t, r, b};
    FillRect(hdc, &rc, GetSysColorBrush(color));
}

// One pixel wide. The bottom and right sides own the top-right and bottom-left corners, so
// a raised box shows its dark edge from corner to corner.
void draw_ring(HDC hdc, const RECT& r, RingColors c, UINT flags) {
    LONG right_cut = (flags & BF_RIGHT) ? 1 : 0, bottom_cut = (flags & BF_BOTTOM) ? 1 : 0;
    if (flags & BF_TOP) fill(hdc, r.left, r.top, r.right - right_cut, r.top + 1, c.top_left);
    if (flags & BF_LEFT) fill(hdc, r.left, r.top, r.left + 1, r.bottom - bottom_cut, c.top_left);
    if (flags & BF_BOTTOM) fill(hdc, r.left, r.bottom - 1, r.right, r.bottom, c.bottom_right);
    if (flags & BF_RIGHT) fill(hdc, r.right - 1, r.top, r.right, r.bottom, c.bottom_right);
}

void shrink(RECT& r, UINT flags) {
    if (flags & BF_LEFT) r.left += 1;
    if (flags & BF_TOP) r.top += 1;
    if (flags & BF_RIGHT) r.right -= 1;
    if (flags & BF_BOTTOM) r.bottom -= 1;
}

}  // namespace

bool draw_edge(HDC hdc, RECT& rc, UINT edge, UINT flags) {
    RECT r = rc;
    UINT outer = edge & BDR_OUTER, inner = edge & BDR_INNER;
    if (outer) {
        draw_ring(hdc, r, ring_colors(true, outer & BDR_RAISEDOUTER, flags), flags);
        shrink(r, flags);
    }
    if (inner) {
        draw_ring(hdc, r, ring_colors(false, inner & BDR_RAISEDINNER, flags), flags);
        shrink(r, flags);
    }
    if (flags & BF_MIDDLE) fill(hdc, r.left, r.top, r.right, r.bottom, (flags & BF_MONO) ? COLOR_WINDOW : COLOR_3DFACE);
    if (flags & BF_ADJUST) rc = r;
    return true;
}

}  // namespace w32::gdi

extern "C" BOOL WINAPI DrawEdge(HDC hdc, LPRECT qrc, UINT edge, UINT grfFlags) {
    if (!qrc || !w32::gdi::find_dc(hdc)) return FALSE;
    return w32::gdi::draw_edge(hdc, *qrc, edge, grfFlags);
}
