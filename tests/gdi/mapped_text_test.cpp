// Text under mapping modes: a font's height and width are logical units, turned into pixels as
// the DC maps lengths (a negative height still the character height), so a font drawn through a
// mapping gives the pixels of the pixel-sized font in MM_TEXT; metrics and extents come back in
// logical units; TA_UPDATECP draws at the current position and moves it past the text.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "gdi_fixture.h"

using gdi_test::DibDc;

namespace {

HFONT outline_font(LONG height, LONG width = 0) {
    LOGFONTA lf{};
    lf.lfHeight = height;
    lf.lfWidth = width;
    lf.lfWeight = FW_NORMAL;
    std::strncpy(lf.lfFaceName, "Arial", LF_FACESIZE - 1);
    return CreateFontIndirectA(&lf);
}

int differing_pixels(const DibDc& a, const DibDc& b) {
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) n += a.at(x, y) != b.at(x, y);
    return n;
}

int inked_pixels(const DibDc& d) {
    int n = 0;
    for (int y = 0; y < d.height(); ++y)
        for (int x = 0; x < d.width(); ++x) n += d.at(x, y) != 0xFFFFFF;
    return n;
}

void blank(DibDc& d) {
    d.fill(0xFFFFFF);
    SetBkMode(d.dc(), TRANSPARENT);
}

struct HeightCase {
    const char* name;
    int mode;
    SIZE window_ext, viewport_ext;  // for MM_ANISOTROPIC
    LONG height, width;             // logical
    LONG pixel_height, pixel_width;  // what MM_TEXT needs for the same look
};

void PrintTo(const HeightCase& c, std::ostream* os) { *os << c.name; }

class FontHeights : public ::testing::TestWithParam<HeightCase> {};

TEST_P(FontHeights, AreLogicalUnits) {
    const HeightCase& c = GetParam();
    DibDc mapped(160, -80), plain(160, -80);
    blank(mapped);
    blank(plain);
    SetMapMode(mapped.dc(), c.mode);
    if (c.mode == MM_ANISOTROPIC) {
        SetWindowExtEx(mapped.dc(), c.window_ext.cx, c.window_ext.cy, nullptr);
        SetViewportExtEx(mapped.dc(), c.viewport_ext.cx, c.viewport_ext.cy, nullptr);
    }
    HFONT logical = outline_font(c.height, c.width), pixels = outline_font(c.pixel_height, c.pixel_width);
    HGDIOBJ old_mapped = SelectObject(mapped.dc(), logical), old_plain = SelectObject(plain.dc(), pixels);
    POINT at{12, 12};  // a pixel that a logical point of every case lands on exactly
    DPtoLP(mapped.dc(), &at, 1);
    TextOutA(mapped.dc(), at.x, at.y, "Hgx", 3);
    TextOutA(plain.dc(), 12, 12, "Hgx", 3);
    EXPECT_GT(inked_pixels(plain), 0);
    EXPECT_EQ(differing_pixels(mapped, plain), 0);

    // The metrics of the mapped DC are those of the pixel font, in logical units.
    TEXTMETRICA in_logical{}, in_pixels{};
    GetTextMetricsA(mapped.dc(), &in_logical);
    GetTextMetricsA(plain.dc(), &in_pixels);
    POINT cell{in_pixels.tmAveCharWidth, in_pixels.tmHeight}, origin{0, 0};
    DPtoLP(mapped.dc(), &cell, 1);
    DPtoLP(mapped.dc(), &origin, 1);
    EXPECT_EQ(in_logical.tmHeight, std::abs(cell.y - origin.y));
    EXPECT_EQ(in_logical.tmAveCharWidth, std::abs(cell.x - origin.x));
    SIZE extent{}, pixel_extent{};
    GetTextExtentPoint32A(mapped.dc(), "Hgx", 3, &extent);
    GetTextExtentPoint32A(plain.dc(), "Hgx", 3, &pixel_extent);
    POINT far_end{pixel_extent.cx, pixel_extent.cy};
    DPtoLP(mapped.dc(), &far_end, 1);
    EXPECT_EQ(extent.cx, std::abs(far_end.x - origin.x));
    EXPECT_EQ(extent.cy, std::abs(far_end.y - origin.y));

    SelectObject(mapped.dc(), old_mapped);
    SelectObject(plain.dc(), old_plain);
    DeleteObject(logical);
    DeleteObject(pixels);
}

