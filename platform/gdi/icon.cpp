// Icons: ARGB pixels whose alpha is 0 or 255, drawn like an icon's AND and XOR masks.
#include <windows.h>

#include <vector>

#include "gdi/bitmap.h"
#include "gdi/dc.h"
#include "gdi/paint.h"
#include "gdi/raster.h"
#include "gdi/surface.h"

namespace w32::gdi {

namespace {

struct Icon : Object {
    static constexpr Kind kind_tag = Kind::icon;
    Icon() : Object(Kind::icon) {}
    int width = 0;
    int height = 0;
    std::vector<uint32_t> argb;  // top row first
};

bool opaque(uint32_t argb) { return (argb >> 24) >= 0x80; }

HICON add_icon(int width, int height, std::vector<uint32_t> argb) {
    auto icon = std::make_unique<Icon>();
    icon->width = width;
    icon->height = height;
    icon->argb = std::move(argb);
    return add<HICON>(std::move(icon));
}

// An icon from a colour bitmap and its mask, or from a monochrome mask of twice the height
// holding the AND mask above the XOR mask.
std::vector<uint32_t> pixels_from_masks(Bitmap* color, Bitmap& mask, int width, int height) {
    std::vector<uint32_t> argb(size_t(width) * size_t(height), 0);
    Canvas m = mask.canvas();
    Canvas c = color ? color->canvas() : Canvas{};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            bool transparent = read_raw(m.row(y), x, m.bpp) != 0;
            uint32_t rgb = color ? rgb_of_raw(c, read_raw(c.row(y), x, c.bpp))
                                 : (read_raw(m.row(y + height), x, m.bpp) ? 0xFFFFFF : 0x000000);
            if (!transparent) argb[size_t(y) * width + x] = 0xFF000000u | rgb;
        }
    return argb;
}

void draw_icon(DrawTarget& t, const Icon& icon, int x, int y, int cx, int cy, UINT flags) {
    bool image = flags & DI_IMAGE, mask = flags & DI_MASK;
    uint32_t black = raw_of_rgb(t.canvas, 0x000000), white = raw_of_rgb(t.canvas, 0xFFFFFF);
    RECT box{x, y, x + cx, y + cy};
    for (const RECT& clip : t.clip) {
        RECT piece = rect_intersection(box, clip);
        if (rect_empty(piece)) continue;
        for (int py = piece.top; py < piece.bottom; ++py) {
            int sy = int(int64_t(py - y) * icon.height / cy);
            uint8_t* row = t.canvas.row(py);
            for (int px = piece.left; px < piece.right; ++px) {
                uint32_t p = icon.argb[size_t(sy) * icon.width + size_t(int64_t(px - x) * icon.width / cx)];
                if (image && (opaque(p) || !mask)) write_raw(row, px, t.canvas.bpp, raw_of_rgb(t.canvas, p & 0xFFFFFF));
                else if (mask && !image) write_raw(row, px, t.canvas.bpp, opaque(p) ? black : white);
            }
        }
        t.touched(piece);
    }
}

}  // namespace

HICON create_icon(int width, int height, const uint32_t* argb) {
    if (width <= 0 || height <= 0 || !argb || width > 1024 || height > 1024) return nullptr;
    return add_icon(width, height, std::vector<uint32_t>(argb, argb + size_t(width) * size_t(height)));
}

bool icon_pixels(HICON handle, int& width, int& height, const uint32_t*& argb) {
    Icon* icon = find<Icon>(handle);
    if (!icon) return false;
    width = icon->width;
    height = icon->height;
    argb = icon->argb.data();
    return true;
}

}  // namespace w32::gdi

using namespace w32::gdi;

extern "C" {

BOOL WINAPI DrawIconEx(HDC hdc, int xLeft, int yTop, HICON hIcon, int cxWidth, int cyWidth, UINT istepIfAniCur,
                       HBRUSH hbrFlickerFreeDraw, UINT diFlags) {
    Dc* dc = find_dc(hdc);
    Icon* icon = find<Icon>(hIcon);
    if (!dc || !icon) return FALSE;
    if (!(diFlags & DI_NORMAL)) return TRUE;
    int cx = cxWidth > 0 ? cxWidth : icon->width, cy = cyWidth > 0 ? cyWidth : icon->height;
    DrawTarget t(*dc);
    POINT at = t.to_canvas(POINT{xLeft, yTop});
    if (hbrFlickerFreeDraw) {
        Paint p = paint_of_brush(t, hbrFlickerFreeDraw);
        raster(t, RECT{at.x, at.y, at.x + cx, at.y + cy}, &p, nullptr, 0xF0);
    }
    draw_icon(t, *icon, at.x, at.y, cx, cy, diFlags);
    return TRUE;
}

BOOL WINAPI DrawIcon(HDC hDC, int X, int Y, HICON hIcon) { return DrawIconEx(hDC, X, Y, hIcon, 0, 0, 0, nullptr, DI_NORMAL); }

BOOL WINAPI DestroyIcon(HICON hIcon) {
    if (!find<Icon>(hIcon)) return FALSE;
    return remove_object(hIcon);
}

HICON WINAPI CreateIconIndirect(PICONINFO piconinfo) {
    if (!piconinfo) return nullptr;
    Bitmap* mask = find<Bitmap>(piconinfo->hbmMask);
    Bitmap* color = find<Bitmap>(piconinfo->hbmColor);
    if (!mask || (piconinfo->hbmColor && !color)) return nullptr;
    int width = mask->width, height = color ? mask->height : mask->height / 2;
    if (color && (color->width != width || color->height != height)) return nullptr;
    if (height <= 0) return nullptr;
    return add_icon(width, height, pixels_from_masks(color, *mask, width, height));
}

BOOL WINAPI GetIconInfo(HICON hIcon, PICONINFO piconinfo) {
    Icon* icon = find<Icon>(hIcon);
    if (!icon || !piconinfo) return FALSE;
    auto color = make_bitmap(icon->width, icon->height, 32, false);
    auto mask = make_mono_bitmap(icon->width, icon->height);
    if (!color || !mask) return FALSE;
    Canvas cc = color->canvas(), mc = mask->canvas();
    for (int y = 0; y < icon->height; ++y)
        for (int x = 0; x < icon->width; ++x) {
            uint32_t p = icon->argb[size_t(y) * icon->width + x];
            write_raw(cc.row(y), x, 32, opaque(p) ? p & 0xFFFFFF : 0);
            write_raw(mc.row(y), x, 1, opaque(p) ? 0 : 1);
        }
    piconinfo->fIcon = TRUE;
    piconinfo->xHotspot = DWORD(icon->width / 2);
    piconinfo->yHotspot = DWORD(icon->height / 2);
    piconinfo->hbmColor = add<HBITMAP>(std::move(color));
    piconinfo->hbmMask = add<HBITMAP>(std::move(mask));
    return TRUE;
}

}  // extern "C"
