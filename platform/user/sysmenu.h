// The window menu of a window with WS_SYSMENU: its items greyed as the window's styles allow,
// drawn as a classic popup under the caption's icon and driven by keys and the mouse.
#pragma once
#include <windows.h>

namespace w32::user {

enum class MenuOpening { keyboard, mouse };

// The popup menus' window class, #32768, registered with the platform's other system classes.
void register_menu_class();

// Runs the window's system menu until it closes; the chosen item is posted as WM_SYSCOMMAND.
void track_system_menu(HWND hwnd, MenuOpening how);

}  // namespace w32::user
