// The harness's end: a program still running is stopped, and the next harness in the same
// process meets an empty platform.
#include <windows.h>

#include <gtest/gtest.h>

#include "setup_resources.h"
#include "testing/harness.h"
#include "testing/test_program.h"
#include "user/queue.h"

namespace {

int leave_running(HINSTANCE instance) {
    w32::testing::register_window_class(instance, "Left", DefWindowProcA);
    HWND w = CreateWindowExA(0, "Left", "Left running", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100, nullptr, nullptr,
                             instance, nullptr);
    SetTimer(w, 1, 100, nullptr);
    SetFocus(w);
    MessageBeep(MB_OK);
    return w32::testing::run_message_loop();
}

TEST(HarnessEnd, LeavesNothingOfARunningProgramToTheNextHarness) {
    {
        w32::testing::Harness first;
        first.start(leave_running, setup_resources());
        ASSERT_NE(first.window("Left running"), nullptr);
        ASSERT_FALSE(first.finished());
    }
    w32::testing::Harness second;
    second.start([](HINSTANCE instance) {
        WNDCLASSA wc{};
        wc.lpfnWndProc = DefWindowProcA;
        wc.hInstance = instance;
        wc.lpszClassName = "Left";
        return RegisterClassA(&wc) ? 0 : 1;
    }, setup_resources());
    EXPECT_EQ(second.exit_code(), 0);  // the class went with the first program
    EXPECT_TRUE(second.visible_top_level().empty());
    EXPECT_EQ(second.focus(), nullptr);
    EXPECT_EQ(second.beeps(), 0);
    EXPECT_FALSE(w32::user::next_deadline());
}

TEST(HarnessEndDeathTest, ASecondHarnessWhileOneIsAliveIsRefused) {
    EXPECT_DEATH(
        {
            w32::testing::Harness first;
            w32::testing::Harness second;
        },
        "a second harness while one is alive");
}

}  // namespace
