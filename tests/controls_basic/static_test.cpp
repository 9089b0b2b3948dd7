// Labels, frames, rectangles, lines and pictures: what they paint, what they leave to their
// parent, and the colours they ask it for.
#include <gtest/gtest.h>

#include <algorithm>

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

uint32_t rgb_of(COLORREF c) { return GetRValue(c) << 16 | GetGValue(c) << 8 | GetBValue(c); }

constexpr int kOne = 30;

// One static of a style, alone in the window.
class OneStaticTest : public ::testing::Test {
protected:
    HWND start_with(DWORD style, RECT rect = {10, 10, 60, 40}) {
        program().static_color_requests.clear();
        controls_test::start(harness, {{kOne, "STATIC", "Text", style, rect}});
        return control(kOne);
    }
    bool asked_for_colours(HWND hwnd) const {
        const std::vector<HWND>& asked = program().static_color_requests;
        return std::find(asked.begin(), asked.end(), hwnd) != asked.end();
    }
    void repaint(HWND hwnd) {
        program().static_color_requests.clear();
        InvalidateRect(hwnd, nullptr, TRUE);
        harness.run_until_idle();
    }
    w32::testing::Harness harness;
};

class StaticColourTest : public OneStaticTest, public ::testing::WithParamInterface<DWORD> {};

TEST_P(StaticColourTest, EveryStyleAsksItsParentForColoursWhenItPaints) {
    HWND s = start_with(GetParam());
    repaint(s);
    EXPECT_TRUE(asked_for_colours(s));
}

// The etched lines are left out: made, they are all frame with no client area to paint (see
// AnEtchedLineIsAStaticEdgeAroundNothing).
INSTANTIATE_TEST_SUITE_P(Styles, StaticColourTest,
                         ::testing::Values(SS_LEFT, SS_SIMPLE, SS_BLACKRECT, SS_GRAYFRAME, SS_ETCHEDFRAME, SS_ICON,
                                           SS_BITMAP, SS_BLACKRECT | SS_SUNKEN));

struct LineCase {
    const char* name;
    DWORD style;
    RECT rect;
    SIZE window;  // its size once made, and after it is made larger
};

class StaticLineTest : public OneStaticTest, public ::testing::WithParamInterface<LineCase> {};

TEST_P(StaticLineTest, AnEtchedLineIsAStaticEdgeAroundNothing) {
    const LineCase& c = GetParam();
    HWND line = start_with(c.style, c.rect);
    EXPECT_TRUE(GetWindowLongA(line, GWL_EXSTYLE) & WS_EX_STATICEDGE);
    RECT made = screen_rect(line);
    EXPECT_EQ(made.right - made.left, c.window.cx);
    EXPECT_EQ(made.bottom - made.top, c.window.cy);
    for (int grow : {0, 20}) {
        MoveWindow(line, 10, 10, c.rect.right + grow, c.rect.bottom + grow, TRUE);
        harness.run_until_idle();
        RECT w = screen_rect(line), client;
        GetClientRect(line, &client);
        EXPECT_EQ(w.right - w.left, c.window.cx + (c.style == SS_ETCHEDHORZ ? grow : 0));
        EXPECT_EQ(w.bottom - w.top, c.window.cy + (c.style == SS_ETCHEDVERT ? grow : 0));
        EXPECT_EQ(c.style == SS_ETCHEDHORZ ? client.bottom : client.right, 0);
        // The shadow above or left of the highlight, midway along the line.
        int x = (w.left + w.right) / 2, y = (w.top + w.bottom) / 2;
        POINT shadow = c.style == SS_ETCHEDHORZ ? POINT{x, w.top} : POINT{w.left, y};
        POINT light = c.style == SS_ETCHEDHORZ ? POINT{x, w.bottom - 1} : POINT{w.right - 1, y};
        EXPECT_EQ(harness.pixel(shadow.x, shadow.y), rgb_of(GetSysColor(COLOR_3DSHADOW)));
        EXPECT_EQ(harness.pixel(light.x, light.y), rgb_of(GetSysColor(COLOR_3DHILIGHT)));
    }
}

INSTANTIATE_TEST_SUITE_P(Lines, StaticLineTest,
                         ::testing::Values(LineCase{"horizontal", SS_ETCHEDHORZ, {10, 10, 100, 9}, {100, 2}},
                                           LineCase{"vertical", SS_ETCHEDVERT, {10, 10, 9, 100}, {2, 100}}),
                         [](const auto& info) { return std::string(info.param.name); });

