// The viewer, a C program with a menu bar from a MENU resource named by its class and a window
// scroll bar: the bar sits between the caption and the client area, its popups open by mouse,
// Alt and a mnemonic, Alt alone and the arrows, their items check, grey and choose, and the
// scroll bar and the accelerator move the view.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "picture_check.h"
#include "program_resources.h"
#include "testing/harness.h"

namespace {

constexpr UINT wide = 40010, narrow = 40011, to_top = 40012;

class Viewer : public ::testing::Test {
protected:
    void SetUp() override {
        harness.start_winmain(WinMain, program_resources());
        window = harness.window("Viewer");
        ASSERT_NE(window, nullptr);
    }
    HWND popup() const { return harness.window_of_class("#32768"); }
    HMENU view_menu() const { return GetSubMenu(GetMenu(window), 1); }
    bool checked(UINT id) const { return (GetMenuState(view_menu(), id, MF_BYCOMMAND) & MF_CHECKED) != 0; }
    // A point of the menu bar, x pixels from its left end, in its middle.
    POINT on_bar(int x) const {
        POINT origin{0, 0};
        ClientToScreen(window, &origin);
        return POINT{origin.x + x, origin.y - GetSystemMetrics(SM_CYMENU) / 2};
    }

    w32::testing::Harness harness;
    HWND window = nullptr;
};

TEST_F(Viewer, TheMenuBarLiesBetweenCaptionAndClientArea) {
    HMENU bar = GetMenu(window);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(GetMenuItemCount(bar), 3);
    char text[16];
    EXPECT_EQ(GetMenuStringA(bar, 1, text, sizeof text, MF_BYPOSITION), 5);
    EXPECT_STREQ(text, "&View");
    RECT wr;
    GetWindowRect(window, &wr);
    POINT origin{0, 0};
    ClientToScreen(window, &origin);
    int frame = origin.x - wr.left;
    EXPECT_EQ(origin.y - wr.top, frame + GetSystemMetrics(SM_CYCAPTION) + GetSystemMetrics(SM_CYMENU));
    POINT bar_point = on_bar(10);
    EXPECT_EQ(SendMessageA(window, WM_NCHITTEST, 0, MAKELPARAM(bar_point.x, bar_point.y)), HTMENU);
    EXPECT_TRUE(picture_test::looks_as_before(harness, "viewer", window));
}

TEST_F(Viewer, AltAndAMnemonicOpenAPopupWhoseItemsCheck) {
    EXPECT_TRUE(checked(wide));
    harness.press_with(VK_MENU, 'V');
    ASSERT_NE(popup(), nullptr);
    EXPECT_TRUE(picture_test::looks_as_before(harness, "viewer_view_menu"));
    harness.press(VK_DOWN);  // the first item is highlighted as the popup opens; down to Narrow
    harness.press(VK_RETURN);
    EXPECT_EQ(popup(), nullptr);
    harness.press_with(VK_MENU, 'V');
    EXPECT_TRUE(checked(narrow));
    EXPECT_FALSE(checked(wide));
    harness.press(VK_ESCAPE);  // back to the bar
    harness.press(VK_ESCAPE);  // out of the menu
    EXPECT_EQ(popup(), nullptr);
    harness.type("x");  // the keys reach the window again: no menu takes them
    EXPECT_EQ(popup(), nullptr);
}

TEST_F(Viewer, AltAloneHighlightsTheBarForTheArrows) {
    harness.press(VK_MENU);
    EXPECT_EQ(popup(), nullptr);  // only the bar is highlighted
    harness.press(VK_RIGHT);
    harness.press(VK_DOWN);
    ASSERT_NE(popup(), nullptr);
    EXPECT_EQ(GetMenuItemID(view_menu(), 0), wide);
    harness.press(VK_RIGHT);  // on to the Help menu
    harness.press(VK_RETURN);
    HWND about = harness.window("About Viewer");
    ASSERT_NE(about, nullptr);
    harness.press(VK_RETURN);
    EXPECT_EQ(harness.window("About Viewer"), nullptr);
    EXPECT_FALSE(harness.finished());
}

TEST_F(Viewer, AClickOnTheBarOpensTheMenuAndAClickOnAnItemChoosesIt) {
    POINT file = on_bar(12);
    harness.click_at(file.x, file.y);
    HWND menu = popup();
    ASSERT_NE(menu, nullptr);
    RECT r;
    GetWindowRect(menu, &r);
    EXPECT_LE(std::abs(r.left - (file.x - 12)), 1);
    harness.click_at(r.left + 20, r.top + 10);
    EXPECT_TRUE(harness.finished());
    EXPECT_EQ(harness.exit_code(), 0);
}

// The greyed item does nothing until the view has moved; then it and its accelerator go back.
TEST_F(Viewer, TheScrollBarMovesTheViewAndTheGreyedItemWakes) {
    EXPECT_EQ(GetScrollPos(window, SB_VERT), 0);
    harness.press_with(VK_MENU, 'V');
    EXPECT_NE(GetMenuState(view_menu(), to_top, MF_BYCOMMAND) & MF_GRAYED, 0u);
    harness.press(VK_UP);  // round to the last item, greyed: Enter leaves the menu open
    harness.press(VK_RETURN);
    EXPECT_NE(popup(), nullptr);
    harness.press(VK_ESCAPE);
    harness.press(VK_ESCAPE);
    harness.press(VK_NEXT);
    int page = GetScrollPos(window, SB_VERT);
    EXPECT_GT(page, 0);
    harness.press_with(VK_CONTROL, VK_HOME);
    EXPECT_EQ(GetScrollPos(window, SB_VERT), 0);
    harness.press(VK_NEXT);
    harness.press_with(VK_MENU, 'V');
    EXPECT_EQ(GetMenuState(view_menu(), to_top, MF_BYCOMMAND) & MF_GRAYED, 0u);
    harness.press(VK_UP);
    harness.press(VK_RETURN);
    EXPECT_EQ(GetScrollPos(window, SB_VERT), 0);
}

}  // namespace
