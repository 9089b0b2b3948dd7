// The sizes a window may take: WM_GETMINMAXINFO and the limits it answers.
#pragma once
#include <windows.h>

#include "user/window.h"

namespace w32::user {

// Windows asks only overlapped windows and those with a sizing border for their limits.
bool asks_size_limits(DWORD style);
// Fills in the default limits for the window, lets it change them (WM_GETMINMAXINFO) and
// brings the size within the tracking limits.
void limit_size(HWND hwnd, int& cx, int& cy);

}  // namespace w32::user