HBITMAP solid_bitmap(COLORREF colour) {
    HDC screen = GetDC(nullptr);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, 8, 8);
    HDC dc = CreateCompatibleDC(screen);
    HGDIOBJ old = SelectObject(dc, bitmap);
    RECT r{0, 0, 8, 8};
    HBRUSH brush = CreateSolidBrush(colour);
    FillRect(dc, &r, brush);
    DeleteObject(brush);
    SelectObject(dc, old);
    DeleteDC(dc);
    ReleaseDC(nullptr, screen);
    return bitmap;
}

struct PictureCase {
    const char* name;
    DWORD style;
    UINT set_message;  // STM_SETICON or STM_SETIMAGE
    WPARAM image_type;  // for STM_SETIMAGE and STM_GETIMAGE
    bool taken;
};

class StaticPictureTest : public OneStaticTest, public ::testing::WithParamInterface<PictureCase> {};

TEST_P(StaticPictureTest, SettingAPictureReturnsThePreviousOneAndRepaints) {
    const PictureCase& c = GetParam();
    HWND s = start_with(c.style);
    bool bitmap = c.image_type == IMAGE_BITMAP;
    HANDLE first = bitmap ? static_cast<HANDLE>(solid_bitmap(RGB(0, 0x80, 0))) : LoadIconA(nullptr, IDI_HAND);
    HANDLE second = bitmap ? static_cast<HANDLE>(solid_bitmap(RGB(0, 0, 0xC0))) : LoadIconA(nullptr, IDI_ASTERISK);
    auto set = [&](HANDLE image) {
        return c.set_message == STM_SETICON ? SendMessageA(s, STM_SETICON, reinterpret_cast<WPARAM>(image), 0)
                                            : SendMessageA(s, STM_SETIMAGE, c.image_type, reinterpret_cast<LPARAM>(image));
    };
    EXPECT_EQ(set(first), 0);
    harness.run_until_idle();
    program().static_color_requests.clear();
    EXPECT_EQ(set(second), c.taken ? reinterpret_cast<LRESULT>(first) : 0);
    harness.run_until_idle();
    EXPECT_EQ(asked_for_colours(s), c.taken) << "a new picture is painted at once";
    LRESULT now = c.set_message == STM_SETICON ? SendMessageA(s, STM_GETICON, 0, 0)
                                               : SendMessageA(s, STM_GETIMAGE, c.image_type, 0);
    EXPECT_EQ(now, c.taken ? reinterpret_cast<LRESULT>(second) : 0);
    if (bitmap && c.taken) {
        RECT r = screen_rect(s);
        EXPECT_EQ(harness.pixel(r.left + 2, r.top + 2), 0x0000C0u);
    }
}

struct PictureSizeCase {
    const char* name;
    DWORD style;
    SIZE window;
    POINT picture;  // where its top left corner lands
};

class StaticPictureSizeTest : public OneStaticTest, public ::testing::WithParamInterface<PictureSizeCase> {};

TEST_P(StaticPictureSizeTest, TheControlTakesThePicturesSizeUnlessItCentresIt) {
    const PictureSizeCase& c = GetParam();
    HWND s = start_with(c.style, {10, 10, 60, 40});
    HBITMAP picture = solid_bitmap(RGB(0, 0, 0xC0));
    SendMessageA(s, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(picture));
    harness.run_until_idle();
    RECT r = screen_rect(s);
    EXPECT_EQ(r.right - r.left, c.window.cx);
    EXPECT_EQ(r.bottom - r.top, c.window.cy);
    EXPECT_EQ(harness.pixel(r.left + c.picture.x, r.top + c.picture.y), 0x0000C0u);
    EXPECT_NE(harness.pixel(r.left + c.picture.x - 1, r.top + c.picture.y), 0x0000C0u);
}

INSTANTIATE_TEST_SUITE_P(Styles, StaticPictureSizeTest,
                         ::testing::Values(PictureSizeCase{"sized", SS_BITMAP, {8, 8}, {0, 0}},
                                           PictureSizeCase{"sunken", SS_BITMAP | SS_SUNKEN, {10, 10}, {1, 1}},
                                           PictureSizeCase{"centred", SS_BITMAP | SS_CENTERIMAGE, {60, 40}, {26, 16}}),
                         [](const auto& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(
    Pictures, StaticPictureTest,
    ::testing::Values(PictureCase{"icon_by_seticon", SS_ICON, STM_SETICON, IMAGE_ICON, true},
                      PictureCase{"icon_by_setimage", SS_ICON, STM_SETIMAGE, IMAGE_ICON, true},
                      PictureCase{"bitmap", SS_BITMAP, STM_SETIMAGE, IMAGE_BITMAP, true},
                      PictureCase{"icon_into_a_bitmap_static", SS_BITMAP, STM_SETIMAGE, IMAGE_ICON, false},
                      PictureCase{"bitmap_into_a_label", SS_LEFT, STM_SETIMAGE, IMAGE_BITMAP, false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
