// The host window shows the caption and icon of the desktop's main window: the lowest
// top-level window that no other window owns.
#pragma once
#include <windows.h>

namespace w32::user {

void update_host_title();
// The window whose caption the host shows, or null.
HWND main_window();

}  // namespace w32::user
