// Menu tracking, one mechanism for the window menu of a window with WS_SYSMENU (its items greyed
// as the window's styles allow, under the caption's icon), for menu bars and their popups, and
// for TrackPopupMenu: classic popups driven by keys and the mouse.
#pragma once
#include <windows.h>

namespace w32::user {

enum class MenuOpening { keyboard, mouse };

// The popup menus' window class, #32768, registered with the platform's other system classes.
void register_menu_class();

// Runs the window's system menu until it closes; the chosen item is posted as WM_SYSCOMMAND.
void track_system_menu(HWND hwnd, MenuOpening how);

// Runs the window's menu bar from bar item `item`: with its popup open, or (open_popup false)
// with the bar highlighted for the keys. The chosen command is posted as WM_COMMAND.
void track_menu_bar(HWND hwnd, int item, MenuOpening how, bool open_popup);
// The bar item shown highlighted while the window's bar is tracked, or -1.
int menu_bar_hot_item(HWND hwnd);
// Runs a popup menu for TrackPopupMenu at a screen point, aligned to it as TPM_ flags say; the
// command chosen, or 0.
UINT track_popup_menu(HMENU menu, POINT at, UINT align, HWND owner, bool notify);

}  // namespace w32::user
