// The BUTTON class in the classic 3D look: push buttons (and user buttons, which behave as
// they do), check boxes of two and three states, radio buttons, group boxes and owner-drawn
// buttons. A press, by the mouse or the space bar, takes the capture and reaches the button as
// BM_SETSTATE, so that a program that subclasses it sees each change of its pushed state.
#include <windows.h>

#include <commctrl.h>

#include <algorithm>

#include "controls/basic_control.h"
#include "controls/controls.h"

namespace w32::controls {
namespace {

constexpr int check_box_size = 13;
constexpr int radio_size = 12;
constexpr int check_text_gap = 4;

class Button : public ControlState {
public:
    Button(HWND hwnd, const CREATESTRUCTA&) : hwnd_(hwnd) {}

    LRESULT handle(UINT msg, WPARAM wparam, LPARAM lparam);

private:
    DWORD style() const { return static_cast<DWORD>(GetWindowLongA(hwnd_, GWL_STYLE)); }
    DWORD type() const { return style() & BS_TYPEMASK; }
    bool is_three_state() const { return type() == BS_3STATE || type() == BS_AUTO3STATE; }
    bool is_check_box() const { return type() == BS_AUTOCHECKBOX || type() == BS_CHECKBOX || is_three_state(); }
    bool is_radio_button() const { return type() == BS_AUTORADIOBUTTON || type() == BS_RADIOBUTTON; }
    bool is_group_box() const { return type() == BS_GROUPBOX; }
    bool is_owner_draw() const { return type() == BS_OWNERDRAW; }
    bool is_default() const { return type() == BS_DEFPUSHBUTTON; }
    bool pushed() const { return (state_ & BST_PUSHED) != 0; }
    // Radio, user and owner-drawn buttons report double clicks; the others only with BS_NOTIFY.
    bool reports_double_clicks() const {
        return is_radio_button() || type() == BS_USERBUTTON || is_owner_draw() || (style() & BS_NOTIFY);
    }

    void redraw() { InvalidateRect(hwnd_, nullptr, FALSE); }
    void set_state_bits(UINT bits, bool on);
    void set_pushed(bool on) { SendMessageA(hwnd_, BM_SETSTATE, on, 0); }
    void click();
    void check_in_group();
    bool pointer_inside(LPARAM lparam) const;

    void mouse_down();
    void double_click();
    void mouse_move(LPARAM lparam);
    void mouse_up(LPARAM lparam);
    void end_tracking();
    void key_down(WPARAM vk, LPARAM lparam);
    void key_up(WPARAM vk);
    void focus_changed(bool gained);
    void capture_changed();
    LRESULT set_check(WPARAM check);
    LRESULT set_state(bool on);
    LRESULT set_style(WPARAM new_style, LPARAM redraw_now);
    LRESULT dialog_code() const;

