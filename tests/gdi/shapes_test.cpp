// Lines, rectangles, ellipses, polygons and pixels.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "gdi_fixture.h"

namespace {

using gdi_test::DibDc;

std::string dots(const DibDc& d, uint32_t ink) {
    std::string out;
    for (int y = 0; y < d.height(); ++y) {
        for (int x = 0; x < d.width(); ++x) out += d.at(x, y) == ink ? '#' : '.';
        out += '\n';
    }
    return out;
}

struct LineCase {
    const char* name;
    POINT from, to;
    const char* expected;
};

class LineToTest : public testing::TestWithParam<LineCase> {};

TEST_P(LineToTest, LeavesOutTheLastPixel) {
    DibDc d(5, -3);
    d.fill(0xFFFFFF);
    MoveToEx(d.dc(), GetParam().from.x, GetParam().from.y, nullptr);
    ASSERT_TRUE(LineTo(d.dc(), GetParam().to.x, GetParam().to.y));
    EXPECT_EQ(dots(d, 0), GetParam().expected) << GetParam().name;
    POINT now{};
    GetCurrentPositionEx(d.dc(), &now);
    EXPECT_EQ(now.x, GetParam().to.x);
    EXPECT_EQ(now.y, GetParam().to.y);
}

INSTANTIATE_TEST_SUITE_P(Gdi, LineToTest,
                         testing::Values(LineCase{"horizontal", {0, 1}, {4, 1}, ".....\n####.\n.....\n"},
                                         LineCase{"backwards", {4, 0}, {0, 0}, ".####\n.....\n.....\n"},
                                         LineCase{"vertical", {2, 0}, {2, 3}, "..#..\n..#..\n..#..\n"},
                                         LineCase{"diagonal", {0, 0}, {3, 3}, "#....\n.#...\n..#..\n"},
                                         LineCase{"point", {1, 1}, {1, 1}, ".....\n.....\n.....\n"}),
                         [](const testing::TestParamInfo<LineCase>& info) { return std::string(info.param.name); });

TEST(GdiShapes, XorPenDrawnTwiceLeavesNothing) {
    DibDc d(4, -1);
    d.fill(0x00FF00);
    SetROP2(d.dc(), R2_XORPEN);
    HPEN pen = CreatePen(PS_SOLID, 1, RGB(255, 255, 255));
    HGDIOBJ old = SelectObject(d.dc(), pen);
    MoveToEx(d.dc(), 0, 0, nullptr);
    LineTo(d.dc(), 4, 0);
    EXPECT_EQ(d.at(0, 0), 0xFF00FFu);
    MoveToEx(d.dc(), 0, 0, nullptr);
    LineTo(d.dc(), 4, 0);
    EXPECT_EQ(d.count(0x00FF00), 4);
    SelectObject(d.dc(), old);
    DeleteObject(pen);
}

TEST(GdiShapes, DottedPenSkipsItsGaps) {
    DibDc d(12, -1);
    d.fill(0xFFFFFF);
    SetBkMode(d.dc(), TRANSPARENT);
    HPEN pen = CreatePen(PS_DOT, 1, RGB(0, 0, 0));
    HGDIOBJ old = SelectObject(d.dc(), pen);
    MoveToEx(d.dc(), 0, 0, nullptr);
    LineTo(d.dc(), 12, 0);
    EXPECT_EQ(dots(d, 0), "###...###...\n");
    SelectObject(d.dc(), old);
    DeleteObject(pen);
}

TEST(GdiShapes, RectangleOutlinesWithPenAndFillsWithBrush) {
    DibDc d(5, -4);
    d.fill(0x123456);
    HGDIOBJ old = SelectObject(d.dc(), GetStockObject(GRAY_BRUSH));
    Rectangle(d.dc(), 0, 0, 5, 4);
    EXPECT_EQ(dots(d, 0), "#####\n#...#\n#...#\n#####\n");
    EXPECT_EQ(d.count(0x808080), 6);
    d.fill(0x123456);
    SelectObject(d.dc(), GetStockObject(NULL_PEN));
    Rectangle(d.dc(), 0, 0, 5, 4);
    // Without a pen the right column and bottom row stay as they were.
    EXPECT_EQ(dots(d, 0x808080), "####.\n####.\n####.\n.....\n");
    SelectObject(d.dc(), old);
}

TEST(GdiShapes, EllipseIsSymmetricAndInsideItsBox) {
    DibDc d(9, -7);
    d.fill(0xFFFFFF);
    SelectObject(d.dc(), GetStockObject(BLACK_BRUSH));
    Ellipse(d.dc(), 0, 0, 9, 7);
    std::string p = dots(d, 0);
    EXPECT_EQ(p, "..#####..\n.#######.\n#########\n#########\n#########\n.#######.\n..#####..\n");
    EXPECT_EQ(d.at(0, 0), 0xFFFFFFu);
    EXPECT_EQ(d.at(4, 3), 0u);
}

TEST(GdiShapes, PolygonFillsAndOutlines) {
    DibDc d(5, -5);
    d.fill(0xFFFFFF);
    HBRUSH gray = static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH));
    SelectObject(d.dc(), gray);
    POINT square[] = {{0, 0}, {4, 0}, {4, 4}, {0, 4}};
    ASSERT_TRUE(Polygon(d.dc(), square, 4));
    EXPECT_EQ(dots(d, 0), "#####\n#...#\n#...#\n#...#\n#####\n");
    EXPECT_EQ(d.count(0x808080), 9);
    EXPECT_FALSE(Polygon(d.dc(), square, 1));
}

