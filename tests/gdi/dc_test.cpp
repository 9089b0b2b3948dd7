// DC attributes, SaveDC/RestoreDC and the device capabilities.
#include <gtest/gtest.h>
#include <windows.h>

#include "gdi/screen.h"
#include "gdi_fixture.h"

namespace {

TEST(GdiDc, SettersReturnThePreviousValue) {
    HDC dc = CreateCompatibleDC(nullptr);
    EXPECT_EQ(SetTextColor(dc, RGB(1, 2, 3)), RGB(0, 0, 0));
    EXPECT_EQ(SetTextColor(dc, RGB(4, 5, 6)), RGB(1, 2, 3));
    EXPECT_EQ(SetBkColor(dc, RGB(9, 9, 9)), RGB(255, 255, 255));
    EXPECT_EQ(SetBkMode(dc, TRANSPARENT), OPAQUE);
    EXPECT_EQ(SetBkMode(dc, 7), 0);  // not a mode
    EXPECT_EQ(GetBkMode(dc), TRANSPARENT);
    EXPECT_EQ(SetROP2(dc, R2_XORPEN), R2_COPYPEN);
    EXPECT_EQ(SetTextAlign(dc, TA_BASELINE), UINT(TA_LEFT | TA_TOP));
    EXPECT_EQ(SetStretchBltMode(dc, COLORONCOLOR), BLACKONWHITE);
    DeleteDC(dc);
}

TEST(GdiDc, RestoreDcBringsBackAttributesObjectsAndClip) {
    gdi_test::DibDc pic(4, -4);
    HDC dc = pic.dc();
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    int level = SaveDC(dc);
    EXPECT_EQ(level, 1);
    SelectObject(dc, red);
    SetTextColor(dc, RGB(7, 7, 7));
    SetViewportOrgEx(dc, 5, 5, nullptr);
    IntersectClipRect(dc, 0, 0, 1, 1);
    EXPECT_EQ(SaveDC(dc), 2);
    ASSERT_TRUE(RestoreDC(dc, -1));
    EXPECT_EQ(GetCurrentObject(dc, OBJ_BRUSH), red);
    ASSERT_TRUE(RestoreDC(dc, level));
    EXPECT_EQ(GetCurrentObject(dc, OBJ_BRUSH), GetStockObject(WHITE_BRUSH));
    EXPECT_EQ(GetTextColor(dc), RGB(0, 0, 0));
    POINT org{};
    GetViewportOrgEx(dc, &org);
    EXPECT_EQ(org.x, 0);
    RECT box{};
    EXPECT_EQ(GetClipBox(dc, &box), SIMPLEREGION);
    EXPECT_EQ(box.right, 4);
    EXPECT_FALSE(RestoreDC(dc, 1));  // nothing saved any more
    EXPECT_TRUE(DeleteObject(red));  // no longer selected
}

TEST(GdiDc, DeviceCapsDescribeATrueColourScreen) {
    w32::gdi::Screen& screen = w32::gdi::screen();
    int saved_w = screen.width, saved_h = screen.height;
    screen.width = 1024;
    screen.height = 768;
    HDC dc = CreateCompatibleDC(nullptr);
    struct {
        int index;
        int value;
    } caps[] = {{HORZRES, 1024}, {VERTRES, 768}, {BITSPIXEL, 32}, {PLANES, 1}, {NUMCOLORS, -1},
                {SIZEPALETTE, 0}, {LOGPIXELSX, 96}, {LOGPIXELSY, 96}, {TECHNOLOGY, DT_RASDISPLAY}};
    for (const auto& c : caps) EXPECT_EQ(GetDeviceCaps(dc, c.index), c.value) << c.index;
    EXPECT_EQ(GetDeviceCaps(dc, RASTERCAPS) & RC_PALETTE, 0);
    EXPECT_NE(GetDeviceCaps(dc, RASTERCAPS) & RC_STRETCHBLT, 0);
    DeleteDC(dc);
    screen.width = saved_w;
    screen.height = saved_h;
}

}  // namespace
