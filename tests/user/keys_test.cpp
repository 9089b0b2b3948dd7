// The characters that control keys make when TranslateMessage sees them.
#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "user/internal.h"

namespace {

// One row of the table: a virtual key with the state of Ctrl and Alt, and the character expected
// of key_character for them.
struct CharacterCase {
    const char* name;
    UINT vk;
    bool ctrl;
    bool alt;
    int character;  // -1: none
};

class ControlCharacters : public testing::TestWithParam<CharacterCase> {};

TEST_P(ControlCharacters, AreTheOnesWindowsTypes) {
    const CharacterCase& c = GetParam();
    auto ch = w32::user::key_character(c.vk, c.ctrl, c.alt);
    // An empty result becomes -1, so one comparison covers both a wrong character and one that
    // should not be there.
    EXPECT_EQ(ch ? int(*ch) : -1, c.character) << c.name;
}

// Ctrl with a letter gives the letter's code less 0x40: 'C' is 0x43, so 0x03. Ctrl also changes
// Enter from 0x0D to 0x0A and Backspace from 0x08 to 0x7F.
INSTANTIATE_TEST_SUITE_P(Table, ControlCharacters, testing::Values(
    CharacterCase{"backspace", VK_BACK, false, false, 0x08},
    CharacterCase{"tab", VK_TAB, false, false, 0x09},
    CharacterCase{"enter", VK_RETURN, false, false, 0x0D},
    CharacterCase{"escape", VK_ESCAPE, false, false, 0x1B},
    CharacterCase{"alt+enter", VK_RETURN, false, true, 0x0D},
    CharacterCase{"letter: text input types it", 'A', false, false, -1},
    CharacterCase{"alt+letter: text input types it", 'A', false, true, -1},
    CharacterCase{"F1", VK_F1, false, false, -1},
    CharacterCase{"shift alone", VK_SHIFT, false, false, -1},
    CharacterCase{"ctrl+a", 'A', true, false, 0x01},
    CharacterCase{"ctrl+c", 'C', true, false, 0x03},
    CharacterCase{"ctrl+v", 'V', true, false, 0x16},
    CharacterCase{"ctrl+z", 'Z', true, false, 0x1A},
    CharacterCase{"ctrl+[", VK_OEM_4, true, false, 0x1B},
    CharacterCase{"ctrl+backslash", VK_OEM_5, true, false, 0x1C},
    CharacterCase{"ctrl+]", VK_OEM_6, true, false, 0x1D},
    CharacterCase{"ctrl+enter", VK_RETURN, true, false, 0x0A},
    CharacterCase{"ctrl+backspace", VK_BACK, true, false, 0x7F},
    CharacterCase{"ctrl+tab", VK_TAB, true, false, -1},
    CharacterCase{"ctrl+1", '1', true, false, -1},
    CharacterCase{"ctrl alone", VK_CONTROL, true, false, -1},
    CharacterCase{"altgr+q (ctrl+alt): text input types it", 'Q', true, true, -1}),
    [](const testing::TestParamInfo<CharacterCase>& info) {
        // GoogleTest takes only letters, digits and underscores in a test name, and each name
        // once. Other characters become an underscore and their decimal code, so "ctrl+[" gives
        // "ctrl_43_91" and stays distinct from "ctrl+]", "ctrl_43_93".
        std::string name;
        for (char c : std::string(info.param.name))
            name += isalnum(static_cast<unsigned char>(c)) ? std::string(1, c) : "_" + std::to_string(int(c));
        return name;
    });

}  // namespace