TEST(GdiShapes, PixelsOutsideTheBitmapAreRefused) {
    DibDc d(2, -2);
    EXPECT_EQ(SetPixel(d.dc(), 5, 0, RGB(1, 2, 3)), CLR_INVALID);
    EXPECT_EQ(GetPixel(d.dc(), -1, 0), CLR_INVALID);
    EXPECT_EQ(SetPixel(d.dc(), 1, 1, RGB(1, 2, 3)), RGB(1, 2, 3));
    EXPECT_EQ(GetPixel(d.dc(), 1, 1), RGB(1, 2, 3));
    EXPECT_EQ(d.at(1, 1), gdi_test::rgb32(1, 2, 3));
}

TEST(GdiShapes, PatternBrushTilesFromTheOrigin) {
    const BYTE rows[16] = {0xAA, 0, 0x55, 0, 0xAA, 0, 0x55, 0, 0xAA, 0, 0x55, 0, 0xAA, 0, 0x55, 0};
    HBITMAP pattern = CreateBitmap(8, 8, 1, 1, rows);
    HBRUSH brush = CreatePatternBrush(pattern);
    DeleteObject(pattern);  // the brush keeps its own copy
    DibDc d(4, -2);
    SetTextColor(d.dc(), RGB(0, 0, 0));
    SetBkColor(d.dc(), RGB(255, 255, 255));
    RECT r{0, 0, 4, 2};
    FillRect(d.dc(), &r, brush);
    EXPECT_EQ(dots(d, 0xFFFFFF), "#.#.\n.#.#\n");
    DeleteObject(brush);
}

}  // namespace

namespace {

TEST(GdiShapes, FarAwayCoordinatesDrawOnlyWhatIsOnTheBitmap) {
    DibDc d(4, -3);
    d.fill(0xFFFFFF);
    MoveToEx(d.dc(), -1000000000, 1, nullptr);
    ASSERT_TRUE(LineTo(d.dc(), 1000000000, 1));
    EXPECT_EQ(dots(d, 0), "....\n####\n....\n");
    ASSERT_TRUE(PatBlt(d.dc(), -1000000000, 2, 2000000000, 1, BLACKNESS));
    EXPECT_EQ(dots(d, 0), "....\n####\n####\n");
    SelectObject(d.dc(), GetStockObject(BLACK_BRUSH));
    ASSERT_TRUE(Rectangle(d.dc(), -1000000000, -1000000000, 1000000000, 1000000000));
    EXPECT_EQ(d.count(0), 12);
}

}  // namespace
