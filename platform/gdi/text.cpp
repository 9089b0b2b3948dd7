// Font objects and text output: TextOutA, ExtTextOutA and the text measurements.
#include <windows.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "gdi/dc.h"
#include "gdi/font.h"
#include "gdi/paint.h"
#include "gdi/raster.h"
#include "gdi/stock.h"

namespace w32::gdi {

RealFont* real_font(HFONT handle) {
    Font* f = find<Font>(handle);
    if (!f) return nullptr;
    if (!f->real) f->real = realize_font(f->logfont);
    return f->real.get();
}

namespace {

// A font's height and width are logical units, which the font mapper wants as pixels; a negative
// height stays a character height. Stock fonts keep their pixel size whatever the mapping.
RealFont* mapped_font(const Font& font, const Mapping& m) {
    LOGFONTA device = font.logfont;
    device.lfHeight = device_length(m, font.logfont.lfHeight, Along::y);
    device.lfWidth = device_length(m, font.logfont.lfWidth, Along::x);
    return realize_font(device).get();  // realised fonts are kept for the process
}

}  // namespace

// The system font stands in for a font no installed face can serve.
RealFont* font_of(Dc& dc) {
    const Font* font = find<Font>(dc.state.font);
    if (font && !font->stock && !keeps_lengths(dc.state.mapping))
        if (RealFont* f = mapped_font(*font, dc.state.mapping)) return f;
    if (RealFont* f = real_font(dc.state.font)) return f;
    return real_font(static_cast<HFONT>(stock_object(SYSTEM_FONT)));
}

namespace {

uint8_t blend_channel(uint32_t fg, uint32_t bg, int shift, unsigned a) {
    unsigned f = (fg >> shift) & 0xFF, b = (bg >> shift) & 0xFF;
    return uint8_t((f * a + b * (255 - a) + 127) / 255);
}

struct Ink {
    uint32_t raw = 0;
    uint32_t rgb = 0;
    bool blend = false;  // coverage mixes with what is there; otherwise a pixel is in or out
};

void draw_glyph(DrawTarget& t, const Glyph& g, int x, int y, const Ink& ink) {
    RECT box{x, y, x + g.width, y + g.height};
    const Canvas& c = t.canvas;
    for (const RECT& clip : t.clip) {
        RECT piece = rect_intersection(box, clip);
        if (rect_empty(piece)) continue;
        for (int py = piece.top; py < piece.bottom; ++py) {
            const uint8_t* cov = g.coverage.data() + size_t(py - y) * g.width;
            uint8_t* row = c.row(py);
            for (int px = piece.left; px < piece.right; ++px) {
                unsigned a = cov[px - x];
                if (a == 0) continue;
                if (ink.blend && a < 255) {
                    uint32_t bg = reinterpret_cast<uint32_t*>(row)[px];
                    reinterpret_cast<uint32_t*>(row)[px] = uint32_t(blend_channel(ink.rgb, bg, 16, a)) << 16 |
                                                           uint32_t(blend_channel(ink.rgb, bg, 8, a)) << 8 |
                                                           blend_channel(ink.rgb, bg, 0, a);
                } else if (ink.blend || a >= 128) {
                    write_raw(row, px, c.bpp, ink.raw);
                }
            }
        }
        t.touched(piece);
    }
}

void fill_solid(DrawTarget& t, const RECT& canvas_rect, COLORREF color) {
    Paint p = solid_paint(t, color);
    raster(t, canvas_rect, &p, nullptr, 0xF0);
}

// Each character's step in pixels: its own advance, or the caller's spacing in logical units.
std::vector<int> advances(RealFont& font, const char* text, int count, const INT* dx, const Mapping& m) {
    std::vector<int> a(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        a[size_t(i)] = dx ? device_length(m, dx[i], Along::x) : font.glyph(static_cast<unsigned char>(text[i])).advance;
    return a;
}

// With TA_UPDATECP the current position moves to the far end of the text (left of it for
// TA_RIGHT, nowhere for TA_CENTER), measured on the device and kept in logical units.
POINT position_after(const Mapping& m, POINT ref, UINT align, int width) {
    if ((align & TA_CENTER) == TA_CENTER) return ref;
    POINT end = logical_to_device(m, ref);
    end.x += (align & TA_RIGHT) ? -width : width;
    return POINT{device_to_logical(m, end).x, ref.y};
}

// The start of the text and its baseline, from the reference point and the alignment.
POINT text_origin(UINT align, POINT ref, int width, const TEXTMETRICA& tm) {
    POINT o = ref;
    if ((align & TA_CENTER) == TA_CENTER) o.x -= width / 2;
    else if (align & TA_RIGHT) o.x -= width;
    if ((align & TA_BASELINE) == TA_BASELINE) o.y = ref.y;
    else if (align & TA_BOTTOM) o.y = ref.y - tm.tmDescent;
    else o.y = ref.y + tm.tmAscent;
    return o;
}

// Text metrics come in logical units: heights along y, widths along x.
TEXTMETRICA logical_metrics(TEXTMETRICA tm, const Mapping& m) {
    if (keeps_lengths(m)) return tm;
    for (LONG* height : {&tm.tmHeight, &tm.tmAscent, &tm.tmDescent, &tm.tmInternalLeading, &tm.tmExternalLeading})
        *height = std::abs(logical_length(m, *height, Along::y));
    for (LONG* width : {&tm.tmAveCharWidth, &tm.tmMaxCharWidth, &tm.tmOverhang})
        *width = std::abs(logical_length(m, *width, Along::x));
    return tm;
}

bool text_out(HDC hdc, int x, int y, UINT options, const RECT* rect, const char* text, int count, const INT* dx) {
    Dc* dc = find_dc(hdc);
    if (!dc || count < 0 || (count > 0 && !text)) return false;
    DrawTarget t(*dc);
    if (rect && (options & ETO_OPAQUE)) fill_solid(t, t.to_canvas(*rect), dc->state.bk_color);
    if (count == 0) return true;
    RealFont* font = font_of(*dc);
    if (!font) return false;
    const TEXTMETRICA& tm = font->metrics();
    std::vector<int> steps = advances(*font, text, count, dx, dc->state.mapping);
    int width = 0;
    for (int s : steps) width += s;

    UINT align = dc->state.text_align;
    POINT ref = (align & TA_UPDATECP) ? dc->state.position : POINT{x, y};
    // The reference point is mapped; the text itself keeps the font's pixel size.
    POINT origin = text_origin(align, t.to_canvas(ref), width, tm);
    if (align & TA_UPDATECP) dc->state.position = position_after(dc->state.mapping, ref, align, width);

    if (rect && (options & ETO_CLIPPED)) {
        RECT limit = t.to_canvas(*rect);
        std::vector<RECT> kept;
        for (const RECT& c : t.clip)
            if (RECT i = rect_intersection(c, limit); !rect_empty(i)) kept.push_back(i);
        t.clip = kept;
    }
    if (dc->state.bk_mode == OPAQUE)
        fill_solid(t, RECT{origin.x, origin.y - tm.tmAscent, origin.x + width, origin.y + tm.tmDescent},
                   dc->state.bk_color);

    Ink ink;
    ink.rgb = resolve_color(*dc, dc->state.text_color);
    ink.raw = raw_of_rgb(t.canvas, ink.rgb);
    ink.blend = font->antialiased() && t.canvas.bpp == 32;
    int pen_x = origin.x;
    for (int i = 0; i < count; ++i) {
        const Glyph& g = font->glyph(static_cast<unsigned char>(text[i]));
        if (g.width > 0) draw_glyph(t, g, pen_x + g.left, origin.y - g.top, ink);
        pen_x += steps[size_t(i)];
    }
    int thickness = font->line_thickness();
    if (tm.tmUnderlined) {
        int uy = std::min<int>(origin.y + font->underline_offset(), origin.y + tm.tmDescent - thickness);
        fill_solid(t, RECT{origin.x, uy, origin.x + width, uy + thickness}, dc->state.text_color);
    }
    if (tm.tmStruckOut) {
        int sy = origin.y - font->strikeout_offset();
        fill_solid(t, RECT{origin.x, sy, origin.x + width, sy + thickness}, dc->state.text_color);
    }
    return true;
}

}  // namespace

}  // namespace w32::gdi

using namespace w32::gdi;

extern "C" {

HFONT WINAPI CreateFontIndirectA(const LOGFONTA* lplf) {
    if (!lplf) return nullptr;
    auto f = std::make_unique<Font>();
    f->logfont = *lplf;
    return add<HFONT>(std::move(f));
}

HFONT WINAPI CreateFontA(int cHeight, int cWidth, int cEscapement, int cOrientation, int cWeight, DWORD bItalic,
                         DWORD bUnderline, DWORD bStrikeOut, DWORD iCharSet, DWORD iOutPrecision,
                         DWORD iClipPrecision, DWORD iQuality, DWORD iPitchAndFamily, LPCSTR pszFaceName) {
    LOGFONTA lf{};
    lf.lfHeight = cHeight;
    lf.lfWidth = cWidth;
    lf.lfEscapement = cEscapement;
    lf.lfOrientation = cOrientation;
    lf.lfWeight = cWeight;
    lf.lfItalic = BYTE(bItalic != 0);
    lf.lfUnderline = BYTE(bUnderline != 0);
    lf.lfStrikeOut = BYTE(bStrikeOut != 0);
    lf.lfCharSet = BYTE(iCharSet);
    lf.lfOutPrecision = BYTE(iOutPrecision);
    lf.lfClipPrecision = BYTE(iClipPrecision);
    lf.lfQuality = BYTE(iQuality);
    lf.lfPitchAndFamily = BYTE(iPitchAndFamily);
    if (pszFaceName) std::strncpy(lf.lfFaceName, pszFaceName, LF_FACESIZE - 1);
    return CreateFontIndirectA(&lf);
}

BOOL WINAPI GetTextMetricsA(HDC hdc, LPTEXTMETRICA lptm) {
    Dc* dc = find_dc(hdc);
    RealFont* font = dc ? font_of(*dc) : nullptr;
    if (!font || !lptm) return FALSE;
    *lptm = logical_metrics(font->metrics(), dc->state.mapping);
    return TRUE;
}

BOOL WINAPI GetTextExtentPoint32A(HDC hdc, LPCSTR lpString, int c, LPSIZE psizl) {
    Dc* dc = find_dc(hdc);
    RealFont* font = dc ? font_of(*dc) : nullptr;
    if (!font || !psizl || c < 0 || (c > 0 && !lpString)) return FALSE;
    SIZE size = text_extent(*font, lpString, c);
    *psizl = SIZE{std::abs(logical_length(dc->state.mapping, size.cx, Along::x)),
                  std::abs(logical_length(dc->state.mapping, size.cy, Along::y))};
    return TRUE;
}

BOOL WINAPI TextOutA(HDC hdc, int x, int y, LPCSTR lpString, int c) {
    return text_out(hdc, x, y, 0, nullptr, lpString, c, nullptr);
}

BOOL WINAPI ExtTextOutA(HDC hdc, int x, int y, UINT options, const RECT* lprect, LPCSTR lpString, UINT c,
                        const INT* lpDx) {
    return text_out(hdc, x, y, options, lprect, lpString, int(c), lpDx);
}

}  // extern "C"
