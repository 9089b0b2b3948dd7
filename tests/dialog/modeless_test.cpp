// EndDialog on a modeless dialog: the dialog is hidden and the activation goes back to its
// owner, but the window stays, to be shown again.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dialog_support.h"
#include "resource.h"

namespace {

using namespace dialog_test;

std::string describe(HWND hwnd, UINT message, WPARAM wparam) {
    std::string who = hwnd == script.dialog ? "dialog " : "owner ";
    switch (message) {
    case WM_SHOWWINDOW: return who + (wparam ? "shown" : "hidden");
    case WM_ACTIVATE: return who + (LOWORD(wparam) == WA_INACTIVE ? "deactivated" : "activated");
    case WM_DESTROY: return who + "destroyed";
    default: return "";
    }
}

class ModelessEnd : public testing::Test {
protected:
    void SetUp() override {
        script = {};
        script.watch = [this](HWND hwnd, UINT message, WPARAM wparam) {
            if (std::string line = describe(hwnd, message, wparam); recording && !line.empty()) events.push_back(line);
        };
        script.on_command = [this](HWND dialog, int id) {
            recording = true;
            EndDialog(dialog, id);
        };
        run_over_owner(harness, run_modeless);
        ASSERT_NE(script.dialog, nullptr);
        ASSERT_EQ(harness.active(), script.dialog);
    }

    w32::testing::Harness harness;
    bool recording = false;
    std::vector<std::string> events;
};

TEST_F(ModelessEnd, HidesTheDialogAndHandsTheActivationBack) {
    harness.press(VK_ESCAPE);
    EXPECT_EQ(script.commands, std::vector<int>{IDCANCEL});
    EXPECT_EQ(events, (std::vector<std::string>{"dialog hidden", "dialog deactivated", "owner activated"}));
    EXPECT_TRUE(IsWindow(script.dialog));
    EXPECT_FALSE(IsWindowVisible(script.dialog));
    EXPECT_EQ(harness.active(), script.owner);
    EXPECT_FALSE(script.returned);
}

TEST_F(ModelessEnd, LeavesADialogThatCanBeShownAgain) {
    harness.press(VK_ESCAPE);
    ASSERT_FALSE(IsWindowVisible(script.dialog));
    ShowWindow(script.dialog, SW_SHOW);
    harness.run_until_idle();
    EXPECT_TRUE(IsWindowVisible(script.dialog));
    EXPECT_EQ(harness.active(), script.dialog);
    harness.press(VK_RETURN);
    EXPECT_EQ(script.commands, (std::vector<int>{IDCANCEL, IDOK}));
    EXPECT_FALSE(IsWindowVisible(script.dialog));
}

}  // namespace