// Each fixed mode measures the 96-pixel logical inch: 254 units of MM_LOMETRIC, 100 of
// MM_LOENGLISH, 1440 twips.
INSTANTIATE_TEST_SUITE_P(
    Modes, FontHeights,
    ::testing::Values(HeightCase{"text", MM_TEXT, {}, {}, -13, 0, -13, 0},
                      HeightCase{"lometric_character_height", MM_LOMETRIC, {}, {}, -100, 0, -38, 0},
                      HeightCase{"lometric_cell_height", MM_LOMETRIC, {}, {}, 100, 0, 38, 0},
                      HeightCase{"loenglish", MM_LOENGLISH, {}, {}, -25, 0, -24, 0},
                      HeightCase{"twips_twelve_points", MM_TWIPS, {}, {}, -240, 0, -16, 0},
                      HeightCase{"anisotropic_stretched", MM_ANISOTROPIC, {1, 1}, {2, 3}, -8, 5, -24, 10},
                      HeightCase{"anisotropic_flipped", MM_ANISOTROPIC, {10, 10}, {-10, -20}, -9, 0, -18, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// Stock fonts keep their pixel size whatever the mapping.
TEST(MappedText, StockFontsDoNotScale) {
    DibDc mapped(120, -40), plain(120, -40);
    blank(mapped);
    blank(plain);
    SetMapMode(mapped.dc(), MM_ANISOTROPIC);
    SetViewportExtEx(mapped.dc(), 3, 3, nullptr);
    TextOutA(mapped.dc(), 2, 2, "Hi", 2);
    TextOutA(plain.dc(), 6, 6, "Hi", 2);
    EXPECT_EQ(differing_pixels(mapped, plain), 0);
}

struct CurrentPositionCase {
    const char* name;
    int mode;
    UINT align;
    int direction;  // how the position moves: 1 right by the text, -1 left, 0 not at all
};

void PrintTo(const CurrentPositionCase& c, std::ostream* os) { *os << c.name; }

class CurrentPosition : public ::testing::TestWithParam<CurrentPositionCase> {};

// TextOutA ignores its own point and draws at the current position, as MoveToEx left it, then
// moves it along x by the text's extent in logical units, leaving y as it was.
TEST_P(CurrentPosition, IsWhereTextGoesAndMovesPastIt) {
    const CurrentPositionCase& c = GetParam();
    DibDc updating(200, -60), placed(200, -60);
    blank(updating);
    blank(placed);
    for (const DibDc* d : {&updating, &placed}) {
        SetMapMode(d->dc(), c.mode);
        SetViewportOrgEx(d->dc(), 100, 30, nullptr);
    }
    SetTextAlign(updating.dc(), c.align | TA_UPDATECP);
    SetTextAlign(placed.dc(), c.align);
    MoveToEx(updating.dc(), 10, 5, nullptr);
    TextOutA(updating.dc(), -50, -50, "Mid", 3);
    TextOutA(placed.dc(), 10, 5, "Mid", 3);
    EXPECT_GT(inked_pixels(placed), 0);
    EXPECT_EQ(differing_pixels(updating, placed), 0) << "drawn at the current position";

    SIZE extent{};
    GetTextExtentPoint32A(placed.dc(), "Mid", 3, &extent);
    POINT now{};
    GetCurrentPositionEx(updating.dc(), &now);
    EXPECT_EQ(now.y, 5);
    // The position lands on a pixel: within one pixel's worth of logical units of the extent.
    POINT pixel[2] = {{0, 0}, {1, 0}};
    DPtoLP(placed.dc(), pixel, 2);
    EXPECT_NEAR(now.x, 10 + c.direction * extent.cx, std::abs(pixel[1].x - pixel[0].x));
}

INSTANTIATE_TEST_SUITE_P(
    Alignments, CurrentPosition,
    ::testing::Values(CurrentPositionCase{"left_text", MM_TEXT, TA_LEFT, 1},
                      CurrentPositionCase{"right_text", MM_TEXT, TA_RIGHT, -1},
                      CurrentPositionCase{"centre_text", MM_TEXT, TA_CENTER, 0},
                      CurrentPositionCase{"left_lometric", MM_LOMETRIC, TA_LEFT, 1},
                      CurrentPositionCase{"right_loenglish", MM_LOENGLISH, TA_RIGHT | TA_BASELINE, -1},
                      CurrentPositionCase{"left_twips", MM_TWIPS, TA_LEFT | TA_BOTTOM, 1}),
    [](const auto& info) { return std::string(info.param.name); });

// Text output in pieces with TA_UPDATECP lines up as the whole text at once.
TEST(MappedText, PiecesFollowOneAnother) {
    DibDc pieces(200, -40), whole(200, -40);
    blank(pieces);
    blank(whole);
    SetTextAlign(pieces.dc(), TA_UPDATECP);
    MoveToEx(pieces.dc(), 8, 8, nullptr);
    for (const char* piece : {"Up", "dated ", "position"}) TextOutA(pieces.dc(), 0, 0, piece, int(std::strlen(piece)));
    TextOutA(whole.dc(), 8, 8, "Updated position", 16);
    EXPECT_EQ(differing_pixels(pieces, whole), 0);
}

}  // namespace
