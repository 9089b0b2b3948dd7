// Lines, rectangles, ellipses, polygons and single pixels, drawn with the DC's pen and brush
// through its ROP2 mix mode.
#include <windows.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "gdi/dc.h"
#include "gdi/paint.h"
#include "gdi/raster.h"
#include "gdi/rgn.h"

namespace w32::gdi {

namespace {

COLORREF colorref_of_rgb(uint32_t rgb) { return RGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF); }

// The pen as it draws one line after another, keeping its dash phase across them.
class PenStroke {
public:
    explicit PenStroke(DrawTarget& t) : target_(t) {
        Pen* pen = find<Pen>(t.dc.state.pen);
        if (!pen || pen->style == PS_NULL) return;
        active_ = true;
        width_ = pen->width ? device_width(t.dc.state.mapping, pen->width) : 1;
        style_ = pen->style;
        fore_ = raw_of_rgb(t.canvas, resolve_color(t.dc, pen->color));
        back_ = raw_of_rgb(t.canvas, resolve_color(t.dc, t.dc.state.bk_color));
        opaque_gaps_ = t.dc.state.bk_mode == OPAQUE;
    }
    bool active() const { return active_; }
    bool plain() const { return width_ == 1 && style_ != PS_DOT && style_ != PS_DASH; }
    int width() const { return width_; }

    void dot(int x, int y) {
        bool on = true;
        if (width_ == 1 && (style_ == PS_DOT || style_ == PS_DASH)) {
            int on_len = style_ == PS_DOT ? 3 : 18, off_len = style_ == PS_DOT ? 3 : 6;
            on = phase_ % (on_len + off_len) < on_len;
            phase_ += 1;
        }
        if (!on && !opaque_gaps_) return;
        uint32_t value = on ? fore_ : back_;
        int rop2 = target_.dc.state.rop2;
        if (width_ == 1) {
            plot(target_, x, y, value, rop2);
            return;
        }
        int half = width_ / 2;
        for (int dy = 0; dy < width_; ++dy)
            for (int dx = 0; dx < width_; ++dx) plot(target_, x - half + dx, y - half + dy, value, rop2);
    }

    // Bresenham from a to b, b itself left out, in canvas coordinates.
    void line(POINT a, POINT b) {
        if (!active_) return;
        if (a.y == b.y && plain()) {
            // Only the part on the canvas is walked.
            int x0 = a.x < b.x ? a.x : b.x + 1, x1 = a.x < b.x ? b.x : a.x + 1;
            span(a.y, std::max(x0, 0), std::min(x1, target_.canvas.width));
            return;
        }
        if (a.x == b.x && plain()) {
            int y0 = a.y < b.y ? a.y : b.y + 1, y1 = a.y < b.y ? b.y : a.y + 1;
            for (int y = std::max(y0, 0); y < std::min(y1, target_.canvas.height); ++y) span(y, a.x, a.x + 1);
            return;
        }
        int dx = std::abs(b.x - a.x), dy = -std::abs(b.y - a.y);
        int sx = a.x < b.x ? 1 : -1, sy = a.y < b.y ? 1 : -1;
        int err = dx + dy;
        int x = a.x, y = a.y;
        while (x != b.x || y != b.y) {
            dot(x, y);
            int e2 = 2 * err;
            if (e2 >= dy) {
                err += dy;
                x += sx;
            }
            if (e2 <= dx) {
                err += dx;
                y += sy;
            }
        }
    }

