// Fonts and text: LOGFONT heights, widths and weights as Windows reads them, the dialog
// font's base units, and the title drawn into an 8-bit picture.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cstring>
#include <set>

#include "gdi_fixture.h"

namespace {

using gdi_test::DibDc;

HFONT make_font(LONG height, LONG width = 0, LONG weight = FW_NORMAL, const char* face = "",
                BYTE family = DEFAULT_PITCH | FF_SWISS) {
    LOGFONTA lf{};
    lf.lfHeight = height;
    lf.lfWidth = width;
    lf.lfWeight = weight;
    lf.lfCharSet = DEFAULT_CHARSET;
    lf.lfPitchAndFamily = family;
    std::strncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
    return CreateFontIndirectA(&lf);
}

struct Measured {
    TEXTMETRICA tm{};
    SIZE extent{};
};

Measured measure(HFONT font, const char* text = "Quenvale - Setup") {
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, font);
    Measured m;
    EXPECT_TRUE(GetTextMetricsA(dc, &m.tm));
    EXPECT_TRUE(GetTextExtentPoint32A(dc, text, int(std::strlen(text)), &m.extent));
    SelectObject(dc, old);
    DeleteDC(dc);
    return m;
}

class HeightTest : public testing::TestWithParam<LONG> {};

TEST_P(HeightTest, PositiveIsTheCellNegativeIsTheCharacter) {
    LONG h = GetParam();
    HFONT cell = make_font(h), character = make_font(-h);
    Measured c = measure(cell), ch = measure(character);
    EXPECT_EQ(c.tm.tmHeight, h);
    EXPECT_EQ(c.tm.tmAscent + c.tm.tmDescent, c.tm.tmHeight);
    EXPECT_EQ(ch.tm.tmHeight - ch.tm.tmInternalLeading, h);
    EXPECT_GT(ch.tm.tmHeight, c.tm.tmHeight);
    EXPECT_EQ(c.extent.cy, c.tm.tmHeight);
    DeleteObject(cell);
    DeleteObject(character);
}

INSTANTIATE_TEST_SUITE_P(Gdi, HeightTest, testing::Values(13, 16, 24, 42));

TEST(GdiText, WidthStretchesTheGlyphs) {
    HFONT natural = make_font(42, 0, FW_HEAVY, "", FF_ROMAN);
    Measured n = measure(natural);
    LONG average = n.tm.tmAveCharWidth;
    HFONT wide = make_font(42, 2 * average, FW_HEAVY, "", FF_ROMAN), narrow = make_font(42, average / 2, FW_HEAVY, "", FF_ROMAN);
    Measured w = measure(wide), s = measure(narrow);
    EXPECT_EQ(w.tm.tmAveCharWidth, 2 * average);
    EXPECT_EQ(s.tm.tmAveCharWidth, average / 2);
    EXPECT_EQ(w.tm.tmHeight, 42);
    EXPECT_EQ(s.tm.tmHeight, 42);
    // Proportional, within the rounding of each glyph's advance to whole pixels.
    EXPECT_NEAR(double(w.extent.cx) / n.extent.cx, 2.0, 0.15);
    EXPECT_NEAR(double(s.extent.cx) / n.extent.cx, double(average / 2) / average, 0.15);
    for (HFONT f : {natural, wide, narrow}) DeleteObject(f);
}

TEST(GdiText, HeavierWeightIsWider) {
    HFONT normal = make_font(-20, 0, FW_NORMAL), bold = make_font(-20, 0, FW_BOLD), heavy = make_font(-20, 0, FW_HEAVY);
    Measured n = measure(normal), b = measure(bold), h = measure(heavy);
    EXPECT_EQ(n.tm.tmWeight, FW_NORMAL);
    EXPECT_GE(b.tm.tmWeight, FW_BOLD);
    EXPECT_GT(b.extent.cx, n.extent.cx);
    EXPECT_GE(h.extent.cx, b.extent.cx);
    for (HFONT f : {normal, bold, heavy}) DeleteObject(f);
}

