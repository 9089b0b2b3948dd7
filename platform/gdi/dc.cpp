#include "gdi/dc.h"

#include <algorithm>
#include <utility>

#include "gdi/bitmap.h"
#include "gdi/font.h"
#include "gdi/paint.h"
#include "gdi/palette.h"
#include "gdi/rgn.h"
#include "gdi/screen.h"
#include "gdi/stock.h"

namespace w32::gdi {

namespace {

constexpr LONG far_away = 1 << 24;

void hold(HANDLE h) {
    if (Object* o = find_object(h)) o->selections += 1;
}

void release(HANDLE h) {
    if (Object* o = find_object(h); o && o->selections > 0) o->selections -= 1;
}

DcState default_state(bool memory) {
    DcState s;
    s.brush = static_cast<HBRUSH>(stock_object(WHITE_BRUSH));
    s.pen = static_cast<HPEN>(stock_object(BLACK_PEN));
    s.font = static_cast<HFONT>(stock_object(SYSTEM_FONT));
    s.palette = static_cast<HPALETTE>(stock_object(DEFAULT_PALETTE));
    if (memory) s.bitmap = default_bitmap();
    return s;
}

void hold_state(const DcState& s) {
    for (HANDLE h : {HANDLE(s.bitmap), HANDLE(s.brush), HANDLE(s.pen), HANDLE(s.font), HANDLE(s.palette)}) hold(h);
}

HDC make_dc(std::shared_ptr<WindowTarget> window) {
    auto dc = std::make_unique<Dc>();
    bool memory = !window;
    dc->window = std::move(window);
    dc->state = default_state(memory);
    hold_state(dc->state);
    Dc* raw = dc.get();
    HDC handle = add<HDC>(std::move(dc));
    if (memory) find<Bitmap>(raw->state.bitmap)->selected_into = handle;
    return handle;
}

Canvas canvas_of_surface(const Surface& s) {
    Canvas c;
    c.top = reinterpret_cast<uint8_t*>(s.pixels);
    c.pitch = ptrdiff_t(s.stride) * 4;
    c.width = s.pixels ? s.width : 0;
    c.height = s.pixels ? s.height : 0;
    c.bpp = 32;
    return c;
}

HGDIOBJ swap_selection(HANDLE& slot, HANDLE next) {
    HANDLE previous = slot;
    hold(next);
    release(previous);
    slot = next;
    return previous;
}

template <class H>
HGDIOBJ swap_typed(H& slot, HGDIOBJ next) {
    HANDLE s = slot;
    HGDIOBJ previous = swap_selection(s, next);
    slot = static_cast<H>(s);
    return previous;
}

HGDIOBJ select_bitmap(HDC hdc, Dc& dc, HGDIOBJ h) {
    Bitmap* next = find<Bitmap>(h);
    if (dc.window || !next) return nullptr;
    if (next->selected_into == hdc) return h;
    if (next->selected_into && !next->stock) return nullptr;
    if (Bitmap* old = find<Bitmap>(dc.state.bitmap); old && old->selected_into == hdc) old->selected_into = nullptr;
    if (!next->stock) next->selected_into = hdc;
    return swap_typed(dc.state.bitmap, h);
}

}  // namespace

Dc::~Dc() {
    if (Bitmap* b = find<Bitmap>(state.bitmap); b && !b->stock) b->selected_into = nullptr;
    for (HANDLE h : {HANDLE(state.bitmap), HANDLE(state.brush), HANDLE(state.pen), HANDLE(state.font),
                     HANDLE(state.palette)})
        release(h);
}

Dc* find_dc(HDC hdc) { return find<Dc>(hdc); }

HDC create_window_dc(std::shared_ptr<WindowTarget> target) {
    if (!target) return nullptr;
    return make_dc(std::move(target));
}

bool destroy_window_dc(HDC hdc) {
    Dc* dc = find_dc(hdc);
    if (!dc || !dc->window) return false;
    return remove_object(hdc);
}

HWND window_of_dc(HDC hdc) {
    Dc* dc = find_dc(hdc);
    return dc && dc->window ? dc->window->window() : nullptr;
}

RECT whole_device_rect(Dc& dc) {
    if (dc.window) return RECT{-far_away, -far_away, far_away, far_away};
    Bitmap* b = find<Bitmap>(dc.state.bitmap);
    return b ? RECT{0, 0, b->width, b->height} : RECT{0, 0, 0, 0};
}

Region& explicit_clip(Dc& dc) {
    if (!dc.state.clip) dc.state.clip = Region(whole_device_rect(dc));
    return *dc.state.clip;
}

uint32_t resolve_color(Dc& dc, COLORREF color) {
    COLORREF c = color;
    if ((color >> 24) == 0x01) {
        uint32_t rgb = palette_color(dc.state.palette, color & 0xFFFF);
        return rgb;
    }
    // PALETTERGB and plain RGB are the same colour on a device without a palette.
    return (c & 0xFF) << 16 | (c & 0xFF00) | ((c >> 16) & 0xFF);
}

DrawTarget::DrawTarget(Dc& d) : dc(d) {
    Region visible;
    POINT device_origin{0, 0};
    if (dc.window) {
        canvas = canvas_of_surface(dc.window->surface());
        device_origin = dc.window->origin();
        bounds = RECT{0, 0, canvas.width, canvas.height};
        visible = dc.window->visible_region();
        visible.intersect(bounds);
    } else if (Bitmap* b = find<Bitmap>(dc.state.bitmap)) {
        canvas = b->canvas();
        bounds = RECT{0, 0, canvas.width, canvas.height};
        visible = Region(bounds);
    }
    if (dc.state.clip) {
        Region dc_clip = *dc.state.clip;
        dc_clip.offset(device_origin.x, device_origin.y);
        visible.intersect(dc_clip);
    }
    clip = visible.rects();
    origin = device_origin;
}

DrawTarget::~DrawTarget() {
    if (dc.window && !rect_empty(damage_)) dc.window->damaged(damage_);
}

RECT DrawTarget::to_canvas(const RECT& r) const {
    RECT device = logical_to_device(dc.state.mapping, r);
    OffsetRect(&device, origin.x, origin.y);
    return device;
}

POINT DrawTarget::to_canvas(POINT logical) const {
    POINT device = logical_to_device(dc.state.mapping, logical);
    return POINT{device.x + origin.x, device.y + origin.y};
}

RECT DrawTarget::to_logical(const RECT& canvas_rect) const {
    RECT device = canvas_rect;
    OffsetRect(&device, -origin.x, -origin.y);
    return device_to_logical(dc.state.mapping, device);
}

bool DrawTarget::visible(int x, int y) const {
    return std::any_of(clip.begin(), clip.end(), [&](const RECT& r) {
        return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
    });
}

void DrawTarget::touched(const RECT& r) {
    if (rect_empty(r)) return;
    if (rect_empty(damage_)) {
        damage_ = r;
        return;
    }
    damage_.left = std::min(damage_.left, r.left);
    damage_.top = std::min(damage_.top, r.top);
    damage_.right = std::max(damage_.right, r.right);
    damage_.bottom = std::max(damage_.bottom, r.bottom);
}

HGDIOBJ select_object(HDC hdc, HGDIOBJ h) {
    Dc* dc = find_dc(hdc);
    Object* o = find_object(h);
    if (!dc || !o) return nullptr;
    switch (o->kind) {
    case Kind::bitmap: return select_bitmap(hdc, *dc, h);
    case Kind::brush: return swap_typed(dc->state.brush, h);
    case Kind::pen: return swap_typed(dc->state.pen, h);
    case Kind::font: return swap_typed(dc->state.font, h);
    case Kind::region: {
        auto* r = static_cast<RegionObject*>(o);
        dc->state.clip = r->region;
        return reinterpret_cast<HGDIOBJ>(INT_PTR(region_type(r->region)));
    }
    default: return nullptr;
    }
}

HPALETTE select_palette(HDC hdc, HPALETTE palette) {
    Dc* dc = find_dc(hdc);
    if (!dc || !find<Palette>(palette)) return nullptr;
    return static_cast<HPALETTE>(swap_typed(dc->state.palette, palette));
}

void restore_state(HDC hdc, Dc& dc, const DcState& saved) {
    DcState s = saved;
    for (HGDIOBJ h : {HGDIOBJ(s.brush), HGDIOBJ(s.pen), HGDIOBJ(s.font)})
        if (find_object(h)) select_object(hdc, h);
    if (!dc.window && find<Bitmap>(s.bitmap)) select_object(hdc, s.bitmap);
    if (find<Palette>(s.palette)) select_palette(hdc, s.palette);
    DcState& now = dc.state;
    s.bitmap = now.bitmap;
    s.brush = now.brush;
    s.pen = now.pen;
    s.font = now.font;
    s.palette = now.palette;
    now = s;
}

}  // namespace w32::gdi

