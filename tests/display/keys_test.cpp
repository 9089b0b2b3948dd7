#include <gtest/gtest.h>
#include <windows.h>

#include "display/sdl_keys.h"

namespace w32::display {
namespace {

struct KeyCase {
    const char* name;
    SDL_Keycode symbol;
    SDL_Scancode scancode;
    UINT vk;
};

class VirtualKeys : public testing::TestWithParam<KeyCase> {};

TEST_P(VirtualKeys, MapToTheWindowsVirtualKey) {
    const KeyCase& c = GetParam();
    EXPECT_EQ(virtual_key_from_sdl(c.symbol, c.scancode), c.vk) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Table, VirtualKeys, testing::Values(
    KeyCase{"a", SDLK_a, SDL_SCANCODE_A, 'A'},
    KeyCase{"z", SDLK_z, SDL_SCANCODE_Z, 'Z'},
    // A layout that swaps letters (German y and z): the layout's letter wins.
    KeyCase{"z on the y key", SDLK_z, SDL_SCANCODE_Y, 'Z'},
    KeyCase{"0", SDLK_0, SDL_SCANCODE_0, '0'},
    KeyCase{"9", SDLK_9, SDL_SCANCODE_9, '9'},
    KeyCase{"F1", SDLK_F1, SDL_SCANCODE_F1, VK_F1},
    KeyCase{"F4", SDLK_F4, SDL_SCANCODE_F4, VK_F4},
    KeyCase{"F12", SDLK_F12, SDL_SCANCODE_F12, VK_F12},
    KeyCase{"left", SDLK_LEFT, SDL_SCANCODE_LEFT, VK_LEFT},
    KeyCase{"up", SDLK_UP, SDL_SCANCODE_UP, VK_UP},
    KeyCase{"right", SDLK_RIGHT, SDL_SCANCODE_RIGHT, VK_RIGHT},
    KeyCase{"down", SDLK_DOWN, SDL_SCANCODE_DOWN, VK_DOWN},
    KeyCase{"home", SDLK_HOME, SDL_SCANCODE_HOME, VK_HOME},
    KeyCase{"end", SDLK_END, SDL_SCANCODE_END, VK_END},
    KeyCase{"page up", SDLK_PAGEUP, SDL_SCANCODE_PAGEUP, VK_PRIOR},
    KeyCase{"page down", SDLK_PAGEDOWN, SDL_SCANCODE_PAGEDOWN, VK_NEXT},
    KeyCase{"insert", SDLK_INSERT, SDL_SCANCODE_INSERT, VK_INSERT},
    KeyCase{"delete", SDLK_DELETE, SDL_SCANCODE_DELETE, VK_DELETE},
    KeyCase{"tab", SDLK_TAB, SDL_SCANCODE_TAB, VK_TAB},
    KeyCase{"enter", SDLK_RETURN, SDL_SCANCODE_RETURN, VK_RETURN},
    KeyCase{"keypad enter", SDLK_KP_ENTER, SDL_SCANCODE_KP_ENTER, VK_RETURN},
    KeyCase{"escape", SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, VK_ESCAPE},
    KeyCase{"backspace", SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE, VK_BACK},
    KeyCase{"space", SDLK_SPACE, SDL_SCANCODE_SPACE, VK_SPACE},
    KeyCase{"left shift", SDLK_LSHIFT, SDL_SCANCODE_LSHIFT, VK_SHIFT},
    KeyCase{"right shift", SDLK_RSHIFT, SDL_SCANCODE_RSHIFT, VK_SHIFT},
    KeyCase{"left ctrl", SDLK_LCTRL, SDL_SCANCODE_LCTRL, VK_CONTROL},
    KeyCase{"right ctrl", SDLK_RCTRL, SDL_SCANCODE_RCTRL, VK_CONTROL},
    KeyCase{"left alt", SDLK_LALT, SDL_SCANCODE_LALT, VK_MENU},
    KeyCase{"right alt", SDLK_RALT, SDL_SCANCODE_RALT, VK_MENU},
    KeyCase{"keypad 7", SDLK_KP_7, SDL_SCANCODE_KP_7, VK_NUMPAD0 + 7},
    KeyCase{"keypad +", SDLK_KP_PLUS, SDL_SCANCODE_KP_PLUS, VK_ADD},
    KeyCase{";", SDLK_SEMICOLON, SDL_SCANCODE_SEMICOLON, VK_OEM_1},
    KeyCase{"=", SDLK_EQUALS, SDL_SCANCODE_EQUALS, VK_OEM_PLUS},
    KeyCase{",", SDLK_COMMA, SDL_SCANCODE_COMMA, VK_OEM_COMMA},
    KeyCase{"-", SDLK_MINUS, SDL_SCANCODE_MINUS, VK_OEM_MINUS},
    KeyCase{".", SDLK_PERIOD, SDL_SCANCODE_PERIOD, VK_OEM_PERIOD},
    KeyCase{"/", SDLK_SLASH, SDL_SCANCODE_SLASH, VK_OEM_2},
    KeyCase{"`", SDLK_BACKQUOTE, SDL_SCANCODE_GRAVE, VK_OEM_3},
    KeyCase{"[", SDLK_LEFTBRACKET, SDL_SCANCODE_LEFTBRACKET, VK_OEM_4},
    KeyCase{"backslash", SDLK_BACKSLASH, SDL_SCANCODE_BACKSLASH, VK_OEM_5},
    KeyCase{"]", SDLK_RIGHTBRACKET, SDL_SCANCODE_RIGHTBRACKET, VK_OEM_6},
    KeyCase{"'", SDLK_QUOTE, SDL_SCANCODE_APOSTROPHE, VK_OEM_7},
    // Symbols outside the tables fall back on the key's US position.
    KeyCase{"o umlaut on the ; key", 0xF6, SDL_SCANCODE_SEMICOLON, VK_OEM_1},
    KeyCase{"& on the 1 key", SDLK_AMPERSAND, SDL_SCANCODE_1, '1'},
    KeyCase{"cyrillic ef on the a key", 0x0444, SDL_SCANCODE_A, 'A'},
    KeyCase{"a key Windows has no code for", SDLK_AUDIOPLAY, SDL_SCANCODE_AUDIOPLAY, 0},
    KeyCase{"unknown", SDLK_UNKNOWN, SDL_SCANCODE_UNKNOWN, 0}));


}  // namespace
}  // namespace w32::display