TEST(GdiText, DialogFontGivesClassicBaseUnits) {
    HFONT font = make_font(-11, 0, FW_NORMAL, "MS Sans Serif");
    Measured m = measure(font, "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    EXPECT_EQ(m.tm.tmHeight, 13);
    EXPECT_EQ(m.tm.tmAscent, 11);
    EXPECT_EQ(m.tm.tmInternalLeading, 2);  // 8 points at 96 dpi are 11 pixels
    EXPECT_EQ(m.tm.tmExternalLeading, 0);
    EXPECT_EQ(m.tm.tmAveCharWidth, 5);     // a raster face's average is its x
    int base_x = (m.extent.cx / 26 + 1) / 2;
    EXPECT_EQ(base_x, 6);
    EXPECT_NE(m.tm.tmPitchAndFamily & TMPF_FIXED_PITCH, 0);  // set for variable pitch
    DeleteObject(font);
}

// Windows' own faces from fonts-wine: a bitmap face answers with its nearest strike, the
// smaller of two as near, never a scaled one; an outline face keeps the size asked for.
struct StrikeCase {
    const char* face;
    LONG height;
    LONG weight;
    LONG cell;     // expected tmHeight
    bool raster;   // no TMPF_TRUETYPE | TMPF_VECTOR
};

class OwnFaceTest : public testing::TestWithParam<StrikeCase> {};

TEST_P(OwnFaceTest, AnswersWithTheNearestStrike) {
    const StrikeCase& c = GetParam();
    HFONT font = make_font(c.height, 0, c.weight, c.face);
    Measured m = measure(font);
    EXPECT_EQ(m.tm.tmHeight, c.cell);
    EXPECT_EQ((m.tm.tmPitchAndFamily & (TMPF_TRUETYPE | TMPF_VECTOR)) == 0, c.raster);
    DeleteObject(font);
}

INSTANTIATE_TEST_SUITE_P(Gdi, OwnFaceTest, testing::Values(
    StrikeCase{"MS Sans Serif", -11, FW_NORMAL, 13, true},   // 8 point at 96 dpi
    StrikeCase{"MS Sans Serif", -13, FW_NORMAL, 16, true},   // 10 point
    StrikeCase{"MS Sans Serif", -16, FW_NORMAL, 20, true},   // 12 point
    StrikeCase{"MS Sans Serif", -12, FW_NORMAL, 13, true},   // between two: the smaller
    StrikeCase{"MS Sans Serif", 14, FW_NORMAL, 13, true},
    StrikeCase{"MS Sans Serif", 19, FW_NORMAL, 20, true},
    StrikeCase{"MS Sans Serif", -72, FW_NORMAL, 20, true},   // larger than all: the largest
    StrikeCase{"MS Shell Dlg", -11, FW_BOLD, 13, true},
    StrikeCase{"Helv", 3, FW_NORMAL, 13, true},
    StrikeCase{"System", 16, FW_BOLD, 16, true},
    StrikeCase{"Small Fonts", -9, FW_NORMAL, 11, true},
    StrikeCase{"Courier", 13, FW_NORMAL, 13, true},
    StrikeCase{"Fixedsys", 16, FW_NORMAL, 15, true},
    StrikeCase{"Tahoma", 30, FW_NORMAL, 30, false}));

TEST(GdiText, BitmapFaceIsDrawnPixelForPixel) {
    DibDc d(120, -20);
    d.fill(0xFFFFFF);
    HFONT font = make_font(-11, 0, FW_NORMAL, "MS Sans Serif");
    HGDIOBJ old = SelectObject(d.dc(), font);
    SetBkMode(d.dc(), TRANSPARENT);
    ASSERT_TRUE(TextOutA(d.dc(), 2, 2, "Agreement", 9));
    std::set<uint32_t> seen;
    for (int y = 0; y < d.height(); ++y)
        for (int x = 0; x < d.width(); ++x) seen.insert(d.at(x, y));
    EXPECT_EQ(seen, (std::set<uint32_t>{0x000000, 0xFFFFFF}));
    SelectObject(d.dc(), old);
    DeleteObject(font);
}

// A bold request of a face that has no bold strike draws each glyph twice, a pixel apart.
TEST(GdiText, BoldBitmapFaceIsOnePixelWiderPerCharacter) {
    HFONT normal = make_font(-11, 0, FW_NORMAL, "MS Sans Serif"), bold = make_font(-11, 0, FW_BOLD, "MS Sans Serif");
    Measured n = measure(normal, "Setup"), b = measure(bold, "Setup");
    EXPECT_EQ(b.extent.cx, n.extent.cx + 5);
    EXPECT_EQ(b.tm.tmHeight, n.tm.tmHeight);
    EXPECT_GE(b.tm.tmWeight, FW_BOLD);
    for (HFONT f : {normal, bold}) DeleteObject(f);
}

// Marlett's characters are the caption buttons' glyphs: its "0" is the minimise bar, low in the cell.
TEST(GdiText, SymbolFaceIsAddressedByTheByte) {
    DibDc d(40, -40);
    d.fill(0xFFFFFF);
    HFONT font = make_font(-16, 0, FW_NORMAL, "Marlett");
    HGDIOBJ old = SelectObject(d.dc(), font);
    TEXTMETRICA tm{};
    GetTextMetricsA(d.dc(), &tm);
    EXPECT_EQ(tm.tmCharSet, SYMBOL_CHARSET);
    ASSERT_TRUE(TextOutA(d.dc(), 4, 4, "0", 1));
    int top = d.height(), bottom = -1;
    for (int y = 0; y < d.height(); ++y)
        for (int x = 0; x < d.width(); ++x)
            if (d.at(x, y) != 0xFFFFFFu) top = std::min(top, y), bottom = std::max(bottom, y);
    ASSERT_GE(bottom, top) << "the glyph has ink";
    EXPECT_LE(bottom - top, 3) << "a bar, not a digit";
    EXPECT_GT(top, 4 + tm.tmAscent / 2);
    SelectObject(d.dc(), old);
    DeleteObject(font);
}

TEST(GdiText, FaceNamesResolveToInstalledFaces) {
    for (const char* face : {"MS Sans Serif", "System", "", "Times New Roman", "Courier New", "No Such Face"}) {
        HFONT font = make_font(-12, 0, FW_NORMAL, face);
        Measured m = measure(font, "Hello");
        EXPECT_GT(m.tm.tmHeight, 0) << face;
        EXPECT_GT(m.extent.cx, 0) << face;
        DeleteObject(font);
    }
}

TEST(GdiText, DefaultFontServesWithoutSelection) {
    HDC dc = CreateCompatibleDC(nullptr);
    TEXTMETRICA tm{};
    ASSERT_TRUE(GetTextMetricsA(dc, &tm));
    EXPECT_EQ(tm.tmHeight, 16);  // the system font
    EXPECT_GE(tm.tmWeight, FW_BOLD);
    EXPECT_EQ(CreateFontIndirectA(nullptr), nullptr);
    SIZE s{};
    EXPECT_FALSE(GetTextExtentPoint32A(dc, "x", -1, &s));
    EXPECT_TRUE(GetTextExtentPoint32A(dc, "", 0, &s));
    EXPECT_EQ(s.cx, 0);
    DeleteDC(dc);
}

// The backdrop's title: navy, then palette-relative bright blue 3 right and 1 down, both in
// transparent mode, into an 8-bit picture whose colour table is a blue ramp.
TEST(GdiText, TitleLandsOnExactRampIndices) {
    DibDc pic(400, 120, 8, gdi_test::blue_ramp());
    pic.fill(64);
    HFONT font = make_font(42, 20, FW_HEAVY, "", FF_ROMAN);
    HGDIOBJ old = SelectObject(pic.dc(), font);
    SetBkMode(pic.dc(), TRANSPARENT);
    SetTextColor(pic.dc(), RGB(0, 0, 128));
    ASSERT_TRUE(TextOutA(pic.dc(), 10, 10, "Quenvale - Setup", 16));
    int navy = pic.count(128);
    SetTextColor(pic.dc(), PALETTERGB(0, 0, 255));
    ASSERT_TRUE(TextOutA(pic.dc(), 13, 11, "Quenvale - Setup", 16));
    std::set<uint32_t> seen;
    for (int y = 0; y < pic.height(); ++y)
        for (int x = 0; x < pic.width(); ++x) seen.insert(pic.at(x, y));
    EXPECT_EQ(seen, (std::set<uint32_t>{64, 128, 255}));
    EXPECT_GT(navy, 500);
    EXPECT_GT(pic.count(128), 0);  // the navy copy shows at the edges
    EXPECT_LT(pic.count(128), navy);
    // Nothing above the text's cell or left of its start.
    for (int x = 0; x < pic.width(); ++x) EXPECT_EQ(pic.at(x, 9), 64u);
    for (int y = 0; y < pic.height(); ++y) EXPECT_EQ(pic.at(9, y), 64u);
    SelectObject(pic.dc(), old);
    DeleteObject(font);
}

TEST(GdiText, OpaqueModeFillsTheCellBackground) {
    DibDc d(200, -40);
    d.fill(0x00FF00);
    HFONT font = make_font(-16);
    SelectObject(d.dc(), font);
    SetBkColor(d.dc(), RGB(255, 255, 255));
    SetTextColor(d.dc(), RGB(0, 0, 0));
    TextOutA(d.dc(), 0, 0, "Text", 4);
    SIZE s{};
    GetTextExtentPoint32A(d.dc(), "Text", 4, &s);
    EXPECT_EQ(d.count(0x00FF00), 200 * 40 - s.cx * s.cy);
    d.fill(0x00FF00);
    SetBkMode(d.dc(), TRANSPARENT);
    TextOutA(d.dc(), 0, 0, "Text", 4);
    EXPECT_EQ(d.count(0xFFFFFF), 0);
    EXPECT_GT(d.count(0x000000), 0);
    SelectObject(d.dc(), GetStockObject(SYSTEM_FONT));
    DeleteObject(font);
}

TEST(GdiText, ExtTextOutOpaqueRectAndClipping) {
    DibDc d(100, -30);
    d.fill(0);
    SetBkColor(d.dc(), RGB(0, 0, 255));
    SetTextColor(d.dc(), RGB(255, 255, 255));
    SetBkMode(d.dc(), TRANSPARENT);
    RECT r{5, 5, 20, 25};
    ASSERT_TRUE(ExtTextOutA(d.dc(), 0, 0, ETO_OPAQUE | ETO_CLIPPED, &r, "WWWWWW", 6, nullptr));
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 100; ++x)
            if (x < 5 || x >= 20 || y < 5 || y >= 25) ASSERT_EQ(d.at(x, y), 0u) << x << "," << y;
    EXPECT_GT(d.count(0xFFFFFF), 0);
    EXPECT_GT(d.count(0x0000FF), 0);
}

