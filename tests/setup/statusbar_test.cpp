// The scaled status bar in a black box of a given width: the columns each advance fills, and
// where the next fill stands afterwards.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "setup.h"
#include "setup_resources.h"
#include "testing/harness.h"
#include "testing/test_program.h"

namespace {

constexpr uint32_t kBlue = 0x0000FF;
constexpr int kAdvances = 13;  // what the copy step does: one start with 12 parts, 13 advances
constexpr int kHeight = 20;

HWND box;

LRESULT CALLBACK plain_proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) { return DefWindowProcA(hwnd, msg, wp, lp); }

int program(HINSTANCE instance) {
    w32::testing::register_window_class(instance, "BarTest", plain_proc, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    HWND main = CreateWindowExA(0, "BarTest", "Bar", WS_POPUP | WS_VISIBLE, 0, 0, 600, 100, nullptr, nullptr, instance, nullptr);
    box = CreateWindowExA(0, "STATIC", "", WS_CHILD | WS_VISIBLE | SS_BLACKRECT, 10, 10, 0, kHeight, main, nullptr,
                          instance, nullptr);
    return w32::testing::run_message_loop();
}

class StatusBarTest : public ::testing::Test {
protected:
    void SetUp() override { harness.start(program, setup_resources()); }

    void set_width(int width) {
        SetWindowPos(box, nullptr, 0, 0, width, kHeight, SWP_NOMOVE | SWP_NOZORDER);
        harness.run_until_idle();
    }

    // The columns of the box whose pixels in rows 2 to 17 are all blue; the other rows of the
    // box must hold no blue at all.
    int blue_columns(int width) const {
        POINT origin{0, 0};
        ClientToScreen(box, &origin);
        int columns = 0;
        for (int x = 0; x < width; ++x) {
            int blue_rows = 0;
            for (int y = 0; y < kHeight; ++y) {
                bool blue = harness.pixel(origin.x + x, origin.y + y) == kBlue;
                EXPECT_EQ(blue && (y < 2 || y > 17), false) << "row " << y;
                blue_rows += blue;
            }
            EXPECT_TRUE(blue_rows == 0 || blue_rows == 16) << "column " << x;
            columns += blue_rows == 16;
        }
        return columns;
    }

    w32::testing::Harness harness;
};

struct BarCase {
    int width;
    std::vector<int> drawn;  // columns filled by each advance
    std::vector<int> next;   // rcStat.left after it
};

class WorkedExample : public StatusBarTest, public ::testing::WithParamInterface<BarCase> {};

TEST_P(WorkedExample, FillsTheColumnsOfEachAdvance) {
    const BarCase& c = GetParam();
    set_width(c.width);
    hwBox = box;
    StartScaleStatusBar(12);
    std::vector<int> drawn, next;
    int before = 0;
    for (int k = 0; k < kAdvances; ++k) {
        ProcessScaleStatusBar();
        int now = blue_columns(c.width);
        drawn.push_back(now - before);
        next.push_back(rcStat.left);
        before = now;
    }
    EndScaleStatusBar();
    EXPECT_EQ(drawn, c.drawn);
    EXPECT_EQ(next, c.next);
    EXPECT_EQ(before, c.width);
}

INSTANTIATE_TEST_SUITE_P(
    Widths, WorkedExample,
    ::testing::Values(BarCase{31, {0, 3, 2, 3, 2, 3, 3, 2, 3, 2, 3, 2, 3}, {0, 3, 5, 8, 10, 13, 16, 18, 21, 23, 26, 28, 0}},
                      BarCase{5, {0, 0, 1, 0, 1, 0, 0, 1, 0, 1, 0, 0, 1}, {0, 0, 1, 1, 2, 2, 2, 3, 3, 4, 4, 4, 0}},
                      BarCase{0, std::vector<int>(13, 0), std::vector<int>(13, 0)},
                      BarCase{1, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1}, std::vector<int>(13, 0)},
                      BarCase{312,
                              {0, 26, 26, 26, 26, 26, 26, 26, 26, 26, 26, 26, 26},
                              {0, 26, 52, 78, 104, 130, 156, 182, 208, 234, 260, 286, 0}}),
    [](const ::testing::TestParamInfo<BarCase>& info) { return "W" + std::to_string(info.param.width); });

// Whatever the width, a whole run fills every column once and ends where it began.
TEST_F(StatusBarTest, AWholeRunFillsEveryWidthExactly) {
    hwBox = box;
    for (int width = 0; width <= 400; width += 7) {
        set_width(width);
        InvalidateRect(box, nullptr, TRUE);
        harness.run_until_idle();
        StartScaleStatusBar(12);
        for (int k = 0; k < kAdvances; ++k) ProcessScaleStatusBar();
        EndScaleStatusBar();
        EXPECT_EQ(blue_columns(width), width);
        EXPECT_EQ(rcStat.left, 0) << "width " << width;
    }
}

}  // namespace