    void span(int y, int x0, int x1) {
        if (!active_ || x0 >= x1) return;
        Paint p;
        p.none = false;
        p.value = fore_;
        raster(target_, RECT{x0, y, x1, y + 1}, &p, nullptr, rop3_of_rop2(target_.dc.state.rop2));
    }

private:
    DrawTarget& target_;
    bool active_ = false;
    int width_ = 1;
    int style_ = PS_SOLID;
    uint32_t fore_ = 0, back_ = 0;
    bool opaque_gaps_ = false;
    int phase_ = 0;
};

void brush_span(DrawTarget& t, const Paint& brush, int y, int x0, int x1) {
    if (x0 >= x1) return;
    raster(t, RECT{x0, y, x1, y + 1}, &brush, nullptr, rop3_of_rop2(t.dc.state.rop2));
}

// The rows of [top, bottom) that lie on the canvas.
int first_row(const DrawTarget& t, int top) { return std::max(top, 0); }
int end_row(const DrawTarget& t, int bottom) { return std::min(bottom, t.canvas.height); }

// The pixel columns [x0, x1) of row y whose centres lie inside the ellipse of the box.
bool ellipse_span(const RECT& box, double inset, int y, int& x0, int& x1) {
    double rx = (box.right - box.left) / 2.0 - inset, ry = (box.bottom - box.top) / 2.0 - inset;
    if (rx <= 0 || ry <= 0) return false;
    double cx = (box.left + box.right) / 2.0, cy = (box.top + box.bottom) / 2.0;
    double v = (y + 0.5 - cy) / ry;
    if (v * v > 1) return false;
    double half = rx * std::sqrt(1 - v * v);
    x0 = int(std::ceil(cx - half - 0.5));
    x1 = int(std::floor(cx + half - 0.5)) + 1;
    return x0 < x1;
}

// Row spans of a polygon under the alternate fill rule, by pixel centres.
std::vector<int> polygon_crossings(const std::vector<POINT>& pts, int y) {
    std::vector<int> xs;
    double cy = y + 0.5;
    for (size_t i = 0; i < pts.size(); ++i) {
        POINT a = pts[i], b = pts[(i + 1) % pts.size()];
        if (a.y == b.y) continue;
        if ((cy < std::min(a.y, b.y)) || (cy >= std::max(a.y, b.y))) continue;
        double x = a.x + (cy - a.y) * double(b.x - a.x) / double(b.y - a.y);
        xs.push_back(int(std::ceil(x - 0.5)));
    }
    std::sort(xs.begin(), xs.end());
    return xs;
}

}  // namespace

}  // namespace w32::gdi

using namespace w32::gdi;

