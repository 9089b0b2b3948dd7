// Push buttons and check boxes driven through the real input path.
#include <gtest/gtest.h>

#include "controls_program.h"

namespace {

using controls_test::codes_from;
using controls_test::control;
using controls_test::program;
using controls_test::screen_rect;

constexpr int kPush = 1, kDefault = 2, kCheck = 101, kDisabled = 3, kOther = 4;

class ButtonTest : public ::testing::Test {
protected:
    void SetUp() override {
        controls_test::start(harness, {
                                          {kPush, "BUTTON", "&Push", BS_PUSHBUTTON | BS_CENTER | WS_TABSTOP, {10, 10, 75, 23}},
                                          {kDefault, "BUTTON", "Default", BS_DEFPUSHBUTTON | WS_TABSTOP, {100, 10, 75, 23}},
                                          {kCheck, "BUTTON", "Check me", BS_AUTOCHECKBOX | WS_TABSTOP, {10, 45, 150, 16}},
                                          {kDisabled, "BUTTON", "Off", BS_PUSHBUTTON | WS_DISABLED, {190, 10, 75, 23}},
                                          {kOther, "BUTTON", "Other", BS_PUSHBUTTON, {280, 10, 75, 23}},
                                      });
    }
    POINT centre(int id) {
        RECT r = screen_rect(control(id));
        return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    }
    POINT outside(int id) {
        RECT r = screen_rect(control(id));
        return POINT{r.left + 10, r.bottom + 30};
    }
    void input_space(bool down) {
        harness.hold(VK_SPACE, down);
    }
    w32::testing::Harness harness;
};

TEST_F(ButtonTest, AClickSendsOneBnClickedWithTheButtonsHandleOnRelease) {
    POINT c = centre(kPush);
    harness.mouse_down_at(c.x, c.y);
    EXPECT_TRUE(codes_from(kPush).empty());
    EXPECT_TRUE(SendMessageA(control(kPush), BM_GETSTATE, 0, 0) & BST_PUSHED);
    EXPECT_EQ(GetCapture(), control(kPush));
    EXPECT_EQ(GetFocus(), control(kPush));
    harness.mouse_up_at(c.x, c.y);
    ASSERT_EQ(program().commands.size(), 1u);
    EXPECT_EQ(program().commands[0], (controls_test::Command{kPush, BN_CLICKED, control(kPush)}));
    EXPECT_FALSE(SendMessageA(control(kPush), BM_GETSTATE, 0, 0) & BST_PUSHED);
    EXPECT_EQ(GetCapture(), nullptr);
}

// Each path: where the press happens, where the pointer goes, where it is released.
TEST_F(ButtonTest, OnlyAReleaseInsideAfterAPressInsideClicks) {
    struct Case {
        const char* name;
        bool press_inside;
        bool wander_out;
        bool release_inside;
        size_t clicks;
    } cases[] = {
        {"inside", true, false, true, 1},
        {"released outside", true, false, false, 0},
        {"out and back in", true, true, true, 1},
        {"pressed outside", false, false, true, 0},
    };
    for (const Case& c : cases) {
        program().commands.clear();
        POINT in = centre(kPush), out = outside(kPush);
        POINT press = c.press_inside ? in : out;
        harness.mouse_down_at(press.x, press.y);
        if (c.wander_out) {
            harness.mouse_move_to(out.x, out.y);
            EXPECT_FALSE(SendMessageA(control(kPush), BM_GETSTATE, 0, 0) & BST_PUSHED) << c.name;
            harness.mouse_move_to(in.x, in.y);
            EXPECT_TRUE(SendMessageA(control(kPush), BM_GETSTATE, 0, 0) & BST_PUSHED) << c.name;
        }
        POINT release = c.release_inside ? in : out;
        harness.mouse_move_to(release.x, release.y);
        harness.mouse_up_at(release.x, release.y);
        EXPECT_EQ(codes_from(kPush).size(), c.clicks) << c.name;
        EXPECT_FALSE(SendMessageA(control(kPush), BM_GETSTATE, 0, 0) & BST_PUSHED) << c.name;
    }
}

TEST_F(ButtonTest, SpaceOnTheFocusedButtonClicksOnRelease) {
    SetFocus(control(kPush));
    input_space(true);
    EXPECT_TRUE(SendMessageA(control(kPush), BM_GETSTATE, 0, 0) & BST_PUSHED);
    EXPECT_TRUE(codes_from(kPush).empty());
    input_space(false);
    EXPECT_EQ(codes_from(kPush), std::vector<int>{BN_CLICKED});
    EXPECT_FALSE(SendMessageA(control(kPush), BM_GETSTATE, 0, 0) & BST_PUSHED);
}

TEST_F(ButtonTest, BmClickClicksAnEnabledButtonOnly) {
    SendMessageA(control(kPush), BM_CLICK, 0, 0);
    SendMessageA(control(kDisabled), BM_CLICK, 0, 0);
    EXPECT_EQ(codes_from(kPush), std::vector<int>{BN_CLICKED});
    EXPECT_TRUE(codes_from(kDisabled).empty());
}

TEST_F(ButtonTest, ADisabledButtonIgnoresTheMouse) {
    harness.click(control(kDisabled));
    EXPECT_TRUE(codes_from(kDisabled).empty());
    EXPECT_NE(GetFocus(), control(kDisabled));
}

TEST_F(ButtonTest, TheCheckBoxTogglesOnClickAndSpaceAndReportsEachClick) {
    HWND box = control(kCheck);
    EXPECT_EQ(SendMessageA(box, BM_GETCHECK, 0, 0), BST_UNCHECKED);
    harness.click(box);
    EXPECT_EQ(SendMessageA(box, BM_GETCHECK, 0, 0), BST_CHECKED);
    harness.click(box);
    EXPECT_EQ(SendMessageA(box, BM_GETCHECK, 0, 0), BST_UNCHECKED);
    ASSERT_EQ(GetFocus(), box);
    harness.press(VK_SPACE);
    EXPECT_EQ(SendMessageA(box, BM_GETCHECK, 0, 0), BST_CHECKED);
    EXPECT_EQ(codes_from(kCheck), (std::vector<int>{BN_CLICKED, BN_CLICKED, BN_CLICKED}));
}

TEST_F(ButtonTest, BmSetCheckSetsTheCheckBoxButNotAPushButton) {
    SendMessageA(control(kCheck), BM_SETCHECK, BST_CHECKED, 0);
    SendMessageA(control(kPush), BM_SETCHECK, BST_CHECKED, 0);
    EXPECT_EQ(SendMessageA(control(kCheck), BM_GETCHECK, 0, 0), BST_CHECKED);
    EXPECT_EQ(SendMessageA(control(kPush), BM_GETCHECK, 0, 0), BST_UNCHECKED);
    EXPECT_TRUE(codes_from(kCheck).empty()) << "setting the check is not a click";
}

TEST_F(ButtonTest, DialogCodesTellPushButtonsDefaultButtonsAndCheckBoxesApart) {
    struct {
        int id;
        LRESULT code;
    } cases[] = {{kPush, DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON},
                 {kDefault, DLGC_BUTTON | DLGC_DEFPUSHBUTTON},
                 {kCheck, DLGC_BUTTON}};
    for (auto c : cases) EXPECT_EQ(SendMessageA(control(c.id), WM_GETDLGCODE, 0, 0), c.code) << c.id;
}

TEST_F(ButtonTest, BmSetStyleSwitchesTheDefaultLookAndKeepsTheAlignment) {
    HWND push = control(kPush);
    SendMessageA(push, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
    EXPECT_EQ(SendMessageA(push, WM_GETDLGCODE, 0, 0), DLGC_BUTTON | DLGC_DEFPUSHBUTTON);
    EXPECT_EQ(GetWindowLongA(push, GWL_STYLE) & BS_CENTER, BS_CENTER);
    SendMessageA(push, BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
    EXPECT_EQ(SendMessageA(push, WM_GETDLGCODE, 0, 0), DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON);
}

TEST_F(ButtonTest, FocusShowsInTheButtonState) {
    harness.click(control(kPush));
    EXPECT_TRUE(SendMessageA(control(kPush), BM_GETSTATE, 0, 0) & BST_FOCUS);
    harness.click(control(kOther));
    EXPECT_FALSE(SendMessageA(control(kPush), BM_GETSTATE, 0, 0) & BST_FOCUS);
}

TEST_F(ButtonTest, WmSetFontIsKept) {
    EXPECT_EQ(reinterpret_cast<HFONT>(SendMessageA(control(kPush), WM_GETFONT, 0, 0)), program().font);
}

}  // namespace
