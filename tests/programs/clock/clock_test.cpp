// The analog clock, a C program: its face drawn in MM_ISOTROPIC stays round in a window wider
// than it is high, its hands show the local time of the virtual clock and move with it, and
// Alt+F4 ends it.
#include <windows.h>

#include <gtest/gtest.h>

#include <cmath>
#include <span>

#include "picture_check.h"
#include "testing/harness.h"

extern "C" const unsigned char w32_module_res[];
extern "C" const size_t w32_module_res_size;

namespace {

constexpr uint32_t black = 0x000000, white = 0xFFFFFF;

class Clock : public ::testing::Test {
protected:
    void SetUp() override {
        harness.start_winmain(WinMain, std::span<const uint8_t>(w32_module_res, w32_module_res_size));
        window = harness.window("Analog Clock");
        ASSERT_NE(window, nullptr);
    }
    // A point of the logical face (2000 units across, y up) on the screen, worked out from the
    // client rectangle alone.
    POINT on_screen(double x, double y, bool isotropic = true) const {
        RECT client;
        GetClientRect(window, &client);
        POINT centre{client.right / 2, client.bottom / 2};
        double sx = (client.right / 2) / 1000.0, sy = (client.bottom / 2) / 1000.0;
        if (isotropic) sx = sy = std::min(sx, sy);
        POINT p{centre.x + static_cast<LONG>(std::lround(x * sx)), centre.y - static_cast<LONG>(std::lround(y * sy))};
        ClientToScreen(window, &p);
        return p;
    }
    uint32_t pixel(POINT p) const { return harness.pixel(p.x, p.y); }

    w32::testing::Harness harness;
    HWND window = nullptr;
};

TEST_F(Clock, TheFaceIsRoundInAWideWindow) {
    RECT client;
    GetClientRect(window, &client);
    ASSERT_GT(client.right, client.bottom + 40);
    // The hour dots at twelve, three, six and nine lie on one circle...
    for (POINT dot : {on_screen(0, 900), on_screen(900, 0), on_screen(0, -900), on_screen(-900, 0)})
        EXPECT_EQ(pixel(dot), black) << dot.x << "," << dot.y;
    // ...and not where a face stretched to the window's width would have them.
    EXPECT_EQ(pixel(on_screen(900, 0, false)), white);
    EXPECT_EQ(pixel(on_screen(-900, 0, false)), white);
}

// The virtual clock starts at 10:09:30: the picture shows that time, and half an hour later
// another.
TEST_F(Clock, TheHandsShowTheLocalTimeAndMoveWithIt) {
    SYSTEMTIME now;
    GetLocalTime(&now);
    EXPECT_EQ(now.wHour, 10);
    EXPECT_EQ(now.wMinute, 9);
    EXPECT_TRUE(picture_test::looks_as_before(harness, "clock", window));
    harness.advance(30 * 60 * 1000);
    GetLocalTime(&now);
    EXPECT_EQ(now.wMinute, 39);
    EXPECT_TRUE(picture_test::looks_as_before(harness, "clock_later", window));
}

TEST_F(Clock, AltF4EndsTheProgram) {
    harness.press_with(VK_MENU, VK_F4);
    EXPECT_TRUE(harness.finished());
    EXPECT_EQ(harness.exit_code(), 0);
}

}  // namespace