using namespace w32::gdi;

extern "C" {

HDC WINAPI CreateCompatibleDC(HDC hdc) {
    if (hdc && !find_dc(hdc)) return nullptr;
    return make_dc(nullptr);
}

BOOL WINAPI DeleteDC(HDC hdc) {
    Dc* dc = find_dc(hdc);
    if (!dc || dc->window) return FALSE;
    return remove_object(hdc);
}

HGDIOBJ WINAPI SelectObject(HDC hdc, HGDIOBJ h) {
    HGDIOBJ result = select_object(hdc, h);
    if (!result && find<RegionObject>(h) && find_dc(hdc)) return HGDI_ERROR;
    return result;
}

HPALETTE WINAPI SelectPalette(HDC hdc, HPALETTE hPal, BOOL bForceBkgd) { return select_palette(hdc, hPal); }

HGDIOBJ WINAPI GetCurrentObject(HDC hdc, UINT type) {
    Dc* dc = find_dc(hdc);
    if (!dc) return nullptr;
    switch (type) {
    case OBJ_PEN: return dc->state.pen;
    case OBJ_BRUSH: return dc->state.brush;
    case OBJ_PAL: return dc->state.palette;
    case OBJ_FONT: return dc->state.font;
    case OBJ_BITMAP: return dc->window ? nullptr : dc->state.bitmap;
    default: return nullptr;
    }
}

DWORD WINAPI GetObjectType(HGDIOBJ h) {
    Object* o = find_object(h);
    if (!o) return 0;
    switch (o->kind) {
    case Kind::dc: return static_cast<Dc*>(o)->window ? OBJ_DC : OBJ_MEMDC;
    case Kind::bitmap: return OBJ_BITMAP;
    case Kind::brush: return OBJ_BRUSH;
    case Kind::pen: return OBJ_PEN;
    case Kind::font: return OBJ_FONT;
    case Kind::palette: return OBJ_PAL;
    case Kind::region: return OBJ_REGION;
    default: return 0;
    }
}

int WINAPI SaveDC(HDC hdc) {
    Dc* dc = find_dc(hdc);
    if (!dc) return 0;
    dc->saved.push_back(dc->state);
    return int(dc->saved.size());
}

BOOL WINAPI RestoreDC(HDC hdc, int nSavedDC) {
    Dc* dc = find_dc(hdc);
    if (!dc) return FALSE;
    int depth = int(dc->saved.size());
    int level = nSavedDC < 0 ? depth + 1 + nSavedDC : nSavedDC;
    if (level < 1 || level > depth) return FALSE;
    DcState saved = dc->saved[size_t(level - 1)];
    dc->saved.resize(size_t(level - 1));
    restore_state(hdc, *dc, saved);
    return TRUE;
}

COLORREF WINAPI SetTextColor(HDC hdc, COLORREF color) {
    Dc* dc = find_dc(hdc);
    if (!dc) return CLR_INVALID;
    return std::exchange(dc->state.text_color, color);
}

COLORREF WINAPI GetTextColor(HDC hdc) {
    Dc* dc = find_dc(hdc);
    return dc ? dc->state.text_color : CLR_INVALID;
}

COLORREF WINAPI SetBkColor(HDC hdc, COLORREF color) {
    Dc* dc = find_dc(hdc);
    if (!dc) return CLR_INVALID;
    return std::exchange(dc->state.bk_color, color);
}

COLORREF WINAPI GetBkColor(HDC hdc) {
    Dc* dc = find_dc(hdc);
    return dc ? dc->state.bk_color : CLR_INVALID;
}

int WINAPI SetBkMode(HDC hdc, int mode) {
    Dc* dc = find_dc(hdc);
    if (!dc || (mode != TRANSPARENT && mode != OPAQUE)) return 0;
    return std::exchange(dc->state.bk_mode, mode);
}

int WINAPI GetBkMode(HDC hdc) {
    Dc* dc = find_dc(hdc);
    return dc ? dc->state.bk_mode : 0;
}

int WINAPI SetROP2(HDC hdc, int rop2) {
    Dc* dc = find_dc(hdc);
    if (!dc || rop2 < R2_BLACK || rop2 > R2_WHITE) return 0;
    return std::exchange(dc->state.rop2, rop2);
}

int WINAPI GetROP2(HDC hdc) {
    Dc* dc = find_dc(hdc);
    return dc ? dc->state.rop2 : 0;
}

UINT WINAPI SetTextAlign(HDC hdc, UINT align) {
    Dc* dc = find_dc(hdc);
    if (!dc) return GDI_ERROR;
    return std::exchange(dc->state.text_align, align);
}

UINT WINAPI GetTextAlign(HDC hdc) {
    Dc* dc = find_dc(hdc);
    return dc ? dc->state.text_align : GDI_ERROR;
}

int WINAPI SetStretchBltMode(HDC hdc, int mode) {
    Dc* dc = find_dc(hdc);
    if (!dc || mode < BLACKONWHITE || mode > HALFTONE) return 0;
    return std::exchange(dc->state.stretch_mode, mode);
}

int WINAPI GetStretchBltMode(HDC hdc) {
    Dc* dc = find_dc(hdc);
    return dc ? dc->state.stretch_mode : 0;
}

int WINAPI GetDeviceCaps(HDC hdc, int index) {
    Dc* dc = find_dc(hdc);
    if (!dc) return 0;
    int width, height;
    if (dc->window) {
        Surface s = dc->window->surface();
        width = s.width;
        height = s.height;
    } else {
        const w32::gdi::Screen& screen = w32::gdi::screen();
        width = screen.width;
        height = screen.height;
    }
    constexpr int dpi = 96;
    switch (index) {
    case DRIVERVERSION: return 0x4000;
    case TECHNOLOGY: return DT_RASDISPLAY;
    case HORZSIZE: return width * 254 / (dpi * 10);
    case VERTSIZE: return height * 254 / (dpi * 10);
    case HORZRES: return width;
    case VERTRES: return height;
    case BITSPIXEL: return 32;
    case PLANES: return 1;
    case NUMCOLORS: return -1;
    case RASTERCAPS:
        return RC_BITBLT | RC_BITMAP64 | RC_DI_BITMAP | RC_DIBTODEV | RC_STRETCHBLT | RC_STRETCHDIB;
    case LOGPIXELSX:
    case LOGPIXELSY: return dpi;
    case SIZEPALETTE:
    case NUMRESERVED: return 0;
    default: return 0;
    }
}

}  // extern "C"
