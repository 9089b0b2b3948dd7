// DrawFrameControl: push buttons, check boxes, radio buttons, scroll arrows, the size grip, the
// caption buttons and the menu marks.
#include <windows.h>

#include <algorithm>

#include "gdi/dc.h"
#include "gdi/edge.h"
#include "gdi/frame_caption.h"

namespace w32::gdi {

namespace {

void fill(HDC hdc, LONG l, LONG t, LONG r, LONG b, HBRUSH ink) {
    RECT rc{l, t, r, b};
    FillRect(hdc, &rc, ink);
}

void fill(HDC hdc, LONG l, LONG t, LONG r, LONG b, int color) { fill(hdc, l, t, r, b, GetSysColorBrush(color)); }

// The classic check mark, 7 by 7 pixels.
constexpr const char* check_mark[7] = {
    "......#", ".....##", "#...###", "##.###.", "#####..", ".###...", "..#....",
};

// The menus' bullet, 5 by 5 pixels.
constexpr const char* bullet_mark[5] = {".###.", "#####", "#####", "#####", ".###."};

void draw_pattern(HDC hdc, int x, int y, const char* const* rows, int height, HBRUSH ink) {
    for (int j = 0; j < height; ++j)
        for (int i = 0; rows[j][i]; ++i)
            if (rows[j][i] == '#') fill(hdc, x + i, y + j, x + i + 1, y + j + 1, ink);
}

void draw_button_face(HDC hdc, RECT r, UINT state) {
    UINT flags = BF_RECT | BF_MIDDLE | BF_SOFT;
    if (state & DFCS_FLAT) flags |= BF_FLAT;
    draw_edge(hdc, r, (state & (DFCS_PUSHED | DFCS_CHECKED)) ? EDGE_SUNKEN : EDGE_RAISED, flags);
}

// A three-state box that is checked is indeterminate: its mark grey on the face colour.
void draw_check_box(HDC hdc, const RECT& area, UINT state) {
    int side = std::min(area.right - area.left, area.bottom - area.top);
    RECT box{area.left + (area.right - area.left - side) / 2, area.top + (area.bottom - area.top - side) / 2, 0, 0};
    box.right = box.left + side;
    box.bottom = box.top + side;
    UINT flags = BF_RECT | BF_ADJUST | ((state & DFCS_FLAT) ? BF_FLAT | BF_MONO : 0);
    draw_edge(hdc, box, EDGE_SUNKEN, flags);
    bool indeterminate = (state & DFCS_BUTTON3STATE) && (state & DFCS_CHECKED);
    bool grey = indeterminate || (state & (DFCS_PUSHED | DFCS_INACTIVE));
    fill(hdc, box.left, box.top, box.right, box.bottom, grey ? COLOR_3DFACE : COLOR_WINDOW);
    if (!(state & DFCS_CHECKED)) return;
    int x = box.left + (box.right - box.left - 7) / 2, y = box.top + (box.bottom - box.top - 7) / 2;
    int ink = indeterminate ? COLOR_3DSHADOW : (state & DFCS_INACTIVE) ? COLOR_GRAYTEXT : COLOR_WINDOWTEXT;
    draw_pattern(hdc, x, y, check_mark, 7, GetSysColorBrush(ink));
}

// A sunken circle, 12 pixels across: its outer ring shadow above and light below, its inner ring
// dark above and the face colour below, a white middle and, when checked, a dot. The corners are
// left as they were.
constexpr int radio_side = 12;
constexpr const char* radio_picture[radio_side] = {
    "....SSSS....", "..SSKKKKSS..", ".SKKWWWWKKH.", ".SKWWWWWWLH.", "SKWWWWWWWWLH", "SKWWWWWWWWLH",
    "SKWWWWWWWWLH", "SKWWWWWWWWLH", ".SKWWWWWWLH.", ".SLLWWWWLLH.", "..HHLLLLHH..", "....HHHH....",
};
constexpr const char* radio_dot[4] = {".##.", "####", "####", ".##."};

int radio_colour(char c, UINT state) {
    switch (c) {
    case 'S': return COLOR_3DSHADOW;
    case 'K': return COLOR_3DDKSHADOW;
    case 'W': return (state & (DFCS_PUSHED | DFCS_INACTIVE)) ? COLOR_3DFACE : COLOR_WINDOW;
    case 'L': return COLOR_3DLIGHT;
    case 'H': return COLOR_3DHILIGHT;
    default: return -1;
    }
}

void draw_radio(HDC hdc, const RECT& area, UINT state) {
    int left = area.left + (area.right - area.left - radio_side) / 2;
    int top = area.top + (area.bottom - area.top - radio_side) / 2;
    for (int y = 0; y < radio_side; ++y)
        for (int x = 0; x < radio_side; ++x)
            if (int colour = radio_colour(radio_picture[y][x], state); colour >= 0)
                fill(hdc, left + x, top + y, left + x + 1, top + y + 1, colour);
    if (state & DFCS_CHECKED)
        draw_pattern(hdc, left + 4, top + 4, radio_dot, 4,
                     GetSysColorBrush((state & DFCS_INACTIVE) ? COLOR_GRAYTEXT : COLOR_WINDOWTEXT));
}

bool draw_button(HDC hdc, const RECT& area, UINT state) {
    switch (state & 0x1F) {
    case DFCS_BUTTONPUSH: draw_button_face(hdc, area, state); return true;
    case DFCS_BUTTONCHECK:
    case DFCS_BUTTON3STATE: draw_check_box(hdc, area, state); return true;
    case DFCS_BUTTONRADIO: draw_radio(hdc, area, state); return true;
    default: return false;
    }
}

// A solid triangle pointing in one of four directions, centred in r.
void draw_arrow(HDC hdc, const RECT& r, UINT kind, HBRUSH ink, int shift) {
    int w = r.right - r.left, h = r.bottom - r.top;
    int depth = std::max(1, (std::min(w, h) - 4) / 3);
    bool vertical = kind == DFCS_SCROLLUP || kind == DFCS_SCROLLDOWN || kind == DFCS_SCROLLCOMBOBOX;
    int cx = r.left + (w - (vertical ? 2 * depth - 1 : depth)) / 2 + shift;
    int cy = r.top + (h - (vertical ? depth : 2 * depth - 1)) / 2 + shift;
    for (int i = 0; i < depth; ++i) {
        int half = kind == DFCS_SCROLLUP || kind == DFCS_SCROLLLEFT ? i : depth - 1 - i;
        int lo = depth - 1 - half, hi = depth + half;  // the span across the arrow, [lo, hi)
        if (vertical) fill(hdc, cx + lo, cy + i, cx + hi, cy + i + 1, ink);
        else fill(hdc, cx + i, cy + lo, cx + i + 1, cy + hi, ink);
    }
}

void draw_scroll(HDC hdc, const RECT& area, UINT state) {
    RECT r = area;
    bool pushed = state & DFCS_PUSHED;
    UINT flags = BF_RECT | BF_MIDDLE | ((pushed || (state & DFCS_FLAT)) ? BF_FLAT : 0);
    draw_edge(hdc, r, EDGE_RAISED, flags);
    UINT kind = state & 0x0F;
    int shift = pushed ? 1 : 0;
    if (state & DFCS_INACTIVE) {
        draw_arrow(hdc, area, kind, GetSysColorBrush(COLOR_3DHIGHLIGHT), shift + 1);
        draw_arrow(hdc, area, kind, GetSysColorBrush(COLOR_3DSHADOW), shift);
    } else {
        draw_arrow(hdc, area, kind, GetSysColorBrush(COLOR_BTNTEXT), shift);
    }
}

// A menu's marks come black on white, to be used as masks.
bool draw_menu_mark(HDC hdc, const RECT& area, UINT state) {
    HBRUSH black = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    FillRect(hdc, &area, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    int w = area.right - area.left, h = area.bottom - area.top;
    switch (state & 0x0F) {
    case DFCS_MENUARROW: draw_arrow(hdc, area, DFCS_SCROLLRIGHT, black, 0); return true;
    case DFCS_MENUCHECK: draw_pattern(hdc, area.left + (w - 7) / 2, area.top + (h - 7) / 2, check_mark, 7, black); return true;
    case DFCS_MENUBULLET: draw_pattern(hdc, area.left + (w - 5) / 2, area.top + (h - 5) / 2, bullet_mark, 5, black); return true;
    default: return false;
    }
}

// Three diagonal ridges in the bottom right corner, each a light line and two shadow lines, lit
// from the top left like every raised edge.
void draw_size_grip(HDC hdc, const RECT& area) {
    FillRect(hdc, &area, GetSysColorBrush(COLOR_3DFACE));
    constexpr int ridges = 3, line_pitch = 4;
    int size = std::min({area.right - area.left, area.bottom - area.top, ridges * line_pitch});
    for (int dy = 0; dy < size; ++dy)
        for (int dx = 0; dx < size - dy; ++dx) {
            int line = (dx + dy) % line_pitch;  // 0 at the corner: the face between ridges
            if (line == 0) continue;
            int x = area.right - 1 - dx, y = area.bottom - 1 - dy;
            fill(hdc, x, y, x + 1, y + 1, line == line_pitch - 1 ? COLOR_3DHIGHLIGHT : COLOR_3DSHADOW);
        }
}

}  // namespace

}  // namespace w32::gdi

using namespace w32::gdi;

extern "C" BOOL WINAPI DrawFrameControl(HDC hdc, LPRECT lprc, UINT uType, UINT uState) {
    if (!lprc || !find_dc(hdc)) return FALSE;
    switch (uType) {
    case DFC_BUTTON: return draw_button(hdc, *lprc, uState);
    case DFC_SCROLL:
        if ((uState & 0x0F) == DFCS_SCROLLSIZEGRIP) draw_size_grip(hdc, *lprc);
        else draw_scroll(hdc, *lprc, uState);
        return TRUE;
    case DFC_CAPTION: return draw_caption_button(hdc, *lprc, uState);
    case DFC_MENU: return draw_menu_mark(hdc, *lprc, uState);
    default: return FALSE;
    }
}
