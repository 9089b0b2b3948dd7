// The SCROLLBAR class: a scroll bar as a child window of its own, horizontal (SBS_HORZ) or
// vertical (SBS_VERT), or a size box. Its bar is the window scroll bars' own code
// (user/scrollbar.h) over the client area: the same look, the same mouse tracking, the same
// scroll calls with SB_CTL. Its requests go to the parent as WM_HSCROLL or WM_VSCROLL with the
// control's handle; the parent moves the thumb, as with a window's bars.
#include <windows.h>
#include <windowsx.h>

#include "controls/basic_control.h"
#include "controls/controls.h"
#include "user/scrollbar.h"

namespace w32::controls {
namespace {

// The focused bar blinks its thumb at the caret's rate, on a timer of its own.
constexpr UINT_PTR blink_timer = 1;

bool is_size_box(DWORD style) { return (style & (SBS_SIZEBOX | SBS_SIZEGRIP)) != 0; }

// Where the ALIGN styles put the control in the rectangle it was created with: against one of
// its edges, as thick as the system's scroll bars (a size box: both ways, in a corner).
RECT aligned_rect(const CREATESTRUCTA& cs) {
    RECT r{cs.x, cs.y, cs.x + cs.cx, cs.y + cs.cy};
    int across_vertical = GetSystemMetrics(SM_CXVSCROLL), across_horizontal = GetSystemMetrics(SM_CYHSCROLL);
    bool to_start = cs.style & SBS_TOPALIGN, to_end = cs.style & SBS_BOTTOMALIGN;
    bool widthwise = is_size_box(cs.style) || (cs.style & SBS_VERT);
    bool heightwise = is_size_box(cs.style) || !(cs.style & SBS_VERT);
    if (widthwise && to_start) r.right = r.left + across_vertical;
    if (widthwise && to_end) r.left = r.right - across_vertical;
    if (heightwise && to_start) r.bottom = r.top + across_horizontal;
    if (heightwise && to_end) r.top = r.bottom - across_horizontal;
    return r;
}

class ScrollBar : public ControlState {
public:
    ScrollBar(HWND hwnd, const CREATESTRUCTA&) : hwnd_(hwnd) { user::attach_control_bar(hwnd); }

    LRESULT handle(UINT msg, WPARAM wparam, LPARAM lparam);

private:
    DWORD style() const { return static_cast<DWORD>(GetWindowLongA(hwnd_, GWL_STYLE)); }
    void create(const CREATESTRUCTA& cs);
    void paint();
    void paint_size_box(HDC dc);
    void button_down(LPARAM lparam);
    LRESULT key_down(WPARAM vk, LPARAM lparam);
    LRESULT set_range(WPARAM min, LPARAM max, BOOL redraw);
    void set_focus();
    void kill_focus();
    void blink(UINT_PTR timer);
    void show_thumb_inverted(bool inverted);

    HWND hwnd_;
    bool thumb_inverted_ = false;
};

void ScrollBar::create(const CREATESTRUCTA& cs) {
    RECT r = aligned_rect(cs);
    if (r.left != cs.x || r.top != cs.y || r.right - r.left != cs.cx || r.bottom - r.top != cs.cy)
        SetWindowPos(hwnd_, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top, SWP_NOZORDER | SWP_NOACTIVATE);
}

void ScrollBar::paint_size_box(HDC dc) {
    RECT r;
    GetClientRect(hwnd_, &r);
    FillRect(dc, &r, GetSysColorBrush(COLOR_3DFACE));
    if (style() & SBS_SIZEGRIP) DrawFrameControl(dc, &r, DFC_SCROLL, DFCS_SCROLLSIZEGRIP);
}

// The parent may colour the track with WM_CTLCOLORSCROLLBAR; the default colour is the classic
// checkered track.
void ScrollBar::paint() {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd_, &ps);
    if (!dc) return;
    if (is_size_box(style())) {
        paint_size_box(dc);
    } else {
        HBRUSH track = parent_color_brush(hwnd_, dc, WM_CTLCOLORSCROLLBAR);
        user::paint_control_bar(hwnd_, dc, track == GetSysColorBrush(COLOR_SCROLLBAR) ? nullptr : track);
        RECT thumb = user::control_thumb_rect(hwnd_);
        if (thumb_inverted_) InvertRect(dc, &thumb);
    }
    EndPaint(hwnd_, &ps);
}

// A bar in the tab order takes the focus when it is pressed, as its keys need it.
void ScrollBar::button_down(LPARAM lparam) {
    if (is_size_box(style())) return;
    if ((style() & WS_TABSTOP) && GetFocus() != hwnd_) SetFocus(hwnd_);
    if (destroyed) return;
    POINT p{GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam)};
    ClientToScreen(hwnd_, &p);
    user::track_scrollbar(hwnd_, SB_CTL, p);
}

