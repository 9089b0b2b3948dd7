// Visible regions, invalidation and the device contexts of windows.
#pragma once
#include <windows.h>

#include "gdi/region.h"
#include "user/window.h"

namespace w32::user {

enum class Area { client, window };

// The children that an invalidation or an erase reaches besides the window: by default those
// of windows that do not clip them (and so on down), or all, or none.
enum class Children { unclipped, all, none };

// The part of the screen where the window (its client area, or all of it) can be seen now.
Region visible_region(const Window& w, Area area);
// What the window manager does where windows move, appear or go away: invalidates what the
// region (screen coordinates) shows of every window and erases it at once, and repaints the
// desktop where no window is.
void expose(const Region& screen_region);
// Adds a screen region to a window's update region and to its children's.
void invalidate_window(Window& w, const Region& screen_region, bool erase, bool frame,
                       Children children = Children::unclipped);
// Sends the WM_NCPAINT and WM_ERASEBKGND that the window and its children still wait for,
// leaving only WM_PAINT to come.
void erase_now(HWND hwnd, Children children);

}  // namespace w32::user
