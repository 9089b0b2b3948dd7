// Mapping modes: SetMapMode and the window and viewport origins and extents, and LPtoDP and
// DPtoLP. The fixed modes measure a logical unit on the display's logical inch of 96 pixels,
// with y growing upwards; MM_ISOTROPIC keeps a unit as long along y as along x.
#include "gdi/mapping.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "gdi/dc.h"

namespace w32::gdi {
namespace {

constexpr int pixels_per_inch = 96;

// a * b / c rounded to the nearest, halves away from zero, as the mapping rounds.
int scale(int a, int b, int c) {
    long long n = static_cast<long long>(a) * b, d = c;
    if (d < 0) {
        n = -n;
        d = -d;
    }
    return static_cast<int>(n >= 0 ? (n + d / 2) / d : -((-n + d / 2) / d));
}

// Logical units per inch of the fixed modes.
int units_per_inch(int mode) {
    switch (mode) {
    case MM_LOMETRIC: return 254;
    case MM_HIMETRIC: return 2540;
    case MM_LOENGLISH: return 100;
    case MM_HIENGLISH: return 1000;
    case MM_TWIPS: return 1440;
    default: return 0;
    }
}

bool scalable(int mode) { return mode == MM_ISOTROPIC || mode == MM_ANISOTROPIC; }

// The extents a mode starts with: 1:1 for MM_TEXT, the logical inch for the fixed modes and
// MM_ISOTROPIC (as MM_LOMETRIC), and for MM_ANISOTROPIC those of the mode before, as Windows does.
void set_mode(Mapping& m, int mode) {
    if (mode == m.mode) return;
    m.mode = mode;
    if (mode == MM_ANISOTROPIC) return;
    if (mode == MM_TEXT) {
        m.window_ext = SIZE{1, 1};
        m.viewport_ext = SIZE{1, 1};
        return;
    }
    int units = units_per_inch(mode == MM_ISOTROPIC ? MM_LOMETRIC : mode);
    m.window_ext = SIZE{units, units};
    m.viewport_ext = SIZE{pixels_per_inch, -pixels_per_inch};
}

// MM_ISOTROPIC shrinks the viewport extent along the axis whose scale is larger, so that a unit
// is as long both ways; the signs, which say which way an axis points, stay.
void make_isotropic(Mapping& m) {
    if (m.mode != MM_ISOTROPIC) return;
    long long x_scale = std::llabs(static_cast<long long>(m.viewport_ext.cx)) * std::llabs(m.window_ext.cy);
    long long y_scale = std::llabs(static_cast<long long>(m.viewport_ext.cy)) * std::llabs(m.window_ext.cx);
    if (x_scale > y_scale) {
        int cx = std::abs(scale(m.window_ext.cx, std::abs(m.viewport_ext.cy), std::abs(m.window_ext.cy)));
        m.viewport_ext.cx = m.viewport_ext.cx < 0 ? -cx : cx;
    } else if (y_scale > x_scale) {
        int cy = std::abs(scale(m.window_ext.cy, std::abs(m.viewport_ext.cx), std::abs(m.window_ext.cx)));
        m.viewport_ext.cy = m.viewport_ext.cy < 0 ? -cy : cy;
    }
}

Mapping* mapping_of(HDC hdc) {
    Dc* dc = find_dc(hdc);
    return dc ? &dc->state.mapping : nullptr;
}

template <class T>
void report(T* out, const T& value) {
    if (out) *out = value;
}

}  // namespace

POINT logical_to_device(const Mapping& m, POINT p) {
    return POINT{scale(p.x - m.window_org.x, m.viewport_ext.cx, m.window_ext.cx) + m.viewport_org.x,
                 scale(p.y - m.window_org.y, m.viewport_ext.cy, m.window_ext.cy) + m.viewport_org.y};
}

POINT device_to_logical(const Mapping& m, POINT p) {
    return POINT{scale(p.x - m.viewport_org.x, m.window_ext.cx, m.viewport_ext.cx) + m.window_org.x,
                 scale(p.y - m.viewport_org.y, m.window_ext.cy, m.viewport_ext.cy) + m.window_org.y};
}

RECT ordered(const RECT& r) {
    RECT o = r;
    if (o.left > o.right) std::swap(o.left, o.right);
    if (o.top > o.bottom) std::swap(o.top, o.bottom);
    return o;
}

RECT logical_to_device(const Mapping& m, const RECT& r) {
    POINT a = logical_to_device(m, POINT{r.left, r.top});
    POINT b = logical_to_device(m, POINT{r.right, r.bottom});
    return RECT{a.x, a.y, b.x, b.y};
}

RECT device_to_logical(const Mapping& m, const RECT& r) {
    POINT a = device_to_logical(m, POINT{r.left, r.top});
    POINT b = device_to_logical(m, POINT{r.right, r.bottom});
    return RECT{a.x, a.y, b.x, b.y};
}

int device_width(const Mapping& m, int logical_width) {
    int width = std::abs(scale(logical_width, m.viewport_ext.cx, m.window_ext.cx));
    return width < 1 ? 1 : width;
}

namespace {

int scaled_length(int length, int to, int from) {
    if (length == 0) return 0;
    int magnitude = std::max(1, std::abs(scale(std::abs(length), std::abs(to), std::abs(from))));
    return length < 0 ? -magnitude : magnitude;
}

}  // namespace

int device_length(const Mapping& m, int logical, Along axis) {
    return axis == Along::x ? scaled_length(logical, m.viewport_ext.cx, m.window_ext.cx)
                           : scaled_length(logical, m.viewport_ext.cy, m.window_ext.cy);
}

int logical_length(const Mapping& m, int device, Along axis) {
    return axis == Along::x ? scaled_length(device, m.window_ext.cx, m.viewport_ext.cx)
                           : scaled_length(device, m.window_ext.cy, m.viewport_ext.cy);
}

bool keeps_lengths(const Mapping& m) {
    return m.window_ext.cx == m.viewport_ext.cx && m.window_ext.cy == m.viewport_ext.cy;
}

namespace {

BOOL set_point(HDC hdc, POINT Mapping::*field, POINT value, LPPOINT previous) {
    Mapping* m = mapping_of(hdc);
    if (!m) return FALSE;
    report(previous, std::exchange(m->*field, value));
    return TRUE;
}

BOOL offset_point(HDC hdc, POINT Mapping::*field, int dx, int dy, LPPOINT previous) {
    Mapping* m = mapping_of(hdc);
    if (!m) return FALSE;
    report(previous, m->*field);
    (m->*field).x += dx;
    (m->*field).y += dy;
    return TRUE;
}

template <class T>
BOOL get_field(HDC hdc, T Mapping::*field, T* out) {
    Mapping* m = mapping_of(hdc);
    if (!m || !out) return FALSE;
    *out = m->*field;
    return TRUE;
}

// The extents change only in MM_ISOTROPIC and MM_ANISOTROPIC; elsewhere the call is ignored and
// succeeds. A zero extent would map everything onto one line and is refused.
BOOL set_extent(HDC hdc, SIZE Mapping::*field, int x, int y, LPSIZE previous) {
    Mapping* m = mapping_of(hdc);
    if (!m) return FALSE;
    report(previous, m->*field);
    if (!scalable(m->mode)) return TRUE;
    if (x == 0 || y == 0) return FALSE;
    m->*field = SIZE{x, y};
    make_isotropic(*m);
    return TRUE;
}

BOOL scale_extent(HDC hdc, SIZE Mapping::*field, int xn, int xd, int yn, int yd, LPSIZE previous) {
    Mapping* m = mapping_of(hdc);
    if (!m) return FALSE;
    report(previous, m->*field);
    if (!scalable(m->mode)) return TRUE;
    if (xd == 0 || yd == 0) return FALSE;
    const SIZE& now = m->*field;
    return set_extent(hdc, field, scale(now.cx, xn, xd), scale(now.cy, yn, yd), nullptr);
}

}  // namespace

}  // namespace w32::gdi

