// What the window manager tells each kind of hook, with the records the hooks are given.
#include "user/hooks.h"

#include "user/queue.h"
#include "user/window.h"

namespace w32::user {
namespace {

WPARAM handle_param(HWND hwnd) { return reinterpret_cast<WPARAM>(hwnd); }
LPARAM record_param(const void* record) { return reinterpret_cast<LPARAM>(record); }

int input_code(bool remove) { return remove ? HC_ACTION : HC_NOREMOVE; }

bool minimises_or_maximises(int command) {
    switch (command) {
    case SW_SHOWMINIMIZED:
    case SW_MAXIMIZE:
    case SW_MINIMIZE:
    case SW_SHOWMINNOACTIVE: return true;
    default: return false;
    }
}

// A CBT notice, whose answer does not matter.
void tell_cbt(int code, WPARAM wparam, LPARAM lparam) {
    if (has_hooks(WH_CBT)) call_hooks(WH_CBT, code, wparam, lparam);
}

}  // namespace

bool cbt_refuses(int code, WPARAM wparam, LPARAM lparam) {
    return has_hooks(WH_CBT) && call_hooks(WH_CBT, code, wparam, lparam) != 0;
}

bool cbt_refuses_creation(HWND hwnd, CREATESTRUCTA& cs, HWND& insert_after) {
    CBT_CREATEWNDA info{&cs, insert_after};
    bool refused = cbt_refuses(HCBT_CREATEWND, handle_param(hwnd), record_param(&info));
    insert_after = info.hwndInsertAfter;
    return refused;
}

bool cbt_refuses_activation(HWND hwnd, HWND active, bool by_mouse) {
    CBTACTIVATESTRUCT info{by_mouse, active};
    return cbt_refuses(HCBT_ACTIVATE, handle_param(hwnd), record_param(&info));
}

bool cbt_refuses_show(HWND hwnd, int command) {
    return minimises_or_maximises(command) && cbt_refuses(HCBT_MINMAX, handle_param(hwnd), command);
}

bool cbt_refuses_move(HWND hwnd, RECT rect) { return cbt_refuses(HCBT_MOVESIZE, handle_param(hwnd), record_param(&rect)); }

// Every message here is sent by the program's one thread, which the hooks' wParam says.
LRESULT send_through_hooks(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
    if (!find_window_quiet(hwnd)) return call_window_proc(hwnd, message, wparam, lparam);
    if (has_hooks(WH_CALLWNDPROC)) {
        CWPSTRUCT before{lparam, wparam, message, hwnd};
        call_hooks(WH_CALLWNDPROC, HC_ACTION, TRUE, record_param(&before));
    }
    LRESULT result = call_window_proc(hwnd, message, wparam, lparam);
    if (has_hooks(WH_CALLWNDPROCRET)) {
        CWPRETSTRUCT after{result, lparam, wparam, message, hwnd};
        call_hooks(WH_CALLWNDPROCRET, HC_ACTION, TRUE, record_param(&after));
    }
    return result;
}

void pass_retrieved_message(MSG& msg, bool removed) {
    if (has_hooks(WH_GETMESSAGE)) call_hooks(WH_GETMESSAGE, HC_ACTION, removed ? PM_REMOVE : PM_NOREMOVE, record_param(&msg));
}

bool keyboard_hook_eats(const MSG& key, bool remove) {
    if (!has_hooks(WH_KEYBOARD)) return false;
    if (!call_hooks(WH_KEYBOARD, input_code(remove), key.wParam, key.lParam)) return false;
    tell_cbt(HCBT_KEYSKIPPED, key.wParam, key.lParam);
    return true;
}

bool mouse_hook_eats(const MSG& mouse, LRESULT hit, bool remove) {
    if (!has_hooks(WH_MOUSE)) return false;
    MOUSEHOOKSTRUCT info{mouse.pt, mouse.hwnd, static_cast<UINT>(hit), 0};
    if (!call_hooks(WH_MOUSE, input_code(remove), mouse.message, record_param(&info))) return false;
    tell_cbt(HCBT_CLICKSKIPPED, mouse.message, record_param(&info));
    return true;
}

}  // namespace w32::user

using namespace w32::user;

// The dialog manager, menus and message boxes pass each message of their loops here first.
extern "C" BOOL WINAPI CallMsgFilterA(LPMSG lpMsg, int nCode) {
    return lpMsg && has_hooks(WH_MSGFILTER) && call_hooks(WH_MSGFILTER, nCode, 0, record_param(lpMsg)) != 0;
}