    UINT owner_draw_state() const;
    void draw_item(HDC dc, UINT action);
    void draw_item_now(UINT action);
    LRESULT custom_draw(HDC dc, DWORD stage);
    void paint_message(HDC given);
    void paint(HDC dc);
    void paint_face(HDC dc, RECT r);
    void paint_push_button(HDC dc, RECT r);
    void paint_check_box(HDC dc, RECT r);
    void paint_radio_button(HDC dc, RECT r);
    void draw_mark(HDC dc, const RECT& r, int size, UINT kind);
    void paint_group_box(HDC dc, RECT r);
    void paint_mark_caption(HDC dc, RECT r, int mark_size);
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

// An automatic radio button takes the check from the others of its group.
void Button::check_in_group() {
    HWND parent = GetParent(hwnd_);
    SendMessageA(hwnd_, BM_SETCHECK, BST_CHECKED, 0);
    if (!parent || destroyed) return;
    for (HWND other = GetNextDlgGroupItem(parent, hwnd_, FALSE); other && other != hwnd_;
         other = GetNextDlgGroupItem(parent, other, FALSE)) {
        if (SendMessageA(other, WM_GETDLGCODE, 0, 0) & DLGC_RADIOBUTTON) SendMessageA(other, BM_SETCHECK, BST_UNCHECKED, 0);
    }
}

// The automatic kinds change first, then the parent hears of the click, as in Windows. A
// three-state box goes from unchecked to checked to indeterminate and round again.
void Button::click() {
    switch (type()) {
    case BS_AUTOCHECKBOX: SendMessageA(hwnd_, BM_SETCHECK, (state_ & BST_CHECKED) ? BST_UNCHECKED : BST_CHECKED, 0); break;
    case BS_AUTO3STATE: SendMessageA(hwnd_, BM_SETCHECK, (state_ & BST_CHECKED) ? BST_INDETERMINATE : (state_ & BST_INDETERMINATE) ? BST_UNCHECKED : BST_CHECKED, 0); break;
    case BS_AUTORADIOBUTTON: check_in_group(); break;
    default: break;
    }
    if (!destroyed) notify_parent(hwnd_, BN_CLICKED);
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
    set_pushed(true);
}

void Button::double_click() {
    if (reports_double_clicks()) notify_parent(hwnd_, BN_DOUBLECLICKED);
    if (!destroyed) mouse_down();
}

void Button::mouse_move(LPARAM lparam) {
    if (tracking_mouse_ && pushed() != pointer_inside(lparam)) set_pushed(pointer_inside(lparam));
}

// Only a release inside the button, after a press inside it, is a click.
void Button::mouse_up(LPARAM lparam) {
    if (!tracking_mouse_) return;
    bool inside = pointer_inside(lparam);
    end_tracking();
    if (GetCapture() == hwnd_) ReleaseCapture();
    if (inside && !destroyed) click();
}

void Button::end_tracking() {
    tracking_mouse_ = false;
    if (pushed()) set_pushed(false);
}

// The space bar presses the button as the mouse does, capture included; its release clicks.
void Button::key_down(WPARAM vk, LPARAM lparam) {
    bool repeat = (lparam & (1 << 30)) != 0;
    if (vk != VK_SPACE || repeat || tracking_mouse_) return;
    space_held_ = true;
    SetCapture(hwnd_);
    set_pushed(true);
}

void Button::key_up(WPARAM vk) {
    if (vk != VK_SPACE || !space_held_) return;
    space_held_ = false;
    set_pushed(false);
    if (GetCapture() == hwnd_) ReleaseCapture();
    if (!destroyed) click();
}

void Button::capture_changed() {
    if (tracking_mouse_) end_tracking();
    if (space_held_) {
        space_held_ = false;
        set_pushed(false);
    }
}

// BS_NOTIFY tells the parent of the focus coming and going; an owner-drawn button has its
// parent draw the focus at once.
void Button::focus_changed(bool gained) {
    if (!gained) {
        if ((tracking_mouse_ || space_held_) && GetCapture() == hwnd_) ReleaseCapture();
        space_held_ = false;
        end_tracking();
    }
    if (destroyed) return;
    set_state_bits(BST_FOCUS, gained);
    if (is_owner_draw()) draw_item_now(ODA_FOCUS);
    if (!destroyed && (style() & BS_NOTIFY)) notify_parent(hwnd_, gained ? BN_SETFOCUS : BN_KILLFOCUS);
}

// Check boxes take BST_CHECKED and, with three states, BST_INDETERMINATE; any higher value is
// the highest they have. A radio button that is checked becomes a tab stop, and one that is
// unchecked stops being one, so that Tab reaches a group at its checked button.
LRESULT Button::set_check(WPARAM check) {
    if (!is_check_box() && !is_radio_button()) return 0;
    UINT highest = is_three_state() ? BST_INDETERMINATE : BST_CHECKED;
    UINT value = static_cast<UINT>(std::min<WPARAM>(check, highest));
    UINT next = (state_ & ~(BST_CHECKED | BST_INDETERMINATE)) | value;
    if (is_radio_button()) {
        DWORD tab = value ? (style() | WS_TABSTOP) : (style() & ~WS_TABSTOP);
        if (tab != style()) SetWindowLongA(hwnd_, GWL_STYLE, static_cast<LONG>(tab));
    }
    if (next != state_) {
        state_ = next;
        redraw();
        NotifyWinEvent(EVENT_OBJECT_STATECHANGE, hwnd_, OBJID_CLIENT, CHILDID_SELF);
    }
    return 0;
}

// An owner-drawn button has its parent draw the change of its selection at once.
LRESULT Button::set_state(bool on) {
    if (pushed() == on) return 0;
    set_state_bits(BST_PUSHED, on);
    if (is_owner_draw()) draw_item_now(ODA_SELECT);
    return 0;
}

// Only the button's type changes, through SetWindowLong, so that the button hears of it as of
// any change of style: the dialog manager switches push buttons between default and normal
// with this, and their alignment must survive it. The new look is painted before the return.
LRESULT Button::set_style(WPARAM new_style, LPARAM redraw_now) {
    DWORD next = (style() & ~BS_TYPEMASK) | (static_cast<DWORD>(new_style) & BS_TYPEMASK);
    const bool changed = next != style();
    SetWindowLongA(hwnd_, GWL_STYLE, static_cast<LONG>(next));
    // A push button that becomes the default, or stops being it, changes its state for clients.
    if (changed) NotifyWinEvent(EVENT_OBJECT_STATECHANGE, hwnd_, OBJID_CLIENT, CHILDID_SELF);
    if (redraw_now && !destroyed) {
        redraw();
        UpdateWindow(hwnd_);
    }
    return 0;
}

LRESULT Button::dialog_code() const {
    switch (type()) {
    case BS_DEFPUSHBUTTON: return DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
    case BS_PUSHBUTTON:
    case BS_USERBUTTON: return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
    case BS_GROUPBOX: return DLGC_STATIC;
    default: return is_radio_button() ? DLGC_BUTTON | DLGC_RADIOBUTTON : DLGC_BUTTON;
    }
}

// --- Drawing ------------------------------------------------------------------------------------

UINT Button::owner_draw_state() const {
    return (pushed() ? ODS_SELECTED : 0) | ((state_ & BST_FOCUS) ? ODS_FOCUS : 0) | (IsWindowEnabled(hwnd_) ? 0 : ODS_DISABLED);
}

void Button::draw_item(HDC dc, UINT action) {
    HWND parent = GetParent(hwnd_);
    if (!parent) return;
    DRAWITEMSTRUCT dis{};
    dis.CtlType = ODT_BUTTON;
    dis.CtlID = static_cast<UINT>(GetDlgCtrlID(hwnd_));
    dis.itemAction = action;
    dis.itemState = owner_draw_state();
    dis.hwndItem = hwnd_;
    dis.hDC = dc;
    GetClientRect(hwnd_, &dis.rcItem);
    SendMessageA(parent, WM_DRAWITEM, dis.CtlID, reinterpret_cast<LPARAM>(&dis));
}

void Button::draw_item_now(UINT action) {
    HDC dc = GetDC(hwnd_);
    HGDIOBJ old_font = SelectObject(dc, font_or_default(font_));
    draw_item(dc, action);
    SelectObject(dc, old_font);
    ReleaseDC(hwnd_, dc);
}

LRESULT Button::custom_draw(HDC dc, DWORD stage) {
    HWND parent = GetParent(hwnd_);
    if (!parent) return CDRF_DODEFAULT;
    NMCUSTOMDRAW cd{};
    cd.hdr = NMHDR{hwnd_, static_cast<UINT_PTR>(GetDlgCtrlID(hwnd_)), NM_CUSTOMDRAW};
    cd.dwDrawStage = stage;
    cd.hdc = dc;
    GetClientRect(hwnd_, &cd.rc);
    cd.uItemState = (pushed() ? CDIS_SELECTED : 0) | ((state_ & BST_FOCUS) ? CDIS_FOCUS : 0) |
                    (IsWindowEnabled(hwnd_) ? 0 : CDIS_DISABLED) | ((state_ & BST_CHECKED) ? CDIS_CHECKED : 0) |
                    ((state_ & BST_INDETERMINATE) ? CDIS_INDETERMINATE : 0) | (is_default() ? CDIS_DEFAULT : 0);
    return SendMessageA(parent, WM_NOTIFY, cd.hdr.idFrom, reinterpret_cast<LPARAM>(&cd));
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

// The caption beside a check mark or a radio circle, and the focus around it.
void Button::paint_mark_caption(HDC dc, RECT r, int mark_size) {
    RECT text{r.left + mark_size + check_text_gap, r.top, r.right, r.bottom};
    UINT format = ((style() & BS_MULTILINE) ? DT_WORDBREAK : DT_SINGLELINE) | DT_VCENTER | horizontal_alignment(style(), DT_LEFT);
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

// The mark is DrawFrameControl's; an indeterminate box shows it in grey on the face colour.
void Button::paint_check_box(HDC dc, RECT r) {
    FillRect(dc, &r, parent_color_brush(hwnd_, dc, WM_CTLCOLORSTATIC));
    UINT kind = (state_ & BST_INDETERMINATE) ? DFCS_BUTTON3STATE | DFCS_CHECKED : DFCS_BUTTONCHECK;
    if (state_ & BST_CHECKED) kind |= DFCS_CHECKED;
    draw_mark(dc, r, check_box_size, kind);
    paint_mark_caption(dc, r, check_box_size);
}

void Button::paint_radio_button(HDC dc, RECT r) {
    FillRect(dc, &r, parent_color_brush(hwnd_, dc, WM_CTLCOLORSTATIC));
    draw_mark(dc, r, radio_size, DFCS_BUTTONRADIO | ((state_ & BST_CHECKED) ? DFCS_CHECKED : 0));
    paint_mark_caption(dc, r, radio_size);
}

// The check box or radio circle at the left of r, in the middle of its height, pushed or greyed
// as the button is.
void Button::draw_mark(HDC dc, const RECT& r, int size, UINT kind) {
    int top = r.top + (r.bottom - r.top - size) / 2;
    RECT mark{r.left, top, r.left + size, top + size};
    if (pushed()) kind |= DFCS_PUSHED;
    if (!IsWindowEnabled(hwnd_)) kind |= DFCS_INACTIVE;
    DrawFrameControl(dc, &mark, DFC_BUTTON, kind);
}

// An etched frame whose top line runs through the middle of the caption, which stands on the
// parent's background. The inside is left alone: the controls in the group show through.
void Button::paint_group_box(HDC dc, RECT r) {
    HBRUSH background = parent_color_brush(hwnd_, dc, WM_CTLCOLORSTATIC);
    char caption[256];
    GetWindowTextA(hwnd_, caption, sizeof caption);
    TEXTMETRICA tm{};
    GetTextMetricsA(dc, &tm);
    RECT frame = r;
    frame.top += tm.tmHeight / 2;
    DrawEdge(dc, &frame, EDGE_ETCHED, BF_RECT);
    if (!caption[0]) return;
    RECT text{r.left + 8, r.top, r.right - 8, r.top + tm.tmHeight};
    DrawTextA(dc, caption, -1, &text, DT_SINGLELINE | DT_LEFT | DT_CALCRECT);
    InflateRect(&text, 2, 0);
    FillRect(dc, &text, background);
    InflateRect(&text, -2, 0);
    draw_caption(dc, text, DT_SINGLELINE | DT_LEFT);
}

void Button::paint_face(HDC dc, RECT r) {
    if (is_group_box())
        paint_group_box(dc, r);
    else if (is_radio_button())
        paint_radio_button(dc, r);
    else if (is_check_box())
        paint_check_box(dc, r);
    else
        paint_push_button(dc, r);
}

// The button's font is in the DC before anything else happens, its parent's colour messages
// included. An owner-drawn button leaves it all to the parent; the others let the parent
// draw them or add to them through custom drawing.
void Button::paint(HDC dc) {
    RECT client;
    GetClientRect(hwnd_, &client);
    HGDIOBJ old_font = SelectObject(dc, font_or_default(font_));
    if (is_owner_draw()) {
        draw_item(dc, ODA_DRAWENTIRE);
    } else if (!is_group_box()) {
        LRESULT answer = custom_draw(dc, CDDS_PREPAINT);
        if (!destroyed && !(answer & CDRF_SKIPDEFAULT)) paint_face(dc, client);
        if (!destroyed && (answer & CDRF_NOTIFYPOSTPAINT)) custom_draw(dc, CDDS_POSTPAINT);
    } else {
        paint_face(dc, client);
    }
    SelectObject(dc, old_font);
}

// WM_PAINT with a DC in wParam paints into that DC, as WM_PRINTCLIENT does.
void Button::paint_message(HDC given) {
    if (given) {
        paint(given);
        return;
    }
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd_, &ps);
    if (!dc) return;
    paint(dc);
    EndPaint(hwnd_, &ps);
}

LRESULT Button::handle(UINT msg, WPARAM wparam, LPARAM lparam) {
    switch (msg) {
    case WM_PAINT: paint_message(reinterpret_cast<HDC>(wparam)); return 0;
    case WM_PRINTCLIENT: paint(reinterpret_cast<HDC>(wparam)); return 0;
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
    case WM_NCHITTEST:  // a group box lets the pointer through to what lies under it
        return is_group_box() ? HTTRANSPARENT : DefWindowProcA(hwnd_, msg, wparam, lparam);
    case WM_SETFOCUS: focus_changed(true); return 0;
    case WM_KILLFOCUS: focus_changed(false); return 0;
    case WM_LBUTTONDOWN:
        if (!is_group_box()) mouse_down();
        return 0;
    case WM_LBUTTONDBLCLK:
        if (!is_group_box()) double_click();
        return 0;
    case WM_MOUSEMOVE: mouse_move(lparam); return 0;
    case WM_LBUTTONUP: mouse_up(lparam); return 0;
    case WM_CAPTURECHANGED: capture_changed(); return 0;
    case WM_KEYDOWN: key_down(wparam, lparam); return 0;
    case WM_KEYUP: key_up(wparam); return 0;
    case WM_CHAR: return 0;
    case BM_CLICK:
        if (IsWindowEnabled(hwnd_)) click();
        return 0;
    case BM_GETCHECK: return state_ & (BST_CHECKED | BST_INDETERMINATE);
    case BM_SETCHECK: return set_check(wparam);
    case BM_GETSTATE: return state_;
    case BM_SETSTATE: return set_state(wparam != 0);
    case BM_SETSTYLE: return set_style(wparam, lparam);
    default: return DefWindowProcA(hwnd_, msg, wparam, lparam);
    }
}

}  // namespace

void register_button_class() { register_control_class("Button", control_proc<Button>, CS_DBLCLKS | CS_PARENTDC, IDC_ARROW); }

}  // namespace w32::controls
