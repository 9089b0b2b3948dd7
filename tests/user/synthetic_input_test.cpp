// Input a program makes up (keybd_event, mouse_event, SendInput) becomes the same messages, in
// the same order, as the same input from the display; the key state can be read and set whole.
#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "message_log.h"

namespace {

HWND main_window;  // active, with the focus, at 100,100

void key(BYTE vk, bool down) { keybd_event(vk, 0, down ? 0 : KEYEVENTF_KEYUP, 0); }

void press(BYTE vk) {
    key(vk, true);
    key(vk, false);
}

// An absolute position on the 1024x768 screen in the 0..65535 units of MOUSEEVENTF_ABSOLUTE.
void click_at(int x, int y) {
    mouse_event(MOUSEEVENTF_ABSOLUTE | MOUSEEVENTF_MOVE | MOUSEEVENTF_LEFTDOWN | MOUSEEVENTF_LEFTUP,
                static_cast<DWORD>((x * 65536 + 1023) / 1024), static_cast<DWORD>((y * 65536 + 767) / 768), 0, 0);
}

struct InputCase {
    const char* name;
    std::function<void()> synthetic;
    std::function<void(w32::testing::Harness&)> from_display;  // the same input from the user
};

void PrintTo(const InputCase& c, std::ostream* os) { *os << c.name; }

class SyntheticInput : public ::testing::TestWithParam<InputCase> {
protected:
    void SetUp() override {
        message_log::start(harness);
        main_window = message_log::create("main", 0, WS_POPUP | WS_VISIBLE, {100, 100, 300, 200});
        harness.run_until_idle();
    }
    std::vector<std::string> log_of(const std::function<void()>& act) {
        message_log::clear(message_log::Paint::left_out);
        act();
        harness.run_until_idle();
        return message_log::lines();
    }
    w32::testing::Harness harness;
};

TEST_P(SyntheticInput, IsTheSameAsTheUsersInput) {
    const InputCase& c = GetParam();
    std::vector<std::string> made_up = log_of(c.synthetic);
    std::vector<std::string> typed = log_of([&] { c.from_display(harness); });
    EXPECT_FALSE(typed.empty());
    EXPECT_EQ(made_up, typed);
}

INSTANTIATE_TEST_SUITE_P(
    Table, SyntheticInput,
    ::testing::Values(
        InputCase{"Letter", [] { press('K'); }, [](w32::testing::Harness& h) { h.type("k"); }},
        InputCase{"Digit", [] { press('7'); }, [](w32::testing::Harness& h) { h.type("7"); }},
        InputCase{"ShiftedLetter",
                  [] {
                      key(VK_SHIFT, true);
                      press('K');
                      key(VK_SHIFT, false);
                  },
                  [](w32::testing::Harness& h) { h.press_with(VK_SHIFT, 'K'); }},
        InputCase{"ControlLetter",
                  [] {
                      key(VK_CONTROL, true);
                      press('C');
                      key(VK_CONTROL, false);
                  },
                  [](w32::testing::Harness& h) { h.press_with(VK_CONTROL, 'C'); }},
        InputCase{"AltLetter",
                  [] {
                      key(VK_MENU, true);
                      press('F');
                      key(VK_MENU, false);
                  },
                  [](w32::testing::Harness& h) { h.press_with(VK_MENU, 'F'); }},
        InputCase{"Return", [] { press(VK_RETURN); }, [](w32::testing::Harness& h) { h.press(VK_RETURN); }},
        InputCase{"Click", [] { click_at(150, 160); }, [](w32::testing::Harness& h) { h.click_at(150, 160); }},
        InputCase{"SendInputKeys",
                  [] {
                      INPUT in[2]{};
                      in[0].type = in[1].type = INPUT_KEYBOARD;
                      in[0].ki.wVk = in[1].ki.wVk = 'Q';
                      in[1].ki.dwFlags = KEYEVENTF_KEYUP;
                      SendInput(2, in, sizeof(INPUT));
                  },
                  [](w32::testing::Harness& h) { h.type("q"); }},
        InputCase{"SendInputClick",
                  [] {
                      INPUT in[2]{};
                      in[0].type = in[1].type = INPUT_MOUSE;
                      in[0].mi.dx = (200 * 65536 + 1023) / 1024;
                      in[0].mi.dy = (150 * 65536 + 767) / 768;
                      in[0].mi.dwFlags = MOUSEEVENTF_ABSOLUTE | MOUSEEVENTF_MOVE | MOUSEEVENTF_LEFTDOWN;
                      in[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
                      SendInput(2, in, sizeof(INPUT));
                  },
                  [](w32::testing::Harness& h) { h.click_at(200, 150); }}),
    [](const ::testing::TestParamInfo<InputCase>& info) { return std::string(info.param.name); });

// What the log holds for a made-up key, spelled out.
TEST_F(SyntheticInput, AShiftedKeyIsDownCharacterUp) {
    std::vector<std::string> lines = log_of([] {
        key(VK_SHIFT, true);
        press('B');
        key(VK_SHIFT, false);
    });
    EXPECT_EQ(lines, (std::vector<std::string>{"main WM_KEYDOWN 0x10", "main WM_KEYDOWN 0x42", "main WM_CHAR 'B'",
                                               "main WM_KEYUP 0x42", "main WM_KEYUP 0x10"}));
}

// A relative move is in pixels from where the pointer is, and stays on the screen.
TEST_F(SyntheticInput, ARelativeMoveStartsFromThePointer) {
    harness.mouse_move_to(150, 150);
    mouse_event(MOUSEEVENTF_MOVE, static_cast<DWORD>(-30), 20, 0, 0);
    harness.run_until_idle();
    POINT at;
    GetCursorPos(&at);
    EXPECT_EQ(at.x, 120);
    EXPECT_EQ(at.y, 170);
    mouse_event(MOUSEEVENTF_MOVE, static_cast<DWORD>(-5000), 5000, 0, 0);
    harness.run_until_idle();
    GetCursorPos(&at);
    EXPECT_EQ(at.x, 0);
    EXPECT_EQ(at.y, 767);
}

TEST_F(SyntheticInput, SendInputRefusesRecordsOfAnotherSize) {
    INPUT in{};
    in.type = INPUT_KEYBOARD;
    in.ki.wVk = 'A';
    message_log::clear();
    EXPECT_EQ(SendInput(1, &in, sizeof(INPUT) - 4), 0u);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
    harness.run_until_idle();
    EXPECT_TRUE(message_log::lines().empty());
}

// The key state set whole is what GetKeyState and the mouse messages' flags then show.
TEST_F(SyntheticInput, TheKeyStateIsReadAndSetWhole) {
    BYTE keys[256];
    ASSERT_TRUE(GetKeyboardState(keys));
    EXPECT_FALSE(keys[VK_SHIFT] & 0x80);
    keys[VK_SHIFT] = 0x80;
    keys[VK_CAPITAL] = 0x01;
    ASSERT_TRUE(SetKeyboardState(keys));
    EXPECT_LT(GetKeyState(VK_SHIFT), 0);
    EXPECT_EQ(GetKeyState(VK_CAPITAL) & 1, 1);
    BYTE again[256];
    ASSERT_TRUE(GetKeyboardState(again));
    EXPECT_EQ(std::vector<BYTE>(again, again + 256), std::vector<BYTE>(keys, keys + 256));
    std::vector<std::string> lines = log_of([] { click_at(150, 160); });
    EXPECT_EQ(lines.at(1), "main WM_LBUTTONDOWN 50,60 MK_LBUTTON MK_SHIFT");
    EXPECT_FALSE(GetKeyboardState(nullptr));
}

}  // namespace
