// DefDlgProcA: the window procedure of dialogs. The dialog procedure sees each message first;
// what it leaves (returns FALSE for) gets the dialog manager's default processing.
#include "user/dialog.h"

namespace w32::user {
namespace {

// Messages whose result is the dialog procedure's return value itself rather than DWLP_MSGRESULT.
bool returns_directly(UINT message) {
    return message == WM_INITDIALOG || message == WM_COMPAREITEM || message == WM_VKEYTOITEM ||
           message == WM_CHARTOITEM || (message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC);
}

LRESULT erase_background(HWND dialog, HDC dc) {
    auto brush = reinterpret_cast<HBRUSH>(
        SendMessageA(dialog, WM_CTLCOLORDLG, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(dialog)));
    if (!brush) brush = GetSysColorBrush(COLOR_3DFACE);
    RECT r;
    GetClientRect(dialog, &r);
    FillRect(dc, &r, brush);
    return TRUE;
}

bool can_have_focus_back(HWND dialog, HWND control) {
    return control && IsChild(dialog, control) && IsWindowEnabled(control) &&
           (GetWindowLongA(control, GWL_STYLE) & WS_VISIBLE);
}

// The focus given to the dialog goes on to the saved control, else the first tab stop.
void restore_focus(HWND dialog, Dialog& d) {
    if (can_have_focus_back(dialog, d.saved_focus))
        SetFocus(d.saved_focus);
    else
        set_dialog_focus(dialog, first_tab_stop(dialog));
}

// The control that had the focus when the dialog lost the activation gets it back, unless it
// can no longer take it; a dialog that had none gets none.
LRESULT on_activate(HWND dialog, Dialog& d, WPARAM state) {
    if (LOWORD(state) == WA_INACTIVE) {
        HWND focus = GetFocus();
        if (focus && IsChild(dialog, focus)) d.saved_focus = focus;
    } else if (can_have_focus_back(dialog, d.saved_focus)) {
        SetFocus(d.saved_focus);
    }
    return 0;
}

// Closing a dialog is its Cancel command, unless its Cancel button is disabled.
LRESULT on_close(HWND dialog) {
    HWND cancel = GetDlgItem(dialog, IDCANCEL);
    if (cancel && !IsWindowEnabled(cancel)) {
        MessageBeep(0);
        return 0;
    }
    PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), reinterpret_cast<LPARAM>(cancel));
    return 0;
}

// Tab and Shift+Tab come here too; stepping into a radio group lands on its checked button.
LRESULT on_next_control(HWND dialog, WPARAM wparam, LPARAM lparam) {
    HWND target = LOWORD(lparam) ? reinterpret_cast<HWND>(wparam) : next_tab_stop(dialog, wparam != 0);
    if (target && IsChild(dialog, target)) set_dialog_focus(dialog, target);
    return 0;
}

LRESULT on_set_default_id(HWND dialog, Dialog& d, WPARAM id) {
    d.default_id = static_cast<WORD>(id);
    refresh_default_look(dialog);
    return TRUE;
}

LRESULT default_processing(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
    Dialog* d = find_dialog(dialog);
    if (!d) return DefWindowProcA(dialog, message, wparam, lparam);
    switch (message) {
    case WM_ERASEBKGND: return erase_background(dialog, reinterpret_cast<HDC>(wparam));
    case WM_ACTIVATE: return on_activate(dialog, *d, wparam);
    case WM_SETFOCUS: restore_focus(dialog, *d); return 0;
    case WM_CLOSE: return on_close(dialog);
    case WM_NEXTDLGCTL: return on_next_control(dialog, wparam, lparam);
    case DM_GETDEFID: return d->default_id ? MAKELONG(d->default_id, DC_HASDEFID) : 0;
    case DM_SETDEFID: return on_set_default_id(dialog, *d, wparam);
    case WM_GETFONT: return reinterpret_cast<LRESULT>(d->font);
    default: return DefWindowProcA(dialog, message, wparam, lparam);
    }
}

}  // namespace
}  // namespace w32::user

using namespace w32::user;

extern "C" LRESULT WINAPI DefDlgProcA(HWND hDlg, UINT Msg, WPARAM wParam, LPARAM lParam) {
    if (Msg == WM_NCCREATE) start_dialog_record(hDlg);
    auto proc = reinterpret_cast<DLGPROC>(GetWindowLongPtrA(hDlg, DWLP_DLGPROC));
    INT_PTR handled = FALSE;
    if (proc) {
        SetWindowLongPtrA(hDlg, DWLP_MSGRESULT, 0);
        handled = proc(hDlg, Msg, wParam, lParam);
    }
    LRESULT result;
    if (!IsWindow(hDlg))
        result = handled;
    else if (handled)
        result = returns_directly(Msg) ? handled : GetWindowLongPtrA(hDlg, DWLP_MSGRESULT);
    else
        result = default_processing(hDlg, Msg, wParam, lParam);
    if (Msg == WM_NCDESTROY) forget_dialog(hDlg);
    return result;
}
