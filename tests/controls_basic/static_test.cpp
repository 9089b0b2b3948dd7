// Labels, frames and rectangles: what they paint and what they leave to their parent.
#include <gtest/gtest.h>

#include "controls_program.h"

namespace {

using controls_test::control;
using controls_test::program;
using controls_test::screen_rect;

constexpr int kLabel = 10, kFrame = 205, kBar = 214, kLine = 11;
constexpr uint32_t kRed = 0xFF0000;

class StaticTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The main window paints red inside the frame, as a dialog paints its picture there.
        program().marker = RECT{30, 80, 130, 150};
        controls_test::start(harness, {
                                          {kLabel, "STATIC", "A label", SS_LEFT, {10, 10, 150, 13}},
                                          {kFrame, "STATIC", "", SS_ETCHEDFRAME | SS_SUNKEN, {20, 70, 120, 90}},
                                          {kBar, "STATIC", "", SS_BLACKRECT | SS_SUNKEN, {10, 180, 200, 18}},
                                          {kLine, "STATIC", "", SS_ETCHEDFRAME, {10, 210, 200, 2}},
                                      });
    }
    w32::testing::Harness harness;
};

TEST_F(StaticTest, SunkenStaticsGetAStaticEdgeAroundTheirClientArea) {
    HWND bar = control(kBar);
    EXPECT_TRUE(GetWindowLongA(bar, GWL_EXSTYLE) & WS_EX_STATICEDGE);
    RECT client;
    GetClientRect(bar, &client);
    EXPECT_EQ(client.right, 200 - 2);
    EXPECT_EQ(client.bottom, 18 - 2);
    EXPECT_FALSE(GetWindowLongA(control(kLine), GWL_EXSTYLE) & WS_EX_STATICEDGE);
}

TEST_F(StaticTest, TheBlackRectangleIsBlackInsideItsEdge) {
    RECT r = screen_rect(control(kBar));
    EXPECT_EQ(harness.pixel((r.left + r.right) / 2, (r.top + r.bottom) / 2), 0x000000u);
    EXPECT_EQ(harness.pixel(r.left + 1, r.top + 1), 0x000000u);
    EXPECT_NE(harness.pixel(r.left, r.top), 0x000000u) << "the static edge";
}

TEST_F(StaticTest, TheEtchedFrameDrawsItsEdgeAndLeavesItsInsideToTheParent) {
    RECT r = screen_rect(control(kFrame));
    EXPECT_EQ(harness.pixel((r.left + r.right) / 2, (r.top + r.bottom) / 2), kRed);
    uint32_t shadow = GetSysColor(COLOR_3DSHADOW);
    uint32_t shadow_rgb = GetRValue(shadow) << 16 | GetGValue(shadow) << 8 | GetBValue(shadow);
    // Inside the static edge, the etched line starts with the shadow on top.
    EXPECT_EQ(harness.pixel((r.left + r.right) / 2, r.top + 1), shadow_rgb);
}

TEST_F(StaticTest, ClicksGoThroughAStaticWithoutSsNotify) {
    EXPECT_EQ(SendMessageA(control(kLabel), WM_NCHITTEST, 0, 0), HTTRANSPARENT);
    EXPECT_EQ(SendMessageA(control(kLabel), WM_GETDLGCODE, 0, 0), DLGC_STATIC);
}

TEST_F(StaticTest, SetTextChangesTheLabel) {
    SetWindowTextA(control(kLabel), "Another label");
    EXPECT_EQ(harness.text(control(kLabel)), "Another label");
}

}  // namespace
