// Scroll bars: the standard bars of windows with WS_VSCROLL or WS_HSCROLL, in their non-client
// area, and what the scroll bar control (controls/) is made of. One implementation serves both.
#pragma once
#include <windows.h>

#include "user/window.h"

namespace w32::user {

// Paints the window's scroll bars into its window DC.
void paint_scrollbars(Window& w, HDC window_dc);
// Runs the mouse tracking of a press on a scroll bar (SB_VERT, SB_HORZ or a control's SB_CTL)
// until the button is released, sending WM_VSCROLL/WM_HSCROLL.
void track_scrollbar(HWND hwnd, int bar, POINT screen);

// Makes the window a scroll bar control's: it gets an SB_CTL bar, with the empty range a
// control starts with.
void attach_control_bar(HWND hwnd);
// Paints a control's bar over its client area; a null track brush gives the classic track.
void paint_control_bar(HWND hwnd, HDC dc, HBRUSH track);
// Where a control's thumb lies in its client area; empty while it has none.
RECT control_thumb_rect(HWND hwnd);
// A key on a bar with the focus: its request, then SB_ENDSCROLL. False for a key that is not
// a scroll bar's.
bool scroll_by_key(HWND hwnd, int bar, UINT vk);

}  // namespace w32::user
