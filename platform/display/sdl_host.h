// The SDL2 host: one window that is the virtual screen, drawn through SDL's window surface
// (never GL, which would cost a large share of start-up time and memory).
#pragma once
#include <memory>
#include <optional>

#include "display/host.h"
#include "display/scale.h"
#include "display/screen_size.h"

namespace w32::display {

// Without a requested size the window covers the user's display, borderless, and the screen is
// the display's size over the scale; with one it is a normal window of that size times the scale.
// Gives the screen size in virtual pixels in width and height. Prints the reason and returns null
// when SDL cannot open a window.
std::unique_ptr<Host> make_sdl_host(std::optional<ScreenSize> requested, ScaleRequest scale, int& width, int& height);

}  // namespace w32::display
