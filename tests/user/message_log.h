// A recorder of the messages that windows hear, in the order they hear them, as lines such as
// "main WM_SIZE 200x100", so that a test compares a whole sequence with the one Windows sends.
#pragma once
#include <windows.h>

#include <string>
#include <vector>

#include "testing/harness.h"

namespace message_log {

enum class Paint { recorded, left_out };

// Forgets every window's name: window handles start again with each harness.
void begin();

// Starts an empty log; with Paint::left_out, WM_NCPAINT, WM_ERASEBKGND and WM_PAINT are not
// written down.
void clear(Paint paint = Paint::recorded);
const std::vector<std::string>& lines();
// Writes a line of the test's own, such as where a call returned.
void mark(const std::string& line);

// For lines of the test's own: the name a window is logged under ("none" for a null handle, "?"
// for a window not logged), and the name of a message the log writes down (null for the rest).
std::string window_name(HWND hwnd);
const char* message_name(UINT message);

// The name under which the window that the next CreateWindowExA makes is logged, from the
// first message it hears on.
void name_next(const char* name);
// Names a window of another class, such as a control, as the lines that mention it call it.
void name(HWND hwnd, const char* name);

// The name under which a menu handle is logged in the menu messages.
void name_menu(HMENU menu, const char* name);

// Starts a program that only runs its message loop, with the class "Logged" whose windows log
// what they hear and leave the rest to DefWindowProcA.
void start(w32::testing::Harness& harness);
// Makes a window of that class, logged under `name` (also its title); `place` holds its left,
// top, width and height.
HWND create(const char* name, DWORD ex_style, DWORD style, RECT place, HWND parent = nullptr);

}  // namespace message_log
