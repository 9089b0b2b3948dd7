// SDL keys as Windows virtual keys.
#pragma once
#include <SDL.h>
#include <windef.h>

namespace w32::display {

// The virtual key of a key press: by the layout's key symbol where it is a Latin letter, a digit
// or US punctuation, else by the key's position on a US keyboard. 0 for keys Windows has no
// virtual key for.
UINT virtual_key_from_sdl(SDL_Keycode symbol, SDL_Scancode scancode);

}  // namespace w32::display
