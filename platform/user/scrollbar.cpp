// The standard scroll bars of windows: their state, the Win32 scroll calls and the classic look.
// The mouse tracking that turns presses into WM_VSCROLL and WM_HSCROLL is scroll_tracking.cpp.
#include "user/reset.h"
#include "user/scrollbar.h"
#include "user/scrollbar_parts.h"

#include <algorithm>
#include <memory>

namespace w32::user::scroll {
namespace {

constexpr int minimum_thumb = 8;

DWORD style_bit(int which) { return which == SB_VERT ? WS_VSCROLL : WS_HSCROLL; }

void clamp(Bar& b) {
    if (b.max > b.min) b.page = std::min(b.page, static_cast<UINT>(b.max - b.min) + 1);
    b.pos = std::clamp(b.pos, b.min, std::max(b.min, last_position(b)));
}

RECT bar_rect(const Window& w, int which) {
    const RECT& c = w.client;
    if (which == SB_VERT) return RECT{c.right, c.top, c.right + GetSystemMetrics(SM_CXVSCROLL), c.bottom};
    return RECT{c.left, c.bottom, c.right, c.bottom + GetSystemMetrics(SM_CYHSCROLL)};
}

int thumb_length_for(const Bar& b, int track) {
    int length = b.page ? std::max(MulDiv(track, static_cast<int>(b.page), b.max - b.min + 1), minimum_thumb)
                        : GetSystemMetrics(SM_CYVTHUMB);
    return length < track ? length : 0;
}

// Two colours in a checkerboard, as the classic look fills the track.
HBRUSH create_track_brush() {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = 8;
    info.bmiHeader.biHeight = -8;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!bitmap || !bits) return GetSysColorBrush(COLOR_SCROLLBAR);
    auto pixel = [](COLORREF c) { return static_cast<uint32_t>(GetRValue(c) << 16 | GetGValue(c) << 8 | GetBValue(c)); };
    uint32_t light = pixel(GetSysColor(COLOR_3DHILIGHT)), face = pixel(GetSysColor(COLOR_SCROLLBAR));
    auto* p = static_cast<uint32_t*>(bits);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) p[y * 8 + x] = ((x + y) & 1) ? face : light;
    HBRUSH brush = CreatePatternBrush(bitmap);
    DeleteObject(bitmap);
    return brush ? brush : GetSysColorBrush(COLOR_SCROLLBAR);
}

void fill_track(HDC dc, const RECT& r, bool pressed, HBRUSH track) {
    if (r.right > r.left && r.bottom > r.top) FillRect(dc, &r, pressed ? GetSysColorBrush(COLOR_3DDKSHADOW) : track);
}

bool pressed_part(HWND hwnd, int which, Part part) {
    return is_tracking(hwnd, which) && tracking().part == part && tracking().pressed;
}

void paint_bar(HDC dc, const Window& w, int which, const Bar& b) {
    Geometry g = geometry(w, which, b);
    bool active = needed(b);
    UINT back = g.vertical ? DFCS_SCROLLUP : DFCS_SCROLLLEFT;
    UINT forward = g.vertical ? DFCS_SCROLLDOWN : DFCS_SCROLLRIGHT;
    auto arrow_state = [&](Part part) {
        if (!active) return static_cast<UINT>(DFCS_INACTIVE);
        return pressed_part(w.handle, which, part) ? static_cast<UINT>(DFCS_PUSHED | DFCS_FLAT) : 0u;
    };
    RECT back_rect = g.span(g.start, g.track_start());
    RECT forward_rect = g.span(g.track_end(), g.end);
    DrawFrameControl(dc, &back_rect, DFC_SCROLL, back | arrow_state(Part::arrow_back));
    DrawFrameControl(dc, &forward_rect, DFC_SCROLL, forward | arrow_state(Part::arrow_forward));
    HBRUSH track = create_track_brush();
    if (!g.thumb_length) {
        fill_track(dc, g.span(g.track_start(), g.track_end()), false, track);
    } else {
        int thumb_end = g.thumb_start + g.thumb_length;
        fill_track(dc, g.span(g.track_start(), g.thumb_start), pressed_part(w.handle, which, Part::page_back), track);
        fill_track(dc, g.span(thumb_end, g.track_end()), pressed_part(w.handle, which, Part::page_forward), track);
        RECT thumb = g.span(g.thumb_start, thumb_end);
        DrawEdge(dc, &thumb, EDGE_RAISED, BF_RECT | BF_MIDDLE);
    }
    if (track != GetSysColorBrush(COLOR_SCROLLBAR)) DeleteObject(track);
}