extern "C" {

BOOL WINAPI MoveToEx(HDC hdc, int x, int y, LPPOINT lppt) {
    Dc* dc = find_dc(hdc);
    if (!dc) return FALSE;
    if (lppt) *lppt = dc->state.position;
    dc->state.position = POINT{x, y};
    return TRUE;
}

BOOL WINAPI GetCurrentPositionEx(HDC hdc, LPPOINT lppt) {
    Dc* dc = find_dc(hdc);
    if (!dc || !lppt) return FALSE;
    *lppt = dc->state.position;
    return TRUE;
}

BOOL WINAPI LineTo(HDC hdc, int x, int y) {
    Dc* dc = find_dc(hdc);
    if (!dc) return FALSE;
    DrawTarget t(*dc);
    PenStroke pen(t);
    pen.line(t.to_canvas(dc->state.position), t.to_canvas(POINT{x, y}));
    dc->state.position = POINT{x, y};
    return TRUE;
}

BOOL WINAPI Polyline(HDC hdc, const POINT* apt, int cpt) {
    Dc* dc = find_dc(hdc);
    if (!dc || !apt || cpt < 2) return FALSE;
    DrawTarget t(*dc);
    PenStroke pen(t);
    for (int i = 0; i + 1 < cpt; ++i) pen.line(t.to_canvas(apt[i]), t.to_canvas(apt[i + 1]));
    return TRUE;
}

BOOL WINAPI Rectangle(HDC hdc, int left, int top, int right, int bottom) {
    Dc* dc = find_dc(hdc);
    if (!dc) return FALSE;
    DrawTarget t(*dc);
    RECT r = t.to_canvas_box(RECT{left, top, right, bottom});
    PenStroke pen(t);
    Paint brush = paint_of_brush(t, dc->state.brush);
    if (!pen.active()) {
        // Without a pen the filled area loses its right and bottom edge, as in Windows.
        for (int y = first_row(t, r.top); y < end_row(t, r.bottom - 1); ++y) brush_span(t, brush, y, r.left, r.right - 1);
        return TRUE;
    }
    int w = std::min<int>(pen.width(), std::max<LONG>(1, std::min(r.right - r.left, r.bottom - r.top) / 2));
    for (int y = first_row(t, r.top + w); y < end_row(t, r.bottom - w); ++y)
        brush_span(t, brush, y, r.left + w, r.right - w);
    for (int i = 0; i < w; ++i) {
        pen.span(r.top + i, r.left, r.right);
        if (r.bottom - 1 - i > r.top + i) pen.span(r.bottom - 1 - i, r.left, r.right);
    }
    for (int y = first_row(t, r.top + w); y < end_row(t, r.bottom - w); ++y) {
        pen.span(y, r.left, r.left + w);
        pen.span(y, std::max(r.right - w, r.left + w), r.right);
    }
    return TRUE;
}

BOOL WINAPI Ellipse(HDC hdc, int left, int top, int right, int bottom) {
    Dc* dc = find_dc(hdc);
    if (!dc) return FALSE;
    DrawTarget t(*dc);
    RECT box = t.to_canvas_box(RECT{left, top, right, bottom});
    PenStroke pen(t);
    Paint brush = paint_of_brush(t, dc->state.brush);
    double inset = pen.active() ? pen.width() : 0;
    for (int y = first_row(t, box.top); y < end_row(t, box.bottom); ++y) {
        int ox0, ox1, ix0, ix1;
        if (!ellipse_span(box, 0, y, ox0, ox1)) continue;
        bool has_inner = ellipse_span(box, inset, y, ix0, ix1);
        if (!has_inner) {
            if (pen.active()) pen.span(y, ox0, ox1);
            else brush_span(t, brush, y, ox0, ox1);
            continue;
        }
        brush_span(t, brush, y, ix0, ix1);
        pen.span(y, ox0, ix0);
        pen.span(y, ix1, ox1);
    }
    return TRUE;
}

BOOL WINAPI Polygon(HDC hdc, const POINT* apt, int cpt) {
    Dc* dc = find_dc(hdc);
    if (!dc || !apt || cpt < 2) return FALSE;
    DrawTarget t(*dc);
    std::vector<POINT> pts;
    pts.reserve(size_t(cpt));
    for (int i = 0; i < cpt; ++i) pts.push_back(t.to_canvas(apt[i]));
    Paint brush = paint_of_brush(t, dc->state.brush);
    auto [lo, hi] = std::minmax_element(pts.begin(), pts.end(), [](POINT a, POINT b) { return a.y < b.y; });
    for (int y = first_row(t, lo->y); y < end_row(t, hi->y); ++y) {
        std::vector<int> xs = polygon_crossings(pts, y);
        for (size_t i = 0; i + 1 < xs.size(); i += 2) brush_span(t, brush, y, xs[i], xs[i + 1]);
    }
    PenStroke pen(t);
    for (size_t i = 0; i < pts.size(); ++i) pen.line(pts[i], pts[(i + 1) % pts.size()]);
    return TRUE;
}

COLORREF WINAPI SetPixel(HDC hdc, int x, int y, COLORREF color) {
    Dc* dc = find_dc(hdc);
    if (!dc) return CLR_INVALID;
    DrawTarget t(*dc);
    POINT p = t.to_canvas(POINT{x, y});
    if (!t.visible(p.x, p.y)) return CLR_INVALID;
    uint32_t raw = raw_of_rgb(t.canvas, resolve_color(*dc, color));
    write_raw(t.canvas.row(p.y), p.x, t.canvas.bpp, raw);
    t.touched(RECT{p.x, p.y, p.x + 1, p.y + 1});
    return colorref_of_rgb(rgb_of_raw(t.canvas, raw));
}

COLORREF WINAPI GetPixel(HDC hdc, int x, int y) {
    Dc* dc = find_dc(hdc);
    if (!dc) return CLR_INVALID;
    DrawTarget t(*dc);
    POINT p = t.to_canvas(POINT{x, y});
    if (!t.visible(p.x, p.y)) return CLR_INVALID;
    return colorref_of_rgb(rgb_of_raw(t.canvas, read_raw(t.canvas.row(p.y), p.x, t.canvas.bpp)));
}

BOOL WINAPI FillRgn(HDC hdc, HRGN hrgn, HBRUSH hbr) {
    Dc* dc = find_dc(hdc);
    RegionObject* rgn = find<RegionObject>(hrgn);
    if (!dc || !rgn || !find_brush(hbr)) return FALSE;
    DrawTarget t(*dc);
    Paint brush = paint_of_brush(t, hbr);
    for (const RECT& r : rgn->region.rects()) raster(t, t.to_canvas_box(r), &brush, nullptr, 0xF0);
    return TRUE;
}

}  // extern "C"
