// The agreement dialog, driven by the mouse and the keyboard as a user would.
#include <gtest/gtest.h>

#include <string>

#include "program.h"
#include "setup.h"
#include "picture_check.h"
#include "setup_resources.h"

namespace {

using setup_test::message_box;

const char* const kAgreement = "Quenvale - Agreement";
const char* const kQuestion = "Are you sure you want to cancel the setup?";

class AgreeTest : public ::testing::Test {
protected:
    void SetUp() override {
        harness.start_winmain(WinMain, setup_resources());
        harness.advance(100);
        dialog = harness.window(kAgreement);
        ASSERT_NE(dialog, nullptr);
    }

    HWND question() const { return message_box(harness, "Question", kQuestion); }
    HWND button(int id) const { return harness.control(dialog, id); }

    w32::testing::Harness harness;
    HWND dialog = nullptr;
};

TEST_F(AgreeTest, OpensOverTheBackdropWithTheFocusOnIAgree) {
    EXPECT_EQ(harness.focus(), button(IDOK));
    EXPECT_EQ(harness.text(button(IDOK)), "I Agree");
    EXPECT_EQ(harness.text(button(IDCANCEL)), "Cancel");
    EXPECT_EQ(GetWindow(dialog, GW_OWNER), hwndMain);
    EXPECT_FALSE(IsWindowEnabled(hwndMain));
    EXPECT_EQ(harness.active(), dialog);
    // The dialog's caption is the active one; the backdrop's turns grey.
    RECT r;
    GetWindowRect(dialog, &r);
    EXPECT_EQ(harness.pixel((r.left + r.right) / 2, r.top + 10), 0x000080u);
    EXPECT_EQ(harness.pixel(600, 10), 0x808080u);
    EXPECT_TRUE(picture_test::looks_as_before(harness, "agreement"));
}

TEST_F(AgreeTest, TheWholeAgreementIsInAReadOnlyTextBox) {
    char expected[5000];
    int length = LoadString(hInst, IDS_AGREEMENT, expected, sizeof expected);
    ASSERT_GT(length, 4000);
    HWND edit = harness.control(dialog, IDC_AGREEMENT);
    EXPECT_EQ(harness.text(edit), std::string(expected, length));
    EXPECT_TRUE(GetWindowLong(edit, GWL_STYLE) & ES_READONLY);

    harness.click(edit);
    harness.type("xyz");
    harness.press(VK_DELETE);
    EXPECT_EQ(harness.text(edit), std::string(expected, length));
}

TEST_F(AgreeTest, TabReachesTheTextBoxWhichScrolls) {
    HWND edit = harness.control(dialog, IDC_AGREEMENT);
    harness.press(VK_TAB);
    EXPECT_EQ(harness.focus(), button(IDCANCEL));
    harness.press(VK_TAB);
    EXPECT_EQ(harness.focus(), edit);
    EXPECT_EQ(SendMessage(edit, EM_GETFIRSTVISIBLELINE, 0, 0), 0);
    harness.press(VK_NEXT);
    EXPECT_GT(SendMessage(edit, EM_GETFIRSTVISIBLELINE, 0, 0), 0);
    harness.press(VK_TAB);
    EXPECT_EQ(harness.focus(), button(IDOK));
}

TEST_F(AgreeTest, IAgreeEndsTheDialogAndStartsTheDirectoryStep) {
    harness.click(button(IDOK));
    EXPECT_EQ(harness.window(kAgreement), nullptr);
    EXPECT_TRUE(IsWindowEnabled(hwndMain));
    harness.advance(100);
    EXPECT_NE(harness.window("Quenvale - Setup directory"), nullptr);
}

TEST_F(AgreeTest, EnterPressesIAgree) {
    harness.press(VK_RETURN);
    EXPECT_EQ(harness.window(kAgreement), nullptr);
}

TEST_F(AgreeTest, CancelAnsweredNoLeavesTheDialogOpenWithNoTimer) {
    harness.click(button(IDCANCEL));
    ASSERT_NE(question(), nullptr);
    harness.click(harness.control(question(), IDNO));
    EXPECT_EQ(question(), nullptr);
    harness.advance(2000);
    EXPECT_EQ(harness.visible_top_level().size(), 2u);  // the backdrop and the agreement, nothing more
    EXPECT_NE(harness.window(kAgreement), nullptr);

    harness.click(button(IDCANCEL));
    ASSERT_NE(question(), nullptr);
    harness.type("n");  // N answers No
    harness.click(button(IDOK));
    harness.advance(100);
    EXPECT_NE(harness.window("Quenvale - Setup directory"), nullptr);
}

TEST_F(AgreeTest, EscapeAsksAndYesEndsTheRunThroughTheCancellationStep) {
    harness.press(VK_ESCAPE);
    ASSERT_NE(question(), nullptr);
    harness.press(VK_RETURN);  // Yes is the default button
    EXPECT_EQ(harness.window(kAgreement), nullptr);
    harness.advance(100);
    ASSERT_NE(message_box(harness, "Setup canceled", "Program will exit"), nullptr);
    harness.press(VK_RETURN);
    ASSERT_TRUE(harness.finished());
    EXPECT_EQ(harness.exit_code(), 0);
}

TEST_F(AgreeTest, TheCaptionDragsTheDialogAndTheBackdropRepaintsBehindIt) {
    RECT before;
    GetWindowRect(dialog, &before);
    int x = before.left + 60, y = before.top + 10;
    harness.mouse_down_at(x, y);
    harness.mouse_move_to(x - 200, y - 100);
    harness.mouse_up_at(x - 200, y - 100);
    RECT after;
    GetWindowRect(dialog, &after);
    EXPECT_EQ(after.left, before.left - 200);
    EXPECT_EQ(after.top, before.top - 100);
    // Where the dialog's lower right corner was, the ramp shows again.
    uint32_t uncovered = harness.pixel(before.right - 5, before.bottom - 5);
    EXPECT_EQ(uncovered & 0xFFFF00, 0u);
    EXPECT_GT(uncovered & 0xFF, 0u);
}

TEST_F(AgreeTest, AltF4ActsAsCancel) {
    harness.press_with(VK_MENU, VK_F4);
    EXPECT_NE(question(), nullptr);
    EXPECT_FALSE(harness.finished());
}

}  // namespace
