// What the window manager's parts ask of each other.
#pragma once
#include <windows.h>

#include <optional>

namespace w32::user {

// input.cpp: the next host input event as a message for its target, or false.
bool take_input_message(MSG& msg, HWND filter, UINT first, UINT last, bool remove);
// TranslateMessage's part: the characters that control keys make (host text input leaves them
// out): Backspace, Tab, Enter and Escape, and Ctrl with a letter, [ \ ], Enter or Backspace.
bool translate_key(const MSG& msg);
std::optional<unsigned char> key_character(UINT vk, bool ctrl, bool alt);

// paint.cpp: WM_PAINT for the next window that needs it; frame-only updates are painted here.
bool take_paint_message(MSG& msg, HWND filter);
// Presents what was drawn on the screen since the last call.
void present_screen();

// focus.cpp: SetActiveWindow's work, told whether a click asks for it; nullopt when a CBT hook
// refused the activation.
std::optional<HWND> activate(HWND hwnd, bool by_mouse);
// Keeps focus and activation sane when a window goes away or is hidden.
void forget_focus_within(HWND hwnd);
void activate_next_after(HWND hwnd);

// position.cpp: the client area's size and place, as WM_SIZE and WM_MOVE tell them.
void send_client_size(HWND hwnd);
void send_client_move(HWND hwnd);
// The client area of a window being created, asked of it with WM_NCCALCSIZE (wParam FALSE).
void calculate_first_client(HWND hwnd);

// caret.cpp
void caret_tick();
void caret_forget(HWND hwnd);

}  // namespace w32::user
