// The BUTTON class: push buttons and two-state check boxes in the classic 3D look.
#include <windows.h>

#include "controls/basic_control.h"
#include "controls/controls.h"

namespace w32::controls {
namespace {

constexpr int check_box_size = 13;
constexpr int check_text_gap = 4;

class Button : public ControlState {
public:
    Button(HWND hwnd, const CREATESTRUCTA&) : hwnd_(hwnd) {}

    LRESULT handle(UINT msg, WPARAM wparam, LPARAM lparam);

private:
    DWORD style() const { return static_cast<DWORD>(GetWindowLongA(hwnd_, GWL_STYLE)); }
    DWORD type() const { return style() & BS_TYPEMASK; }
    bool is_check_box() const { return type() == BS_AUTOCHECKBOX || type() == BS_CHECKBOX; }
    bool is_radio_button() const { return type() == BS_AUTORADIOBUTTON || type() == BS_RADIOBUTTON; }
    bool is_default() const { return type() == BS_DEFPUSHBUTTON; }
    bool pushed() const { return (state_ & BST_PUSHED) != 0; }

    void redraw() { InvalidateRect(hwnd_, nullptr, FALSE); }
    void set_state_bits(UINT bits, bool on);
    void click();
    bool pointer_inside(LPARAM lparam) const;

    void mouse_down();
    void mouse_move(LPARAM lparam);
    void mouse_up(LPARAM lparam);
    void end_tracking();
    void key_down(WPARAM vk, LPARAM lparam);
    void key_up(WPARAM vk);
    LRESULT set_check(WPARAM check);
    LRESULT set_style(WPARAM new_style, LPARAM redraw_now);
    LRESULT dialog_code() const;

    void paint();
    void paint_push_button(HDC dc, RECT r);
    void paint_check_box(HDC dc, RECT r);
    void draw_caption(HDC dc, RECT r, UINT format);

