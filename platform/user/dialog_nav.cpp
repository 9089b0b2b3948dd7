// The dialog manager's keyboard interface: IsDialogMessageA with Tab, arrow, Enter, Escape and
// mnemonic keys, the tab and group orders, and the default push button that follows the focus.
#include <string>
#include <vector>

#include "user/dialog.h"
#include "user/window.h"

namespace w32::user {
namespace {

DWORD style_of(HWND control) { return static_cast<DWORD>(GetWindowLongA(control, GWL_STYLE)); }

bool is_control_parent(HWND hwnd) { return (GetWindowLongA(hwnd, GWL_EXSTYLE) & WS_EX_CONTROLPARENT) != 0; }

// A container with WS_EX_CONTROLPARENT is no control itself: its children (when it shows and is
// enabled) take its place in the order.
void add_controls(HWND parent, std::vector<HWND>& out) {
    Window* w = find_window_quiet(parent);
    if (!w) return;
    for (HWND child : w->children) {
        if (!is_control_parent(child)) {
            out.push_back(child);
        } else if ((style_of(child) & (WS_VISIBLE | WS_DISABLED)) == WS_VISIBLE) {
            add_controls(child, out);
        }
    }
}

// The dialog's controls in z-order, which is template order and so the tab order.
std::vector<HWND> controls_of(HWND dialog) {
    std::vector<HWND> out;
    add_controls(dialog, out);
    return out;
}

// The position of the control that holds `hwnd` (a combo box for its edit field), or -1.
int position_of(const std::vector<HWND>& list, HWND dialog, HWND hwnd) {
    for (Window* w = find_window_quiet(hwnd); w && w->handle != dialog; w = find_window_quiet(w->parent))
        for (size_t i = 0; i < list.size(); ++i)
            if (list[i] == w->handle) return static_cast<int>(i);
    return -1;
}

// The dialog's control that holds `hwnd`, or null.
HWND control_of(HWND dialog, HWND hwnd) {
    std::vector<HWND> list = controls_of(dialog);
    int at = position_of(list, dialog, hwnd);
    return at < 0 ? nullptr : list[static_cast<size_t>(at)];
}

UINT dialog_code(HWND control, const MSG* msg = nullptr) {
    WPARAM key = msg ? msg->wParam : 0;
    return static_cast<UINT>(SendMessageA(control, WM_GETDLGCODE, key, reinterpret_cast<LPARAM>(msg)));
}

bool is_push_button(UINT code) { return (code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) != 0; }

// The style bit, not IsWindowVisible: a dialog's controls count as visible while the dialog
// itself is still hidden during WM_INITDIALOG.
bool can_take_focus(HWND control) {
    DWORD style = style_of(control);
    return (style & WS_VISIBLE) && !(style & WS_DISABLED);
}

bool is_tab_stop(HWND control) { return can_take_focus(control) && (style_of(control) & WS_TABSTOP); }

// The group around position `at`: from the control with WS_GROUP at or before it (the first
// control always starts one) up to the next control with WS_GROUP.
std::pair<int, int> group_around(const std::vector<HWND>& list, int at) {
    int first = at, end = at + 1;
    while (first > 0 && !(style_of(list[first]) & WS_GROUP)) --first;
    while (end < static_cast<int>(list.size()) && !(style_of(list[end]) & WS_GROUP)) ++end;
    return {first, end};
}

void set_button_look(HWND button, DWORD type) {
    DWORD kept = style_of(button) & 0xFFFF & ~static_cast<DWORD>(BS_TYPEMASK);
    SendMessageA(button, BM_SETSTYLE, kept | type, TRUE);
}

// The letter after a single '&' of a control's text, upper case, or 0.
char mnemonic_of(const std::string& text) {
    for (size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != '&') continue;
        if (text[i + 1] == '&') {
            ++i;
            continue;
        }
        char letter[2] = {text[i + 1], '\0'};
        CharUpperA(letter);
        return letter[0];
    }
    return 0;
}

std::string text_of(HWND control) {
    std::string text(static_cast<size_t>(GetWindowTextLengthA(control)) + 1, '\0');
    text.resize(static_cast<size_t>(GetWindowTextA(control, text.data(), static_cast<int>(text.size()))));
    return text;
}

bool has_mnemonic_text(HWND control, UINT code) {
    if (code & DLGC_STATIC) return !(style_of(control) & SS_NOPREFIX);
    return (code & (DLGC_BUTTON | DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON | DLGC_RADIOBUTTON)) != 0;
}

// A label hands the focus on to the control after it; a push button is pressed; other buttons
// take the focus and are clicked.
void activate_by_mnemonic(HWND dialog, HWND control, UINT code) {
    if (code & DLGC_STATIC) {
        set_dialog_focus(dialog, GetNextDlgTabItem(dialog, control, FALSE));
    } else if (is_push_button(code)) {
        press_button(dialog, GetDlgCtrlID(control));
    } else {
        set_dialog_focus(dialog, control);
        SendMessageA(control, BM_CLICK, 0, 0);
    }
}

// The search starts after the focused control and wraps around, as the tab order does.
bool press_mnemonic(HWND dialog, char typed) {
    char key[2] = {typed, '\0'};
    CharUpperA(key);
    if (!key[0]) return false;
    std::vector<HWND> list = controls_of(dialog);
    int n = static_cast<int>(list.size());
    if (n == 0) return false;
    int start = position_of(list, dialog, GetFocus());
    for (int step = 1; step <= n; ++step) {
        HWND control = list[static_cast<size_t>(((start + step) % n + n) % n)];
        if (!IsWindow(control) || !can_take_focus(control)) continue;
        UINT code = dialog_code(control);
        if (!has_mnemonic_text(control, code) || mnemonic_of(text_of(control)) != key[0]) continue;
        activate_by_mnemonic(dialog, control, code);
        return true;
    }
    return false;
}

// Enter presses the focused push button, or else the dialog's default one (IDOK unless the
// dialog chose another).
void press_enter(HWND dialog) {
    HWND focused = control_of(dialog, GetFocus());
    if (focused && is_push_button(dialog_code(focused))) {
        press_button(dialog, GetDlgCtrlID(focused));
        return;
    }
    LRESULT default_id = SendMessageA(dialog, DM_GETDEFID, 0, 0);
    press_button(dialog, HIWORD(default_id) == DC_HASDEFID ? LOWORD(default_id) : IDOK);
}

void move_focus(HWND dialog, HWND target) {
    if (target) set_dialog_focus(dialog, target);
}

// A dialog moves its focus itself (WM_NEXTDLGCTL, which its procedure may see); an ordinary
// window with controls knows no WM_NEXTDLGCTL, so the focus is moved for it.
void next_control(HWND dialog, bool previous) {
    if (find_dialog(dialog))
        SendMessageA(dialog, WM_NEXTDLGCTL, previous, FALSE);
    else
        move_focus(dialog, next_tab_stop(dialog, previous));
}

// True when the dialog manager used the key; false leaves it to the control.
bool handle_key_down(HWND dialog, const MSG& msg) {
    UINT code = dialog_code(msg.hwnd, &msg);
    if (code & DLGC_WANTMESSAGE) return false;
    switch (msg.wParam) {
    case VK_TAB:
        if (code & DLGC_WANTTAB) return false;
        next_control(dialog, GetKeyState(VK_SHIFT) < 0);
        return true;
    case VK_LEFT:
    case VK_UP:
    case VK_RIGHT:
    case VK_DOWN:
        if (code & DLGC_WANTARROWS) return false;
        move_focus(dialog, GetNextDlgGroupItem(dialog, GetFocus(), msg.wParam == VK_LEFT || msg.wParam == VK_UP));
        return true;
    case VK_RETURN: press_enter(dialog); return true;
    case VK_ESCAPE: press_button(dialog, IDCANCEL); return true;
    default: return false;
    }
}

bool handle_message(HWND dialog, const MSG& msg) {
    switch (msg.message) {
    case WM_KEYDOWN: return handle_key_down(dialog, msg);
    case WM_CHAR:
        if (dialog_code(msg.hwnd, &msg) & (DLGC_WANTCHARS | DLGC_WANTMESSAGE)) return false;
        return press_mnemonic(dialog, static_cast<char>(msg.wParam));
    case WM_SYSCHAR: return press_mnemonic(dialog, static_cast<char>(msg.wParam));
    default: return false;
    }
}

}  // namespace

