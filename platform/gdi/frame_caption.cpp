#include "gdi/frame_caption.h"

namespace w32::gdi {
namespace {

void draw_glyph_close(HDC dc, const RECT& b, COLORREF c) {
    int x = b.left + (b.right - b.left - 8) / 2, y = b.top + (b.bottom - b.top - 7) / 2;
    for (int i = 0; i < 7; ++i) {
        for (int t = 0; t < 2; ++t) {
            SetPixel(dc, x + i + t, y + i, c);
            SetPixel(dc, x + 6 - i + t, y + i, c);
        }
    }
}

void draw_glyph_minimize(HDC dc, const RECT& b, COLORREF c) {
    RECT bar{b.left + 4, b.bottom - 5, b.left + 10, b.bottom - 3};
    HBRUSH brush = CreateSolidBrush(c);
    FillRect(dc, &bar, brush);
    DeleteObject(brush);
}

// A window outline with the thick top line of its caption.
void draw_window_outline(HDC dc, const RECT& box, HBRUSH brush) {
    FrameRect(dc, &box, brush);
    RECT top{box.left, box.top + 1, box.right, box.top + 2};
    FillRect(dc, &top, brush);
}

void draw_glyph_maximize(HDC dc, const RECT& b, COLORREF c) {
    HBRUSH brush = CreateSolidBrush(c);
    draw_window_outline(dc, RECT{b.left + 3, b.top + 2, b.left + 12, b.top + 11}, brush);
    DeleteObject(brush);
}

// Two smaller windows, the front one below and to the left hiding part of the one behind.
void draw_glyph_restore(HDC dc, const RECT& b, COLORREF c) {
    HBRUSH brush = CreateSolidBrush(c);
    draw_window_outline(dc, RECT{b.left + 6, b.top + 2, b.left + 12, b.top + 8}, brush);
    RECT front{b.left + 3, b.top + 5, b.left + 9, b.top + 11};
    FillRect(dc, &front, GetSysColorBrush(COLOR_3DFACE));
    draw_window_outline(dc, front, brush);
    DeleteObject(brush);
}

using Glyph = void (*)(HDC, const RECT&, COLORREF);

Glyph glyph_of(UINT kind) {
    switch (kind) {
    case DFCS_CAPTIONCLOSE: return draw_glyph_close;
    case DFCS_CAPTIONMIN: return draw_glyph_minimize;
    case DFCS_CAPTIONMAX: return draw_glyph_maximize;
    case DFCS_CAPTIONRESTORE: return draw_glyph_restore;
    default: return nullptr;
    }
}

}  // namespace

// A pushed button sinks and its glyph moves a pixel down and right; an inactive one shows its
// glyph greyed, etched with the light colour below and to the right.
bool draw_caption_button(HDC hdc, const RECT& area, UINT state) {
    Glyph glyph = glyph_of(state & 0x0F);
    if (!glyph) return false;
    RECT face = area;
    DrawFrameControl(hdc, &face, DFC_BUTTON, DFCS_BUTTONPUSH | (state & (DFCS_PUSHED | DFCS_FLAT)));
    RECT place = area;
    if (state & DFCS_PUSHED) OffsetRect(&place, 1, 1);
    if (state & DFCS_INACTIVE) {
        RECT etch = place;
        OffsetRect(&etch, 1, 1);
        glyph(hdc, etch, GetSysColor(COLOR_BTNHIGHLIGHT));
    }
    glyph(hdc, place, GetSysColor((state & DFCS_INACTIVE) ? COLOR_GRAYTEXT : COLOR_BTNTEXT));
    return true;
}

}  // namespace w32::gdi
