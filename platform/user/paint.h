// Visible regions, invalidation and the device contexts of windows.
#pragma once
#include <windows.h>

#include "gdi/region.h"
#include "user/window.h"

namespace w32::user {

enum class Area { client, window };

// The part of the screen where the window (its client area, or all of it) can be seen now.
Region visible_region(const Window& w, Area area);
// Invalidates what the region (screen coordinates) shows of every window, and repaints the
// desktop where no window is. Used when windows move, appear or go away.
void expose(const Region& screen_region);
// Adds a screen region to a window's update region (and its children's unless it clips them).
void invalidate_window(Window& w, const Region& screen_region, bool erase, bool frame);

}  // namespace w32::user
