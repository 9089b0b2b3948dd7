// The state of scroll bars, where their parts lie, and the Win32 scroll calls, for a window's own
// bars and for the scroll bar control alike. The look is scrollbar_paint.cpp; the mouse and
// keyboard that turn into WM_VSCROLL and WM_HSCROLL are scroll_tracking.cpp.
#include "user/reset.h"
#include "user/scrollbar.h"
#include "user/scrollbar_parts.h"

#include <algorithm>
#include <memory>

namespace w32::user::scroll {
namespace {

constexpr int minimum_thumb = 8;

bool is_window_bar(int which) { return which == SB_VERT || which == SB_HORZ; }

DWORD style_bit(int which) { return which == SB_VERT ? WS_VSCROLL : WS_HSCROLL; }

void clamp(Bar& b) {
    if (b.max > b.min) b.page = std::min(b.page, static_cast<UINT>(b.max - b.min) + 1);
    b.pos = std::clamp(b.pos, b.min, std::max(b.min, last_position(b)));
}

RECT bar_rect(const Window& w, int which) {
    const RECT& c = w.client;
    if (which == SB_CTL) return RECT{0, 0, c.right - c.left, c.bottom - c.top};
    if (which == SB_VERT) return RECT{c.right, c.top, c.right + GetSystemMetrics(SM_CXVSCROLL), c.bottom};
    return RECT{c.left, c.bottom, c.right, c.bottom + GetSystemMetrics(SM_CYHSCROLL)};
}

int thumb_length_for(const Bar& b, int track) {
    int length = b.page ? std::max(MulDiv(track, static_cast<int>(b.page), b.max - b.min + 1), minimum_thumb)
                        : GetSystemMetrics(SM_CYVTHUMB);
    return length < track ? length : 0;
}

// Adding or removing a window's bar changes its client area, so the frame is recalculated. A
// control comes and goes as a window.
void show_bar(HWND hwnd, int which, bool show) {
    Window* w = find_window_quiet(hwnd);
    if (!w) return;
    if (which == SB_CTL) {
        ShowWindow(hwnd, show ? SW_SHOW : SW_HIDE);
        return;
    }
    if (((w->style & style_bit(which)) != 0) == show) return;
    w->style ^= style_bit(which);
    SetWindowPos(hwnd, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

// A window's bar comes when its range needs it and goes when it does not, unless the caller
// keeps it, disabled; a control stays.
void show_as_needed(HWND hwnd, int which, const Bar& b, UINT mask) {
    if (!is_window_bar(which) || !(mask & (SIF_RANGE | SIF_PAGE))) return;
    if (needed(b))
        show_bar(hwnd, which, true);
    else if (!(mask & SIF_DISABLENOSCROLL))
        show_bar(hwnd, which, false);
}

bool set_disabled_arrows(HWND hwnd, int which, UINT arrows) {
    Window* w = find_window_quiet(hwnd);
    Bar* b = w ? find_bar(*w, which) : nullptr;
    if (!b || b->disabled_arrows == arrows) return false;
    b->disabled_arrows = arrows;
    repaint(hwnd, which);
    return true;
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

Bar* find_bar(Window& w, int which) {
    if (which == SB_VERT) return &bars_for(w).vertical;
    if (which == SB_HORZ) return &bars_for(w).horizontal;
    if (which == SB_CTL && w.attached.scroll_bars && w.attached.scroll_bars->control)
        return &*w.attached.scroll_bars->control;
    return nullptr;
}

int last_position(const Bar& b) { return b.max - std::max(static_cast<int>(b.page) - 1, 0); }

bool needed(const Bar& b) { return b.max > b.min && (b.page == 0 || b.page <= static_cast<UINT>(b.max - b.min)); }

bool usable(const Window& w, int which, const Bar& b) {
    if (which == SB_CTL && (w.style & WS_DISABLED)) return false;
    return needed(b) && b.disabled_arrows != ESB_DISABLE_BOTH;
}

bool arrow_disabled(const Bar& b, Part part) {
    if (part == Part::arrow_back) return b.disabled_arrows & ESB_DISABLE_UP;
    if (part == Part::arrow_forward) return b.disabled_arrows & ESB_DISABLE_DOWN;
    return false;
}

bool is_vertical(const Window& w, int which) { return which == SB_CTL ? (w.style & SBS_VERT) != 0 : which == SB_VERT; }

bool is_tracking(HWND hwnd, int which) { return tracking().hwnd == hwnd && tracking().which == which; }

Geometry geometry(const Window& w, int which, const Bar& b) {
    Geometry g;
    g.rect = bar_rect(w, which);
    g.vertical = is_vertical(w, which);
    g.start = g.vertical ? g.rect.top : g.rect.left;
    g.end = g.vertical ? g.rect.bottom : g.rect.right;
    g.arrow = std::min(GetSystemMetrics(g.vertical ? SM_CYVSCROLL : SM_CXHSCROLL), (g.end - g.start) / 2);
    if (!usable(w, which, b)) return g;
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

POINT origin_on_screen(const Window& w, int which) {
    RECT r = which == SB_CTL ? client_rect_on_screen(w) : window_rect_on_screen(w);
    return POINT{r.left, r.top};
}

}  // namespace w32::user::scroll

namespace w32::user {

using namespace scroll;

void reset_scroll_tracking() { tracking() = Tracking{}; }

RECT control_thumb_rect(HWND hwnd) {
    Window* w = find_window_quiet(hwnd);
    Bar* b = w ? find_bar(*w, SB_CTL) : nullptr;
    if (!b) return RECT{};
    Geometry g = geometry(*w, SB_CTL, *b);
    if (!g.thumb_length) return RECT{};
    return g.span(g.thumb_start, g.thumb_start + g.thumb_length);
}

void attach_control_bar(HWND hwnd) {
    Window* w = find_window_quiet(hwnd);
    if (!w) return;
    Bar empty;
    empty.max = 0;  // a control's range starts empty
    bars_for(*w).control = empty;
}

}  // namespace w32::user

using namespace w32::user;
using namespace w32::user::scroll;

extern "C" {

int WINAPI SetScrollInfo(HWND hwnd, int nBar, LPCSCROLLINFO lpsi, BOOL redraw) {
    Window* w = lpsi ? find_window(hwnd) : nullptr;
    Bar* b = w ? find_bar(*w, nBar) : nullptr;
    if (!b) return 0;
    if (lpsi->fMask & SIF_RANGE) {
        b->min = lpsi->nMin;
        b->max = lpsi->nMax;
    }
    if (lpsi->fMask & SIF_PAGE) b->page = lpsi->nPage;
    if (lpsi->fMask & SIF_POS) b->pos = lpsi->nPos;
    clamp(*b);
    int pos = b->pos;
    show_as_needed(hwnd, nBar, *b, lpsi->fMask);
    if (redraw) repaint(hwnd, nBar);
    return pos;
}

BOOL WINAPI GetScrollInfo(HWND hwnd, int nBar, LPSCROLLINFO lpsi) {
    Window* w = lpsi ? find_window(hwnd) : nullptr;
    if (!w) return FALSE;
    // A window that never had its bars reports nothing, unless its style shows the bar.
    if (is_window_bar(nBar) && !w->attached.scroll_bars && !(w->style & style_bit(nBar))) return FALSE;
    const Bar* b = find_bar(*w, nBar);
    if (!b) return FALSE;
    if (lpsi->fMask & SIF_RANGE) {
        lpsi->nMin = b->min;
        lpsi->nMax = b->max;
    }
    if (lpsi->fMask & SIF_PAGE) lpsi->nPage = b->page;
    if (lpsi->fMask & SIF_POS) lpsi->nPos = b->pos;
    if (lpsi->fMask & SIF_TRACKPOS) lpsi->nTrackPos = is_tracking(hwnd, nBar) ? b->track_pos : b->pos;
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
    Window* w = find_window(hWnd);
    if (!w || !find_bar(*w, nBar)) return FALSE;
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
    Window* w = find_window(hWnd);
    if (!w || (wBar == SB_CTL && !find_bar(*w, SB_CTL))) return FALSE;
    if (wBar == SB_VERT || wBar == SB_BOTH) show_bar(hWnd, SB_VERT, bShow != FALSE);
    if (wBar == SB_HORZ || wBar == SB_BOTH) show_bar(hWnd, SB_HORZ, bShow != FALSE);
    if (wBar == SB_CTL) show_bar(hWnd, SB_CTL, bShow != FALSE);
    return TRUE;
}

// Nonzero only when an arrow changed: a bar already as asked, or no such bar, gives zero.
BOOL WINAPI EnableScrollBar(HWND hWnd, UINT wSBflags, UINT wArrows) {
    Window* w = find_window(hWnd);
    if (!w || (wArrows & ~static_cast<UINT>(ESB_DISABLE_BOTH))) return FALSE;
    int which = static_cast<int>(wSBflags);
    if (which != SB_BOTH) return set_disabled_arrows(hWnd, which, wArrows);
    bool vertical = set_disabled_arrows(hWnd, SB_VERT, wArrows);
    bool horizontal = set_disabled_arrows(hWnd, SB_HORZ, wArrows);
    return vertical || horizontal;
}

}  // extern "C"