LRESULT ScrollBar::key_down(WPARAM vk, LPARAM lparam) {
    if (!is_size_box(style()) && user::scroll_by_key(hwnd_, SB_CTL, static_cast<UINT>(vk))) return 0;
    return DefWindowProcA(hwnd_, WM_KEYDOWN, vk, lparam);
}

void ScrollBar::show_thumb_inverted(bool inverted) {
    thumb_inverted_ = inverted;
    InvalidateRect(hwnd_, nullptr, FALSE);
}

// The focus shows at once as an inverted thumb, which then blinks.
void ScrollBar::set_focus() {
    if (is_size_box(style())) return;
    SetTimer(hwnd_, blink_timer, GetCaretBlinkTime(), nullptr);
    show_thumb_inverted(true);
}

void ScrollBar::kill_focus() {
    KillTimer(hwnd_, blink_timer);
    show_thumb_inverted(false);
}

void ScrollBar::blink(UINT_PTR timer) {
    if (timer == blink_timer && GetFocus() == hwnd_) show_thumb_inverted(!thumb_inverted_);
}

// The position it had when the new range moved it, else 0.
LRESULT ScrollBar::set_range(WPARAM min, LPARAM max, BOOL redraw) {
    int before = GetScrollPos(hwnd_, SB_CTL);
    SetScrollRange(hwnd_, SB_CTL, static_cast<int>(min), static_cast<int>(max), redraw);
    return GetScrollPos(hwnd_, SB_CTL) != before ? before : 0;
}

LRESULT ScrollBar::handle(UINT msg, WPARAM wparam, LPARAM lparam) {
    switch (msg) {
    case WM_CREATE: create(*reinterpret_cast<const CREATESTRUCTA*>(lparam)); return 0;
    case WM_PAINT: paint(); return 0;
    case WM_ERASEBKGND: return 1;
    case WM_SIZE:
    case WM_ENABLE: InvalidateRect(hwnd_, nullptr, FALSE); return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: button_down(lparam); return 0;
    case WM_KEYDOWN: return key_down(wparam, lparam);
    case WM_SETFOCUS: set_focus(); return 0;
    case WM_KILLFOCUS: kill_focus(); return 0;
    case WM_TIMER: blink(wparam); return 0;
    case WM_GETDLGCODE: return DLGC_WANTARROWS;
    case SBM_SETPOS: return SetScrollPos(hwnd_, SB_CTL, static_cast<int>(wparam), static_cast<BOOL>(lparam));
    case SBM_GETPOS: return GetScrollPos(hwnd_, SB_CTL);
    case SBM_SETRANGE: return set_range(wparam, lparam, FALSE);
    case SBM_SETRANGEREDRAW: return set_range(wparam, lparam, TRUE);
    case SBM_GETRANGE:
        GetScrollRange(hwnd_, SB_CTL, reinterpret_cast<LPINT>(wparam), reinterpret_cast<LPINT>(lparam));
        return 0;
    case SBM_ENABLE_ARROWS: return EnableScrollBar(hwnd_, SB_CTL, static_cast<UINT>(wparam));
    case SBM_SETSCROLLINFO:
        return SetScrollInfo(hwnd_, SB_CTL, reinterpret_cast<LPCSCROLLINFO>(lparam), static_cast<BOOL>(wparam));
    case SBM_GETSCROLLINFO: return GetScrollInfo(hwnd_, SB_CTL, reinterpret_cast<LPSCROLLINFO>(lparam));
    default: return DefWindowProcA(hwnd_, msg, wparam, lparam);
    }
}

}  // namespace

void register_scrollbar_class() {
    register_control_class("ScrollBar", control_proc<ScrollBar>, CS_DBLCLKS | CS_PARENTDC, IDC_ARROW);
}

}  // namespace w32::controls