// Adding or removing a bar changes the client area, so the frame is recalculated.
void show_bar(HWND hwnd, int which, bool show) {
    Window* w = find_window_quiet(hwnd);
    if (!w || ((w->style & style_bit(which)) != 0) == show) return;
    w->style ^= style_bit(which);
    SetWindowPos(hwnd, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

}  // namespace

Bars* find_bars(HWND hwnd) {
    Window* w = find_window_quiet(hwnd);
    return w ? w->attached.scroll_bars.get() : nullptr;
}

Bars& bars_for(Window& w) {
    if (!w.attached.scroll_bars) w.attached.scroll_bars = std::make_unique<Bars>();
    return *w.attached.scroll_bars;
}

int last_position(const Bar& b) { return b.max - std::max(static_cast<int>(b.page) - 1, 0); }

bool needed(const Bar& b) { return b.max > b.min && (b.page == 0 || b.page <= static_cast<UINT>(b.max - b.min)); }

bool is_tracking(HWND hwnd, int which) { return tracking().hwnd == hwnd && tracking().which == which; }

Geometry geometry(const Window& w, int which, const Bar& b) {
    Geometry g;
    g.rect = bar_rect(w, which);
    g.vertical = which == SB_VERT;
    g.start = g.vertical ? g.rect.top : g.rect.left;
    g.end = g.vertical ? g.rect.bottom : g.rect.right;
    g.arrow = std::min(GetSystemMetrics(g.vertical ? SM_CYVSCROLL : SM_CXHSCROLL), (g.end - g.start) / 2);
    if (!needed(b)) return g;
    g.thumb_length = thumb_length_for(b, g.track_length());
    if (!g.thumb_length) return g;
    int travel = g.track_length() - g.thumb_length;
    int span = last_position(b) - b.min;
    g.thumb_start = g.track_start() + (span > 0 ? MulDiv(travel, b.pos - b.min, span) : 0);
    if (is_tracking(w.handle, which) && tracking().part == Part::thumb) g.thumb_start = tracking().thumb_start;
    return g;
}

Part part_at(const Geometry& g, POINT p) {
    if (!PtInRect(&g.rect, p)) return Part::none;
    int a = g.along(p);
    if (a < g.track_start()) return Part::arrow_back;
    if (a >= g.track_end()) return Part::arrow_forward;
    if (!g.thumb_length) return Part::none;
    if (a < g.thumb_start) return Part::page_back;
    if (a >= g.thumb_start + g.thumb_length) return Part::page_forward;
    return Part::thumb;
}

void repaint(HWND hwnd) {
    Window* w = find_window_quiet(hwnd);
    if (!w || !is_visible_on_screen(*w) || !(w->style & (WS_VSCROLL | WS_HSCROLL))) return;
    HDC dc = GetWindowDC(hwnd);
    paint_scrollbars(*w, dc);
    ReleaseDC(hwnd, dc);
}

}  // namespace w32::user::scroll

namespace w32::user {

using namespace scroll;

void reset_scroll_tracking() { tracking() = Tracking{}; }

void paint_scrollbars(Window& w, HDC window_dc) {
    Bars& bars = bars_for(w);
    if (w.style & WS_VSCROLL) paint_bar(window_dc, w, SB_VERT, bars.vertical);
    if (w.style & WS_HSCROLL) paint_bar(window_dc, w, SB_HORZ, bars.horizontal);
    if ((w.style & WS_VSCROLL) && (w.style & WS_HSCROLL)) {
        RECT corner{w.client.right, w.client.bottom, w.client.right + GetSystemMetrics(SM_CXVSCROLL),
                    w.client.bottom + GetSystemMetrics(SM_CYHSCROLL)};
        FillRect(window_dc, &corner, GetSysColorBrush(COLOR_3DFACE));
    }
}

}  // namespace w32::user

using namespace w32::user;
using namespace w32::user::scroll;

