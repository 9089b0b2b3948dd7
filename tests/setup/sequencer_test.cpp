// The step sequencer on the backdrop window: which timer starts what, and how the run ends.
#include <gtest/gtest.h>

#include <string>

#include "program.h"
#include "setup.h"
#include "setup_resources.h"

namespace {

using setup_test::message_box;

class SequencerTest : public ::testing::Test {
protected:
    void SetUp() override { harness.start_winmain(WinMain, setup_resources()); }
    w32::testing::Harness harness;
};

TEST_F(SequencerTest, Step500OpensTheAgreementAfterItsPeriod) {
    harness.advance(99);
    EXPECT_EQ(harness.window("Quenvale - Agreement"), nullptr);
    harness.advance(1);
    EXPECT_NE(harness.window("Quenvale - Agreement"), nullptr);
}

TEST_F(SequencerTest, UnknownTimersAreIgnored) {
    PostMessage(hwndMain, WM_TIMER, 499, 0);
    PostMessage(hwndMain, WM_TIMER, 507, 0);
    harness.run_until_idle();
    EXPECT_EQ(harness.visible_top_level().size(), 1u);
    harness.advance(100);
    EXPECT_NE(harness.window("Quenvale - Agreement"), nullptr);
}

TEST_F(SequencerTest, AltF4OnTheBackdropEndsTheRunAtOnce) {
    harness.press_with(VK_MENU, VK_F4);
    ASSERT_TRUE(harness.finished());
    EXPECT_EQ(harness.exit_code(), 0);
}

TEST_F(SequencerTest, Command300EndsTheRunWithoutAMessage) {
    PostMessage(hwndMain, WM_COMMAND, 301, 0);
    harness.run_until_idle();
    EXPECT_FALSE(harness.finished());
    PostMessage(hwndMain, WM_COMMAND, CMD_EXIT, 0);
    harness.run_until_idle();
    ASSERT_TRUE(harness.finished());  // a message box would still be waiting for its OK
    EXPECT_EQ(harness.exit_code(), 0);
}

struct Closing {
    WPARAM step;
    const char* caption;
    const char* text;
};

class ClosingTest : public SequencerTest, public ::testing::WithParamInterface<Closing> {};

TEST_P(ClosingTest, TheClosingMessageEndsTheRunWithExitCodeZero) {
    const Closing c = GetParam();
    PostMessage(hwndMain, WM_TIMER, c.step, 0);
    harness.run_until_idle();
    HWND box = message_box(harness, c.caption, c.text);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(GetWindow(box, GW_OWNER), hwndMain);
    EXPECT_FALSE(IsWindowEnabled(hwndMain));
    harness.advance(1000);  // the step timer was stopped: nothing else starts
    EXPECT_EQ(harness.window("Quenvale - Agreement"), nullptr);
    harness.press(VK_RETURN);
    ASSERT_TRUE(harness.finished());
    EXPECT_EQ(harness.exit_code(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Steps, ClosingTest,
    ::testing::Values(Closing{504, "Setup", "Quenvale was successfully installed"},
                      Closing{505, "Setup error",
                              "An error was ocured.\nYou can send me an email on: " SETUP_SUPPORT_EMAIL
                              "\nwith your error message for a instruction how to setup this progam"},
                      Closing{506, "Setup canceled", "Program will exit"}),
    [](const ::testing::TestParamInfo<Closing>& info) { return "Step" + std::to_string(info.param.step); });

}  // namespace