using namespace w32::gdi;

extern "C" {

int WINAPI SetMapMode(HDC hdc, int iMode) {
    Mapping* m = mapping_of(hdc);
    if (!m || iMode < MM_MIN || iMode > MM_MAX) return 0;
    int before = m->mode;
    set_mode(*m, iMode);
    return before;
}

int WINAPI GetMapMode(HDC hdc) {
    Mapping* m = mapping_of(hdc);
    return m ? m->mode : 0;
}

BOOL WINAPI SetViewportOrgEx(HDC hdc, int x, int y, LPPOINT lppt) {
    return set_point(hdc, &Mapping::viewport_org, POINT{x, y}, lppt);
}

BOOL WINAPI GetViewportOrgEx(HDC hdc, LPPOINT lppt) { return get_field(hdc, &Mapping::viewport_org, lppt); }

BOOL WINAPI OffsetViewportOrgEx(HDC hdc, int x, int y, LPPOINT lppt) {
    return offset_point(hdc, &Mapping::viewport_org, x, y, lppt);
}

BOOL WINAPI SetWindowOrgEx(HDC hdc, int x, int y, LPPOINT lppt) {
    return set_point(hdc, &Mapping::window_org, POINT{x, y}, lppt);
}

BOOL WINAPI GetWindowOrgEx(HDC hdc, LPPOINT lppt) { return get_field(hdc, &Mapping::window_org, lppt); }

BOOL WINAPI OffsetWindowOrgEx(HDC hdc, int x, int y, LPPOINT lppt) {
    return offset_point(hdc, &Mapping::window_org, x, y, lppt);
}

BOOL WINAPI SetWindowExtEx(HDC hdc, int x, int y, LPSIZE lpsz) {
    return set_extent(hdc, &Mapping::window_ext, x, y, lpsz);
}

BOOL WINAPI GetWindowExtEx(HDC hdc, LPSIZE lpsize) { return get_field(hdc, &Mapping::window_ext, lpsize); }

BOOL WINAPI SetViewportExtEx(HDC hdc, int x, int y, LPSIZE lpsz) {
    return set_extent(hdc, &Mapping::viewport_ext, x, y, lpsz);
}

BOOL WINAPI GetViewportExtEx(HDC hdc, LPSIZE lpsize) { return get_field(hdc, &Mapping::viewport_ext, lpsize); }

BOOL WINAPI ScaleViewportExtEx(HDC hdc, int xn, int xd, int yn, int yd, LPSIZE lpsz) {
    return scale_extent(hdc, &Mapping::viewport_ext, xn, xd, yn, yd, lpsz);
}

BOOL WINAPI ScaleWindowExtEx(HDC hdc, int xn, int xd, int yn, int yd, LPSIZE lpsz) {
    return scale_extent(hdc, &Mapping::window_ext, xn, xd, yn, yd, lpsz);
}

BOOL WINAPI LPtoDP(HDC hdc, LPPOINT lppt, int c) {
    Mapping* m = mapping_of(hdc);
    if (!m || (c > 0 && !lppt)) return FALSE;
    for (int i = 0; i < c; ++i) lppt[i] = logical_to_device(*m, lppt[i]);
    return TRUE;
}

BOOL WINAPI DPtoLP(HDC hdc, LPPOINT lppt, int c) {
    Mapping* m = mapping_of(hdc);
    if (!m || (c > 0 && !lppt)) return FALSE;
    for (int i = 0; i < c; ++i) lppt[i] = device_to_logical(*m, lppt[i]);
    return TRUE;
}

}  // extern "C"
