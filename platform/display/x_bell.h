// The X server's bell, for a beep without a sound device.
#pragma once
#include <SDL.h>

namespace w32::display {

// Rings the bell of the X display that shows `window`; nothing on other displays.
void ring_x_bell(SDL_Window* window);

}  // namespace w32::display