    HWND hwnd_;
    HFONT font_ = nullptr;
    UINT state_ = BST_UNCHECKED;
    bool tracking_mouse_ = false;
    bool space_held_ = false;
};

UINT horizontal_alignment(DWORD style, UINT fallback) {
    switch (style & BS_CENTER) {
    case BS_LEFT: return DT_LEFT;
    case BS_RIGHT: return DT_RIGHT;
    case BS_CENTER: return DT_CENTER;
    default: return fallback;
    }
}

void Button::set_state_bits(UINT bits, bool on) {
    UINT next = on ? (state_ | bits) : (state_ & ~bits);
    if (next == state_) return;
    state_ = next;
    redraw();
    NotifyWinEvent(EVENT_OBJECT_STATECHANGE, hwnd_, OBJID_CLIENT, CHILDID_SELF);
}

// Check boxes change first, then the parent hears of the click, as in Windows.
void Button::click() {
    if (type() == BS_AUTOCHECKBOX) set_state_bits(BST_CHECKED, !(state_ & BST_CHECKED));
    notify_parent(hwnd_, BN_CLICKED);
}

bool Button::pointer_inside(LPARAM lparam) const {
    RECT client;
    GetClientRect(hwnd_, &client);
    return PtInRect(&client, POINT{GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam)}) != FALSE;
}

void Button::mouse_down() {
    if (GetFocus() != hwnd_) SetFocus(hwnd_);
    if (destroyed) return;
    SetCapture(hwnd_);
    tracking_mouse_ = true;
    set_state_bits(BST_PUSHED, true);
}

void Button::mouse_move(LPARAM lparam) {
    if (tracking_mouse_) set_state_bits(BST_PUSHED, pointer_inside(lparam));
}

// Only a release inside the button, after a press inside it, is a click.
void Button::mouse_up(LPARAM lparam) {
    if (!tracking_mouse_) return;
    bool inside = pointer_inside(lparam);
    end_tracking();
    if (GetCapture() == hwnd_) ReleaseCapture();
    if (inside) click();
}

void Button::end_tracking() {
    tracking_mouse_ = false;
    set_state_bits(BST_PUSHED, false);
}

void Button::key_down(WPARAM vk, LPARAM lparam) {
    bool repeat = (lparam & (1 << 30)) != 0;
    if (vk != VK_SPACE || repeat || tracking_mouse_) return;
    space_held_ = true;
    set_state_bits(BST_PUSHED, true);
}

void Button::key_up(WPARAM vk) {
    if (vk != VK_SPACE || !space_held_) return;
    space_held_ = false;
    set_state_bits(BST_PUSHED, false);
    click();
}

LRESULT Button::set_check(WPARAM check) {
    if (is_check_box() || is_radio_button()) set_state_bits(BST_CHECKED, check == BST_CHECKED);
    return 0;
}

// Only the button's type changes: the dialog manager switches push buttons between default
// and normal with this, and their alignment must survive it.
LRESULT Button::set_style(WPARAM new_style, LPARAM redraw_now) {
    DWORD next = (style() & ~BS_TYPEMASK) | (static_cast<DWORD>(new_style) & BS_TYPEMASK);
    SetWindowLongA(hwnd_, GWL_STYLE, static_cast<LONG>(next));
    if (redraw_now) redraw();
    return 0;
}

LRESULT Button::dialog_code() const {
    switch (type()) {
    case BS_DEFPUSHBUTTON: return DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
    case BS_PUSHBUTTON: return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
    default: return is_radio_button() ? DLGC_BUTTON | DLGC_RADIOBUTTON : DLGC_BUTTON;
    }
}

void Button::draw_caption(HDC dc, RECT r, UINT format) {
    char text[256];
    GetWindowTextA(hwnd_, text, sizeof text);
    if (!IsWindowEnabled(hwnd_)) {
        draw_disabled_text(dc, text, r, format);
        return;
    }
    SetBkMode(dc, TRANSPARENT);
    DrawTextA(dc, text, -1, &r, format);
}

// A raised face; the default button adds a black frame, and a pressed one lies flat inside
// the black frame with a shadow line and its text one pixel down and right.
void Button::paint_push_button(HDC dc, RECT r) {
    parent_color_brush(hwnd_, dc, WM_CTLCOLORBTN);  // push buttons keep the system colours
    RECT face = r;
    FillRect(dc, &face, GetSysColorBrush(COLOR_3DFACE));
    if (is_default() || pushed()) {
        FrameRect(dc, &face, GetSysColorBrush(COLOR_WINDOWFRAME));
        InflateRect(&face, -1, -1);
    }
    if (pushed()) {
        FrameRect(dc, &face, GetSysColorBrush(COLOR_3DSHADOW));
        InflateRect(&face, -2, -2);
        OffsetRect(&face, 1, 1);
    } else {
        DrawEdge(dc, &face, EDGE_RAISED, BF_RECT | BF_SOFT | BF_ADJUST);
    }
    SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
    UINT multiline = (style() & BS_MULTILINE) ? DT_WORDBREAK : DT_SINGLELINE;
    draw_caption(dc, face, multiline | DT_VCENTER | horizontal_alignment(style(), DT_CENTER));
    if (state_ & BST_FOCUS) {
        RECT focus = r;
        InflateRect(&focus, -4, -4);
        DrawFocusRect(dc, &focus);
    }
}

void draw_check_mark(HDC dc, const RECT& inside, COLORREF ink) {
    static constexpr int tops[] = {2, 3, 4, 3, 2, 1, 0};
    for (int i = 0; i < 7; ++i)
        for (int dy = 0; dy < 3; ++dy) SetPixel(dc, inside.left + 1 + i, inside.top + 1 + tops[i] + dy, ink);
}

void Button::paint_check_box(HDC dc, RECT r) {
    HBRUSH background = parent_color_brush(hwnd_, dc, WM_CTLCOLORSTATIC);
    FillRect(dc, &r, background);
    bool enabled = IsWindowEnabled(hwnd_) != FALSE;
    int top = r.top + (r.bottom - r.top - check_box_size) / 2;
    RECT box{r.left, top, r.left + check_box_size, top + check_box_size};
    DrawEdge(dc, &box, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
    FillRect(dc, &box, GetSysColorBrush(pushed() || !enabled ? COLOR_3DFACE : COLOR_WINDOW));
    if (state_ & BST_CHECKED) draw_check_mark(dc, box, GetSysColor(enabled ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT));

    RECT text{r.left + check_box_size + check_text_gap, r.top, r.right, r.bottom};
    UINT format = ((style() & BS_MULTILINE) ? DT_WORDBREAK : DT_SINGLELINE) | DT_VCENTER |
                  horizontal_alignment(style(), DT_LEFT);
    draw_caption(dc, text, format);
    if (!(state_ & BST_FOCUS)) return;
    char caption[256];
    GetWindowTextA(hwnd_, caption, sizeof caption);
    RECT focus = text;
    DrawTextA(dc, caption, -1, &focus, format | DT_CALCRECT);
    int height = focus.bottom - focus.top;
    focus.top = text.top + (text.bottom - text.top - height) / 2;
    focus.bottom = focus.top + height;
    InflateRect(&focus, 1, 1);
    IntersectRect(&focus, &focus, &r);
    DrawFocusRect(dc, &focus);
}

void Button::paint() {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd_, &ps);
    if (!dc) return;
    RECT client;
    GetClientRect(hwnd_, &client);
    HGDIOBJ old_font = SelectObject(dc, font_or_default(font_));
    if (is_check_box())
        paint_check_box(dc, client);
    else
        paint_push_button(dc, client);
    SelectObject(dc, old_font);
    EndPaint(hwnd_, &ps);
}

LRESULT Button::handle(UINT msg, WPARAM wparam, LPARAM lparam) {
    switch (msg) {
    case WM_PAINT: paint(); return 0;
    case WM_ERASEBKGND: return 1;
    case WM_SETTEXT: {
        LRESULT r = DefWindowProcA(hwnd_, msg, wparam, lparam);
        redraw();
        return r;
    }
    case WM_ENABLE: redraw(); return 0;
    case WM_SETFONT:
        font_ = reinterpret_cast<HFONT>(wparam);
        if (LOWORD(lparam)) redraw();
        return 0;
    case WM_GETFONT: return reinterpret_cast<LRESULT>(font_);
    case WM_GETDLGCODE: return dialog_code();
    case WM_SETFOCUS: set_state_bits(BST_FOCUS, true); return 0;
    case WM_KILLFOCUS:
        space_held_ = false;
        if (tracking_mouse_ && GetCapture() == hwnd_) ReleaseCapture();
        end_tracking();
        set_state_bits(BST_FOCUS, false);
        return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: mouse_down(); return 0;
    case WM_MOUSEMOVE: mouse_move(lparam); return 0;
    case WM_LBUTTONUP: mouse_up(lparam); return 0;
    case WM_CAPTURECHANGED:
        if (tracking_mouse_) end_tracking();
        return 0;
    case WM_KEYDOWN: key_down(wparam, lparam); return 0;
    case WM_KEYUP: key_up(wparam); return 0;
    case WM_CHAR: return 0;
    case BM_CLICK:
        if (IsWindowEnabled(hwnd_)) click();
        return 0;
    case BM_GETCHECK: return state_ & (BST_CHECKED | BST_INDETERMINATE);
    case BM_SETCHECK: return set_check(wparam);
    case BM_GETSTATE: return state_;
    case BM_SETSTATE: set_state_bits(BST_PUSHED, wparam != 0); return 0;
    case BM_SETSTYLE: return set_style(wparam, lparam);
    default: return DefWindowProcA(hwnd_, msg, wparam, lparam);
    }
}

}  // namespace

void register_button_class() { register_control_class("BUTTON", control_proc<Button>, CS_DBLCLKS | CS_PARENTDC, IDC_ARROW); }

}  // namespace w32::controls
