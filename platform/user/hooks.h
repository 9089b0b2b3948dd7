// Window hooks: the chains SetWindowsHookExA builds, one a kind with the newest hook first, and
// the calls the window manager makes into them around what they watch. Each place that a hook
// watches calls one of these.
#pragma once
#include <windows.h>

namespace w32::user {

// The chains (hooks.cpp).
bool has_hooks(int kind);
// Runs the chain of the kind from its newest hook on; 0 when it has none.
LRESULT call_hooks(int kind, int code, WPARAM wparam, LPARAM lparam);

// What each kind is told (hook_events.cpp).
// WH_CBT: true when a hook refuses what is about to happen.
bool cbt_refuses(int code, WPARAM wparam, LPARAM lparam);
// HCBT_CREATEWND, before the window hears anything; the hook may change the place and size in `cs`
// and the window it goes after in the z-order.
bool cbt_refuses_creation(HWND hwnd, CREATESTRUCTA& cs, HWND& insert_after);
// HCBT_ACTIVATE, before the windows hear of the change.
bool cbt_refuses_activation(HWND hwnd, HWND active, bool by_mouse);
// HCBT_MINMAX for ShowWindow's commands that minimise or maximise.
bool cbt_refuses_show(HWND hwnd, int command);
// HCBT_MOVESIZE, when the user has moved or sized a window to `rect` (screen coordinates).
bool cbt_refuses_move(HWND hwnd, RECT rect);
// A sent message, with WH_CALLWNDPROC before the window procedure and WH_CALLWNDPROCRET after.
LRESULT send_through_hooks(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam);
// WH_GETMESSAGE: the message GetMessageA or PeekMessageA returns, which the hooks may change.
void pass_retrieved_message(MSG& msg, bool removed);
// WH_KEYBOARD and WH_MOUSE, before an input message leaves the queue (or is peeked at): true when
// a hook ate it, which the CBT hooks then hear as skipped.
bool keyboard_hook_eats(const MSG& key, bool remove);
bool mouse_hook_eats(const MSG& mouse, LRESULT hit, bool remove);

}  // namespace w32::user
