// Pictures of the controls in their states, checked against their references, with a few pixels
// that must be right whatever the references say.
#include <gtest/gtest.h>

#include <string>

#include "controls_program.h"
#include "picture_check.h"

namespace {

using controls_test::control;
using controls_test::screen_rect;

uint32_t rgb(int index) {
    COLORREF c = GetSysColor(index);
    return static_cast<uint32_t>(GetRValue(c) << 16 | GetGValue(c) << 8 | GetBValue(c));
}

std::string agreement_like_text() {
    std::string text;
    const char* words[] = {"licence", "software", "the", "user", "agrees", "to", "all", "terms", "of", "this"};
    for (int paragraph = 0; paragraph < 12; ++paragraph) {
        for (int w = 0; w < 40; ++w) text += std::string(words[(w * 7 + paragraph) % 10]) + (w < 39 ? " " : "");
        text += "\r\n";
    }
    return text;
}

class Screenshot : public ::testing::Test {
protected:
    void SetUp() override {
        controls_test::program().marker = RECT{296, 16, 416, 96};
        controls_test::start(
            harness,
            {
                {1, "BUTTON", "I &Agree", BS_DEFPUSHBUTTON | BS_CENTER | WS_TABSTOP, {10, 10, 75, 23}},
                {2, "BUTTON", "Cancel", BS_PUSHBUTTON | BS_CENTER | WS_TABSTOP, {95, 10, 75, 23}},
                {3, "BUTTON", "Disabled", BS_PUSHBUTTON | WS_DISABLED, {180, 10, 75, 23}},
                {101, "BUTTON", "Open files with this program", BS_AUTOCHECKBOX | WS_TABSTOP, {10, 42, 240, 16}},
                {10, "STATIC", "To continue you must accept the agreement below, or cancel the installation.",
                 SS_LEFT, {10, 64, 240, 26}},
                {205, "STATIC", "", SS_ETCHEDFRAME | SS_SUNKEN, {290, 10, 132, 92}},
                {214, "STATIC", "", SS_BLACKRECT | SS_SUNKEN, {10, 96, 240, 18}},
                {11, "STATIC", "", SS_ETCHEDFRAME, {10, 122, 240, 2}},
                {207, "EDIT", "Folder name", ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, {10, 130, 240, 21}},
                {208, "EDIT", "C:\\Program Files\\Folder name", ES_AUTOHSCROLL | ES_READONLY | WS_BORDER,
                 {10, 158, 240, 22}},
                {199, "EDIT", "", ES_MULTILINE | ES_AUTOVSCROLL | ES_READONLY | WS_VSCROLL | WS_BORDER | WS_TABSTOP,
                 {270, 120, 260, 200}},
            });
        SetWindowTextA(control(199), agreement_like_text().c_str());
        harness.run_until_idle();
    }
    void check_picture(const char* name) {
        EXPECT_TRUE(picture_test::looks_as_before(harness, name, controls_test::program().main));
    }
    w32::testing::Harness harness;
};

TEST_F(Screenshot, AtRest) {
    check_picture("controls_at_rest");
    RECT def = screen_rect(control(1));
    EXPECT_EQ(harness.pixel(def.left, (def.top + def.bottom) / 2), 0x000000u) << "the default button's black frame";
    RECT normal = screen_rect(control(2));
    EXPECT_EQ(harness.pixel(normal.left, normal.top + 5), rgb(COLOR_3DHILIGHT)) << "a raised push button";
    EXPECT_EQ(harness.pixel(normal.right - 1, normal.top + 5), rgb(COLOR_3DDKSHADOW));
}

TEST_F(Screenshot, FocusedPressedCheckedAndSelected) {
    SendMessageA(control(101), BM_SETCHECK, BST_CHECKED, 0);
    harness.click(control(207));
    harness.press_with(VK_CONTROL, 'A');
    RECT cancel = screen_rect(control(2));
    harness.mouse_down_at((cancel.left + cancel.right) / 2, (cancel.top + cancel.bottom) / 2);
    check_picture("controls_pressed");
    EXPECT_EQ(harness.pixel(cancel.left + 1, cancel.top + 5), rgb(COLOR_3DSHADOW)) << "pressed: flat with a shadow line";
    harness.mouse_up_at((cancel.left + cancel.right) / 2, (cancel.top + cancel.bottom) / 2);
    harness.click(control(199));
    harness.press(VK_NEXT);
    harness.press_with(VK_SHIFT, VK_DOWN);
    harness.press_with(VK_SHIFT, VK_DOWN);
    check_picture("controls_focused");
}

TEST_F(Screenshot, ScrollBarPressedAndCheckBoxFocused) {
    harness.click(control(101));
    HWND text = control(199);
    RECT c;
    GetClientRect(text, &c);
    POINT arrow{c.right + 8, c.bottom - 8}, track{c.right + 8, c.bottom - 40};
    ClientToScreen(text, &arrow);
    ClientToScreen(text, &track);
    harness.mouse_down_at(arrow.x, arrow.y);
    check_picture("scrollbar_arrow_pressed");
    harness.mouse_up_at(arrow.x, arrow.y);
    harness.mouse_down_at(track.x, track.y);
    check_picture("scrollbar_page_pressed");
    EXPECT_EQ(harness.pixel(track.x, track.y), rgb(COLOR_3DDKSHADOW)) << "the pressed part of the track";
    harness.mouse_up_at(track.x, track.y);
}

}  // namespace