extern "C" {

int WINAPI SetScrollInfo(HWND hwnd, int nBar, LPCSCROLLINFO lpsi, BOOL redraw) {
    if (!lpsi || (nBar != SB_VERT && nBar != SB_HORZ)) return 0;
    Window* w = find_window(hwnd);
    if (!w) return 0;
    Bar& b = bar_of(bars_for(*w), nBar);
    if (lpsi->fMask & SIF_RANGE) {
        b.min = lpsi->nMin;
        b.max = lpsi->nMax;
    }
    if (lpsi->fMask & SIF_PAGE) b.page = lpsi->nPage;
    if (lpsi->fMask & SIF_POS) b.pos = lpsi->nPos;
    clamp(b);
    int pos = b.pos;
    if (lpsi->fMask & (SIF_RANGE | SIF_PAGE)) {
        if (needed(b))
            show_bar(hwnd, nBar, true);
        else if (!(lpsi->fMask & SIF_DISABLENOSCROLL))
            show_bar(hwnd, nBar, false);
    }
    if (redraw) repaint(hwnd);
    return pos;
}

BOOL WINAPI GetScrollInfo(HWND hwnd, int nBar, LPSCROLLINFO lpsi) {
    if (!lpsi || (nBar != SB_VERT && nBar != SB_HORZ)) return FALSE;
    Window* w = find_window(hwnd);
    if (!w) return FALSE;
    Bars* bars = find_bars(hwnd);
    if (!bars && !(w->style & style_bit(nBar))) return FALSE;
    const Bar b = bars ? bar_of(*bars, nBar) : Bar{};
    if (lpsi->fMask & SIF_RANGE) {
        lpsi->nMin = b.min;
        lpsi->nMax = b.max;
    }
    if (lpsi->fMask & SIF_PAGE) lpsi->nPage = b.page;
    if (lpsi->fMask & SIF_POS) lpsi->nPos = b.pos;
    if (lpsi->fMask & SIF_TRACKPOS) lpsi->nTrackPos = is_tracking(hwnd, nBar) ? b.track_pos : b.pos;
    return (lpsi->fMask & SIF_ALL) != 0;
}

int WINAPI SetScrollPos(HWND hWnd, int nBar, int nPos, BOOL bRedraw) {
    int before = GetScrollPos(hWnd, nBar);
    SCROLLINFO si{sizeof si, SIF_POS, 0, 0, 0, nPos, 0};
    SetScrollInfo(hWnd, nBar, &si, bRedraw);
    return before;
}

int WINAPI GetScrollPos(HWND hWnd, int nBar) {
    SCROLLINFO si{sizeof si, SIF_POS, 0, 0, 0, 0, 0};
    return GetScrollInfo(hWnd, nBar, &si) ? si.nPos : 0;
}

BOOL WINAPI SetScrollRange(HWND hWnd, int nBar, int nMinPos, int nMaxPos, BOOL bRedraw) {
    if (!find_window(hWnd) || (nBar != SB_VERT && nBar != SB_HORZ)) return FALSE;
    SCROLLINFO si{sizeof si, SIF_RANGE, nMinPos, nMaxPos, 0, 0, 0};
    SetScrollInfo(hWnd, nBar, &si, bRedraw);
    return TRUE;
}

BOOL WINAPI GetScrollRange(HWND hWnd, int nBar, LPINT lpMinPos, LPINT lpMaxPos) {
    if (!lpMinPos || !lpMaxPos) return FALSE;
    SCROLLINFO si{sizeof si, SIF_RANGE, 0, 0, 0, 0, 0};
    // A window without the bar reports an empty range, as Windows does.
    BOOL found = GetScrollInfo(hWnd, nBar, &si);
    *lpMinPos = found ? si.nMin : 0;
    *lpMaxPos = found ? si.nMax : 0;
    return find_window_quiet(hWnd) != nullptr;
}

BOOL WINAPI ShowScrollBar(HWND hWnd, int wBar, BOOL bShow) {
    if (!find_window(hWnd)) return FALSE;
    if (wBar == SB_VERT || wBar == SB_BOTH) show_bar(hWnd, SB_VERT, bShow != FALSE);
    if (wBar == SB_HORZ || wBar == SB_BOTH) show_bar(hWnd, SB_HORZ, bShow != FALSE);
    return TRUE;
}

}  // extern "C"
