// What the test programs' entry points share: a class for their own windows and the plain
// message loop of a WinMain.
#pragma once
#include <windows.h>

namespace w32::testing {

// A null background leaves erasing to the window procedure.
void register_window_class(HINSTANCE instance, const char* name, WNDPROC proc, HBRUSH background = nullptr);

// Gets, translates and dispatches until WM_QUIT, and returns the exit code it carries.
int run_message_loop();

}  // namespace w32::testing