HWND first_tab_stop(HWND dialog) { return GetNextDlgTabItem(dialog, nullptr, FALSE); }

// Stepping back out of a radio group whose checked button holds the focus first meets the
// group's own tab stop, which leads back to that button: the step goes on past it.
HWND next_tab_stop(HWND dialog, bool previous) {
    HWND focused = control_of(dialog, GetFocus());
    HWND from = GetFocus();
    for (size_t steps = controls_of(dialog).size(); steps > 0; --steps) {
        HWND stop = GetNextDlgTabItem(dialog, from, previous);
        HWND target = checked_in_group(dialog, stop);
        if (!target || target != focused || stop == from) return target;
        from = stop;
    }
    return focused;
}

HWND initial_focus(HWND dialog) {
    if (HWND first = first_tab_stop(dialog)) return first;
    for (HWND control : controls_of(dialog))
        if (can_take_focus(control)) return control;
    return nullptr;
}

HWND checked_in_group(HWND dialog, HWND control) {
    auto is_radio = [](HWND c) { return (dialog_code(c) & DLGC_RADIOBUTTON) != 0; };
    auto is_checked = [](HWND c) { return SendMessageA(c, BM_GETCHECK, 0, 0) == BST_CHECKED; };
    if (!control || !is_radio(control) || is_checked(control)) return control;
    std::vector<HWND> list = controls_of(dialog);
    int at = position_of(list, dialog, control);
    if (at < 0) return control;
    auto [first, end] = group_around(list, at);
    for (int i = first; i < end; ++i) {
        HWND c = list[static_cast<size_t>(i)];
        if (can_take_focus(c) && is_radio(c) && is_checked(c)) return c;
    }
    return control;
}

