// Colours: COLORREF kinds, nearest colour-table entries when drawing into 8-bit DIBs,
// palettes, and the classic system colours.
#include <gtest/gtest.h>
#include <windows.h>

#include "gdi_fixture.h"

namespace {

using gdi_test::DibDc;

// A colour to draw with and the table index expected in the 8-bit picture.
struct NearestCase {
    COLORREF color;
    uint32_t index;
};

class NearestIndexTest : public testing::TestWithParam<NearestCase> {};

// The rectangle excludes its right and bottom edges, so (1, 1) is the last pixel filled and (2, 2)
// keeps index 0.
TEST_P(NearestIndexTest, FillIntoBlueRampPicksTheNearestEntry) {
    DibDc pic(4, 4, 8, gdi_test::blue_ramp());
    HBRUSH brush = CreateSolidBrush(GetParam().color);
    RECT r{0, 0, 2, 2};
    FillRect(pic.dc(), &r, brush);
    EXPECT_EQ(pic.at(0, 0), GetParam().index);
    EXPECT_EQ(pic.at(1, 1), GetParam().index);
    EXPECT_EQ(pic.at(2, 2), 0u);
    DeleteObject(brush);
}

// Where the table varies only in blue, red and green add the same distance to every entry and blue
// alone decides: RGB(40, 0, 90) gives 90 and white gives 255. PALETTERGB carries a flag in its top
// byte that must not disturb the match.
INSTANTIATE_TEST_SUITE_P(Gdi, NearestIndexTest,
                         testing::Values(NearestCase{RGB(0, 0, 128), 128}, NearestCase{PALETTERGB(0, 0, 255), 255},
                                         NearestCase{RGB(0, 0, 255), 255}, NearestCase{RGB(0, 0, 0), 0},
                                         NearestCase{RGB(255, 255, 255), 255}, NearestCase{RGB(40, 0, 90), 90},
                                         NearestCase{RGB(128, 128, 128), 128}));

TEST(GdiColor, TiesGoToTheLowestIndex) {
    DibDc pic(1, 1, 8, {RGB(0, 0, 0), RGB(10, 0, 0), RGB(20, 0, 0), RGB(10, 0, 0)});
    // Red 15 is 5 away from entries 1, 2 and 3 alike, so index 1 wins.
    SetPixel(pic.dc(), 0, 0, RGB(15, 0, 0));
    EXPECT_EQ(pic.at(0, 0), 1u);
    EXPECT_EQ(SetPixel(pic.dc(), 0, 0, RGB(11, 0, 0)), RGB(10, 0, 0));  // the colour set
}

TEST(GdiColor, PaletteIndexReadsTheSelectedPalette) {
    // LOGPALETTE declares room for a single entry; this struct repeats its layout with three, so
    // it can be passed by cast.
    struct {
        WORD version, count;
        PALETTEENTRY entries[3];
    } lp = {0x300, 3, {{0, 0, 0, 0}, {200, 100, 50, PC_NOCOLLAPSE}, {1, 2, 3, 0}}};
    HPALETTE pal = CreatePalette(reinterpret_cast<LOGPALETTE*>(&lp));
    ASSERT_NE(pal, nullptr);
    DibDc dc(2, -1);
    HPALETTE old = SelectPalette(dc.dc(), pal, FALSE);
    EXPECT_EQ(old, GetStockObject(DEFAULT_PALETTE));
    EXPECT_EQ(RealizePalette(dc.dc()), 0u);  // the true-colour screen has no palette to fill
    SetPixel(dc.dc(), 0, 0, PALETTEINDEX(1));
    SetPixel(dc.dc(), 1, 0, PALETTEINDEX(7));  // out of range: entry 0
    EXPECT_EQ(dc.at(0, 0), gdi_test::rgb32(200, 100, 50));
    EXPECT_EQ(dc.at(1, 0), 0u);
    EXPECT_FALSE(DeleteObject(pal));  // still selected
    // The DC must let go of the palette first; the same delete that failed above then succeeds.
    SelectPalette(dc.dc(), old, FALSE);
    EXPECT_TRUE(DeleteObject(pal));
}

TEST(GdiColor, CreatePaletteChecksVersionAndCount) {
    LOGPALETTE lp{0x300, 1, {{1, 2, 3, 0}}};
    HPALETTE pal = CreatePalette(&lp);
    ASSERT_NE(pal, nullptr);
    PALETTEENTRY e{};
    // Without a buffer the call returns the number of entries. With one it returns how many were
    // copied: asking for 5 is cut to the 1 that exists, and starting past the end gives 0.
    EXPECT_EQ(GetPaletteEntries(pal, 0, 0, nullptr), 1u);
    EXPECT_EQ(GetPaletteEntries(pal, 0, 5, &e), 1u);
    EXPECT_EQ(e.peBlue, 3);
    EXPECT_EQ(GetPaletteEntries(pal, 1, 1, &e), 0u);
    WORD count = 0;
    // For a palette, GetObject yields just the entry count as a WORD.
    EXPECT_EQ(GetObjectA(pal, sizeof count, &count), int(sizeof count));
    EXPECT_EQ(count, 1);
    DeleteObject(pal);
    // The version must be 0x300 and there must be at least one entry; each palette below breaks
    // one of these.
    LOGPALETTE wrong{0x200, 1, {{1, 2, 3, 0}}};
    EXPECT_EQ(CreatePalette(&wrong), nullptr);
    LOGPALETTE empty{0x300, 0, {{0, 0, 0, 0}}};
    EXPECT_EQ(CreatePalette(&empty), nullptr);
}

// Checks each system colour in three ways: its value, the colour stored in its brush, and the
// pixel painted through the index form of a brush handle.
TEST(GdiColor, ClassicSchemeAndItsBrushes) {
    struct {
        int index;
        COLORREF color;
    } scheme[] = {
        {COLOR_3DFACE, RGB(192, 192, 192)},       {COLOR_3DSHADOW, RGB(128, 128, 128)},
        {COLOR_3DHIGHLIGHT, RGB(255, 255, 255)},  {COLOR_3DDKSHADOW, RGB(0, 0, 0)},
        {COLOR_3DLIGHT, RGB(223, 223, 223)},      {COLOR_ACTIVECAPTION, RGB(0, 0, 128)},
        {COLOR_INACTIVECAPTION, RGB(128, 128, 128)}, {COLOR_WINDOW, RGB(255, 255, 255)},
        {COLOR_WINDOWTEXT, RGB(0, 0, 0)},         {COLOR_HIGHLIGHT, RGB(0, 0, 128)},
        {COLOR_HIGHLIGHTTEXT, RGB(255, 255, 255)}, {COLOR_GRAYTEXT, RGB(128, 128, 128)},
        {COLOR_DESKTOP, RGB(0, 128, 128)},        {COLOR_CAPTIONTEXT, RGB(255, 255, 255)},
        {COLOR_BTNTEXT, RGB(0, 0, 0)},            {COLOR_INFOBK, RGB(255, 255, 225)},
    };
    DibDc dc(1, -1);
    for (const auto& s : scheme) {
        EXPECT_EQ(GetSysColor(s.index), s.color) << s.index;
        HBRUSH brush = GetSysColorBrush(s.index);
        LOGBRUSH lb{};
        ASSERT_EQ(GetObjectA(brush, sizeof lb, &lb), int(sizeof lb));
        EXPECT_EQ(lb.lbColor, s.color);
        EXPECT_TRUE(DeleteObject(brush));  // a stock object: still there afterwards
        RECT r{0, 0, 1, 1};
        // FillRect accepts a system colour index plus one in place of a brush; the one keeps index
        // 0 from looking like a null handle.
        FillRect(dc.dc(), &r, reinterpret_cast<HBRUSH>(uintptr_t(s.index + 1)));
        EXPECT_EQ(GetPixel(dc.dc(), 0, 0), s.color) << "COLOR_x + 1 brush " << s.index;
    }
    // An index outside the system colours has no brush.
    EXPECT_EQ(GetSysColorBrush(99), nullptr);
}

}  // namespace
