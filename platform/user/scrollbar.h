// The standard scroll bars of windows with WS_VSCROLL or WS_HSCROLL, in their non-client area.
#pragma once
#include <windows.h>

#include "user/window.h"

namespace w32::user {

// Paints the window's scroll bars into its window DC.
void paint_scrollbars(Window& w, HDC window_dc);
// Runs the mouse tracking of a press on a scroll bar (SB_VERT or SB_HORZ) until the button
// is released, sending WM_VSCROLL/WM_HSCROLL to the window.
void track_scrollbar(HWND hwnd, int bar, POINT screen);

}  // namespace w32::user