void set_dialog_focus(HWND dialog, HWND control) {
    if (!control) return;
    if (dialog_code(control) & DLGC_HASSETSEL) SendMessageA(control, EM_SETSEL, 0, -1);
    SetFocus(control);
    note_focus(dialog);
}

void note_focus(HWND dialog) {
    Dialog* d = find_dialog(dialog);
    HWND focus = GetFocus();
    if (!d || !focus || !IsChild(dialog, focus) || focus == d->saved_focus) return;
    d->saved_focus = focus;
    refresh_default_look(dialog);
}

void refresh_default_look(HWND dialog) {
    Dialog* d = find_dialog(dialog);
    if (!d) return;
    HWND focused = control_of(dialog, GetFocus());
    HWND look = focused && is_push_button(dialog_code(focused)) ? focused : GetDlgItem(dialog, d->default_id);
    for (HWND control : controls_of(dialog)) {
        if (!IsWindow(control)) continue;
        UINT code = dialog_code(control);
        if (control == look && (code & DLGC_UNDEFPUSHBUTTON)) set_button_look(control, BS_DEFPUSHBUTTON);
        if (control != look && (code & DLGC_DEFPUSHBUTTON)) set_button_look(control, BS_PUSHBUTTON);
    }
}

void press_button(HWND dialog, int id) {
    HWND button = GetDlgItem(dialog, id);
    if (button && !IsWindowEnabled(button)) return;
    SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(button));
}

// A message a WH_MSGFILTER hook took counts as handled by the dialog.
bool is_dialog_message(HWND dialog, MSG& msg, int filter_code) {
    if (!IsWindow(dialog)) return false;
    if (msg.hwnd != dialog && !IsChild(dialog, msg.hwnd)) return false;
    if (CallMsgFilterA(&msg, filter_code)) return true;
    note_focus(dialog);
    if (!handle_message(dialog, msg)) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    if (IsWindow(dialog)) note_focus(dialog);
    return true;
}

}  // namespace w32::user

using namespace w32::user;

extern "C" {

// Without a start control the search starts at the last control going forward, at the first
// going back, so that its first step lands on the first or last control.
HWND WINAPI GetNextDlgTabItem(HWND hDlg, HWND hCtl, BOOL bPrevious) {
    if (!IsWindow(hDlg)) return nullptr;
    std::vector<HWND> list = controls_of(hDlg);
    int n = static_cast<int>(list.size());
    if (n == 0) return nullptr;
    int at = position_of(list, hDlg, hCtl);
    if (at < 0) at = bPrevious ? 0 : n - 1;
    int step = bPrevious ? -1 : 1;
    for (int i = 1; i <= n; ++i) {
        HWND control = list[static_cast<size_t>(((at + step * i) % n + n) % n)];
        if (is_tab_stop(control)) return control;
    }
    return nullptr;
}

// The search wraps around within the group; when no other control of it can take the focus,
// the answer is the start control.
HWND WINAPI GetNextDlgGroupItem(HWND hDlg, HWND hCtl, BOOL bPrevious) {
    if (!IsWindow(hDlg)) return nullptr;
    std::vector<HWND> list = controls_of(hDlg);
    int n = static_cast<int>(list.size());
    if (n == 0) return nullptr;
    int at = position_of(list, hDlg, hCtl);
    if (at < 0) at = bPrevious ? 0 : n - 1;
    auto [first, end] = group_around(list, at);
    int size = end - first, step = bPrevious ? -1 : 1;
    for (int i = 1; i < size; ++i) {
        HWND control = list[static_cast<size_t>(first + ((at - first + step * i) % size + size) % size)];
        if (can_take_focus(control)) return control;
    }
    return list[static_cast<size_t>(at)];
}

BOOL WINAPI IsDialogMessageA(HWND hDlg, LPMSG lpMsg) { return lpMsg && is_dialog_message(hDlg, *lpMsg, MSGF_DIALOGBOX); }

}  // extern "C"
