// Region objects and the DC's clip region.
#include "gdi/rgn.h"

#include "gdi/dc.h"

namespace w32::gdi {

int region_type(const Region& region) {
    if (region.empty()) return NULLREGION;
    return region.rects().size() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

Region* region_of(HRGN h) {
    RegionObject* r = find<RegionObject>(h);
    return r ? &r->region : nullptr;
}

namespace {

Region combined(const Region& a, const Region& b, int mode) {
    Region r = a;
    switch (mode) {
    case RGN_AND: r.intersect(b); break;
    case RGN_OR: r.add(b); break;
    case RGN_DIFF: r.subtract(b); break;
    case RGN_XOR: {
        Region both = a;
        both.intersect(b);
        r.add(b);
        r.subtract(both);
        break;
    }
    default: break;
    }
    return r;
}

RECT logical_to_device(Dc& dc, int left, int top, int right, int bottom) {
    return ordered(w32::gdi::logical_to_device(dc.state.mapping, RECT{left, top, right, bottom}));
}

}  // namespace

}  // namespace w32::gdi

using namespace w32::gdi;
using w32::Region;

extern "C" {

HRGN WINAPI CreateRectRgn(int x1, int y1, int x2, int y2) {
    auto r = std::make_unique<RegionObject>();
    r->region = w32::Region(ordered(RECT{x1, y1, x2, y2}));
    return add<HRGN>(std::move(r));
}

HRGN WINAPI CreateRectRgnIndirect(const RECT* lprect) {
    if (!lprect) return nullptr;
    return CreateRectRgn(lprect->left, lprect->top, lprect->right, lprect->bottom);
}

int WINAPI CombineRgn(HRGN hrgnDst, HRGN hrgnSrc1, HRGN hrgnSrc2, int iMode) {
    Region* dst = region_of(hrgnDst);
    Region* a = region_of(hrgnSrc1);
    if (!dst || !a || iMode < RGN_AND || iMode > RGN_COPY) return ERROR;
    if (iMode == RGN_COPY) {
        *dst = *a;
        return region_type(*dst);
    }
    Region* b = region_of(hrgnSrc2);
    if (!b) return ERROR;
    *dst = combined(*a, *b, iMode);
    return region_type(*dst);
}

BOOL WINAPI SetRectRgn(HRGN hrgn, int left, int top, int right, int bottom) {
    Region* r = region_of(hrgn);
    if (!r) return FALSE;
    *r = w32::Region(ordered(RECT{left, top, right, bottom}));
    return TRUE;
}

int WINAPI GetRgnBox(HRGN hrgn, LPRECT lprc) {
    Region* r = region_of(hrgn);
    if (!r || !lprc) return ERROR;
    *lprc = r->bounds();
    return region_type(*r);
}

BOOL WINAPI PtInRegion(HRGN hrgn, int x, int y) {
    Region* r = region_of(hrgn);
    return r && r->contains(x, y);
}

int WINAPI OffsetRgn(HRGN hrgn, int x, int y) {
    Region* r = region_of(hrgn);
    if (!r) return ERROR;
    r->offset(x, y);
    return region_type(*r);
}

int WINAPI SelectClipRgn(HDC hdc, HRGN hrgn) {
    Dc* dc = find_dc(hdc);
    if (!dc) return ERROR;
    if (!hrgn) {
        dc->state.clip.reset();
        return SIMPLEREGION;
    }
    Region* r = region_of(hrgn);
    if (!r) return ERROR;
    dc->state.clip = *r;
    return region_type(*r);
}

int WINAPI IntersectClipRect(HDC hdc, int left, int top, int right, int bottom) {
    Dc* dc = find_dc(hdc);
    if (!dc) return ERROR;
    Region& clip = explicit_clip(*dc);
    clip.intersect(logical_to_device(*dc, left, top, right, bottom));
    return region_type(clip);
}

int WINAPI ExcludeClipRect(HDC hdc, int left, int top, int right, int bottom) {
    Dc* dc = find_dc(hdc);
    if (!dc) return ERROR;
    Region& clip = explicit_clip(*dc);
    clip.subtract(logical_to_device(*dc, left, top, right, bottom));
    return region_type(clip);
}

int WINAPI GetClipBox(HDC hdc, LPRECT lprect) {
    Dc* dc = find_dc(hdc);
    if (!dc || !lprect) return ERROR;
    DrawTarget target(*dc);
    w32::Region visible;
    for (const RECT& r : target.clip) visible.add(r);
    RECT box = visible.bounds();
    *lprect = visible.empty() ? box : target.to_logical(box);
    return region_type(visible);
}

}  // extern "C"
