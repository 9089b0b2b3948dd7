// Host input, in screen coordinates, as the window manager receives it. The display host (through
// the input sink) and the test harness feed the same calls; the window manager turns them into
// queued messages (hit-testing, capture, focus, double clicks, Alt as WM_SYS* keys).
#pragma once
#include <windef.h>

#include "display/input_sink.h"

namespace w32::input {

using Button = display::Button;

void mouse_move(int x, int y);
void mouse_button(Button button, bool down, int x, int y);
void mouse_wheel(int delta, int x, int y);  // delta in WHEEL_DELTA units, positive away from the user
// A key by its virtual-key code. Modifier keys (VK_SHIFT, VK_CONTROL, VK_MENU) come as keys too.
void key(UINT vk, bool down);
// A typed character in Windows-1252 (text input); becomes WM_CHAR for the focus window.
void character(unsigned char ch);
// The host window's close button: acts as Alt+F4 on the active window.
void close_requested();

// These calls as the display's input sink.
display::InputSink& window_manager_sink();

}  // namespace w32::input
