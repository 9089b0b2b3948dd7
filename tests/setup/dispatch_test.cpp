// Table-driven dispatch: rows, defaults and results.
#include <gtest/gtest.h>

#include <vector>

#include "setup.h"
#include "testing/harness.h"
#include "testing/test_program.h"

namespace {

std::vector<int> calls;

LRESULT first(HWND, UINT, WPARAM, LPARAM) {
    calls.push_back(1);
    return 11;
}
LRESULT second(HWND, UINT, WPARAM, LPARAM) {
    calls.push_back(2);
    return 22;
}
LRESULT command(HWND, WORD id, WORD notify, HWND) {
    calls.push_back(id * 1000 + notify);
    return 33;
}

const MSD duplicate_rows[] = {{WM_USER, first}, {WM_USER, second}};
const MSDI duplicate_table = {2, duplicate_rows, edwpNone};
const MSDI empty_dialog_table = {0, duplicate_rows, edwpNone};
const CMD command_rows[] = {{1, command}};
const CMDI dialog_commands = {1, command_rows, edwpNone};
const CMDI window_commands = {1, command_rows, edwpWindow};

class DispatchTest : public ::testing::Test {
protected:
    void SetUp() override { calls.clear(); }
};

TEST_F(DispatchTest, TheFirstMatchingRowWinsAndItsResultIsPassedBack) {
    EXPECT_EQ(DispMessage(&duplicate_table, nullptr, WM_USER, 0, 0), 11);
    EXPECT_EQ(calls, std::vector<int>{1});
}

TEST_F(DispatchTest, ATableWithoutRowsSendsEverythingToTheDefault) {
    EXPECT_EQ(DispMessage(&empty_dialog_table, nullptr, WM_USER, 0, 0), 0);
    EXPECT_TRUE(calls.empty());
}

TEST_F(DispatchTest, EveryNotificationOfACommandReachesItsHandler) {
    EXPECT_EQ(DispCommand(&dialog_commands, nullptr, MAKEWPARAM(1, BN_CLICKED), 0), 33);
    EXPECT_EQ(DispCommand(&dialog_commands, nullptr, MAKEWPARAM(1, EN_UPDATE), 0), 33);
    EXPECT_EQ(calls, (std::vector<int>{1000 + BN_CLICKED, 1000 + EN_UPDATE}));
}

TEST_F(DispatchTest, AnUnknownCommandGivesZeroInADialogTable) {
    EXPECT_EQ(DispCommand(&dialog_commands, nullptr, MAKEWPARAM(77, 0), 0), 0);
    EXPECT_TRUE(calls.empty());
}

// The default of a window table is DefWindowProcA with the four arguments unchanged.
TEST_F(DispatchTest, AWindowTableDefaultsToDefWindowProc) {
    w32::testing::Harness harness;
    w32::testing::register_window_class(nullptr, "Probe", DefWindowProcA);
    HWND hwnd = CreateWindowExA(0, "Probe", "probe", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    EXPECT_EQ(DispCommand(&window_commands, hwnd, MAKEWPARAM(77, 5), 0), 0);
    EXPECT_EQ(DispDefault(edwpWindow, hwnd, WM_GETTEXTLENGTH, 0, 0), 5);
    EXPECT_EQ(DispDefault(static_cast<EDWP>(9), hwnd, WM_GETTEXTLENGTH, 0, 0), 0);
    EXPECT_TRUE(calls.empty());
}

}  // namespace
