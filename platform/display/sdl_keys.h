// SDL keys as Windows virtual keys, and the characters Windows types for keys that SDL's text
// input leaves out.
#pragma once
#include <SDL.h>
#include <windef.h>

#include <optional>

namespace w32::display {

// The virtual key of a key press: by the layout's key symbol where it is a Latin letter, a digit
// or US punctuation, else by the key's position on a US keyboard. 0 for keys Windows has no
// virtual key for.
UINT virtual_key_from_sdl(SDL_Keycode symbol, SDL_Scancode scancode);

// SDL reports no text for control characters, but Windows sends WM_CHAR for them: Backspace,
// Tab, Enter and Escape, and Ctrl with a letter, [ \ ], Enter or Backspace.
std::optional<unsigned char> control_character(UINT vk, bool ctrl, bool alt);

}  // namespace w32::display