TEST(GdiText, AlignmentMovesTheReferencePoint) {
    HFONT font = make_font(-16);
    DibDc d(200, -60);
    SelectObject(d.dc(), font);
    SetBkMode(d.dc(), OPAQUE);
    SetBkColor(d.dc(), RGB(255, 0, 0));
    SIZE s{};
    GetTextExtentPoint32A(d.dc(), "abc", 3, &s);
    TEXTMETRICA tm{};
    GetTextMetricsA(d.dc(), &tm);
    SetTextAlign(d.dc(), TA_RIGHT | TA_BASELINE);
    TextOutA(d.dc(), 150, 40, "abc", 3);
    EXPECT_EQ(d.at(150 - s.cx, 40 - tm.tmAscent), gdi_test::rgb32(255, 0, 0));
    EXPECT_EQ(d.at(150, 40), 0u);
    EXPECT_EQ(d.at(149 - s.cx, 40), 0u);
    SelectObject(d.dc(), GetStockObject(SYSTEM_FONT));
    DeleteObject(font);
}

}  // namespace

namespace {

TEST(GdiText, OutlandishSizesAreDrawnAtTheLargestSize) {
    HFONT huge = make_font(-100000);
    Measured m = measure(huge, "A");
    EXPECT_GT(m.tm.tmHeight, 1000);
    EXPECT_LE(m.tm.tmHeight, 4096);
    DeleteObject(huge);
}

}  // namespace
