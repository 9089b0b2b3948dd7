// Icons: transparent pixels stay, opaque ones are drawn, sizes scale, masks round-trip.
#include <gtest/gtest.h>
#include <windows.h>

#include "gdi/surface.h"
#include "gdi_fixture.h"

namespace {

TEST(GdiIcon, DrawsOpaquePixelsOnly) {
    const uint32_t argb[4] = {0xFFFF0000, 0x00000000, 0x0012FF34, 0xFF0000FF};
    HICON icon = w32::gdi::create_icon(2, 2, argb);
    ASSERT_NE(icon, nullptr);
    gdi_test::DibDc d(4, -4);
    d.fill(0x777777);
    ASSERT_TRUE(DrawIconEx(d.dc(), 1, 1, icon, 0, 0, 0, nullptr, DI_NORMAL));
    EXPECT_EQ(d.at(1, 1), 0xFF0000u);
    EXPECT_EQ(d.at(2, 1), 0x777777u);
    EXPECT_EQ(d.at(1, 2), 0x777777u);
    EXPECT_EQ(d.at(2, 2), 0x0000FFu);
    ASSERT_TRUE(DrawIconEx(d.dc(), 0, 0, icon, 4, 4, 0, nullptr, DI_NORMAL));
    EXPECT_EQ(d.at(1, 1), 0xFF0000u);
    EXPECT_EQ(d.at(3, 3), 0x0000FFu);
    EXPECT_EQ(d.at(3, 0), 0x777777u);
    EXPECT_TRUE(DestroyIcon(icon));
    EXPECT_FALSE(DestroyIcon(icon));
    EXPECT_FALSE(DrawIcon(d.dc(), 0, 0, icon));
}

TEST(GdiIcon, IconInfoRoundTrips) {
    const uint32_t argb[2] = {0xFF102030, 0x00000000};
    HICON icon = w32::gdi::create_icon(2, 1, argb);
    ICONINFO info{};
    ASSERT_TRUE(GetIconInfo(icon, &info));
    EXPECT_TRUE(info.fIcon);
    HICON copy = CreateIconIndirect(&info);
    int w = 0, h = 0;
    const uint32_t* px = nullptr;
    ASSERT_TRUE(w32::gdi::icon_pixels(copy, w, h, px));
    EXPECT_EQ(w, 2);
    EXPECT_EQ(h, 1);
    EXPECT_EQ(px[0], 0xFF102030u);
    EXPECT_EQ(px[1] >> 24, 0u);
    EXPECT_FALSE(w32::gdi::icon_pixels(reinterpret_cast<HICON>(info.hbmColor), w, h, px));
    DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
    DestroyIcon(icon);
    DestroyIcon(copy);
}

TEST(GdiIcon, FlickerFreeBrushFillsBehind) {
    const uint32_t argb[1] = {0x00000000};
    HICON icon = w32::gdi::create_icon(1, 1, argb);
    gdi_test::DibDc d(2, -2);
    DrawIconEx(d.dc(), 0, 0, icon, 2, 2, 0, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)), DI_NORMAL);
    EXPECT_EQ(d.count(0xFFFFFF), 4);
    DestroyIcon(icon);
}

}  // namespace
