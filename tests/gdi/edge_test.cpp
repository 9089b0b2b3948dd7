// DrawEdge's pixel rules, the focus rectangle, rectangle fills and frame controls.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "gdi_fixture.h"

namespace {

using gdi_test::DibDc;

constexpr uint32_t untouched = 0x123456;

uint32_t color_of(char c) {
    switch (c) {
    case 'L': return 0xDFDFDF;  // 3D light
    case 'D': return 0x000000;  // dark shadow, window frame
    case 'H': return 0xFFFFFF;  // highlight, window
    case 'S': return 0x808080;  // shadow
    case 'F': return 0xC0C0C0;  // face
    default: return untouched;
    }
}

std::string picture(const DibDc& d) {
    std::string out;
    for (int y = 0; y < d.height(); ++y) {
        for (int x = 0; x < d.width(); ++x) {
            char c = '?';
            for (char k : std::string("LDHSF.")) if (color_of(k) == d.at(x, y)) c = k;
            out += c;
        }
        out += '\n';
    }
    return out;
}

struct EdgeCase {
    const char* name;
    UINT edge;
    UINT flags;
    const char* expected;
};

class DrawEdgeTest : public testing::TestWithParam<EdgeCase> {};

TEST_P(DrawEdgeTest, PaintsTheClassicRings) {
    DibDc d(6, -6);
    d.fill(untouched);
    RECT r{0, 0, 6, 6};
    ASSERT_TRUE(DrawEdge(d.dc(), &r, GetParam().edge, GetParam().flags));
    EXPECT_EQ(picture(d), GetParam().expected) << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(
    Gdi, DrawEdgeTest,
    testing::Values(
        EdgeCase{"raised", EDGE_RAISED, BF_RECT, "LLLLLD\nLHHHSD\nLH..SD\nLH..SD\nLSSSSD\nDDDDDD\n"},
        EdgeCase{"sunken_middle", EDGE_SUNKEN, BF_RECT | BF_MIDDLE, "SSSSSH\nSDDDLH\nSDFFLH\nSDFFLH\nSLLLLH\nHHHHHH\n"},
        EdgeCase{"etched", EDGE_ETCHED, BF_RECT, "SSSSSH\nSHHHSH\nSH..SH\nSH..SH\nSSSSSH\nHHHHHH\n"},
        EdgeCase{"bump", EDGE_BUMP, BF_RECT, "LLLLLD\nLDDDLD\nLD..LD\nLD..LD\nLLLLLD\nDDDDDD\n"},
        EdgeCase{"raised_soft", EDGE_RAISED, BF_RECT | BF_SOFT, "HHHHHD\nHLLLSD\nHL..SD\nHL..SD\nHSSSSD\nDDDDDD\n"},
        EdgeCase{"sunken_soft", EDGE_SUNKEN, BF_RECT | BF_SOFT, "DDDDDH\nDSSSLH\nDS..LH\nDS..LH\nDLLLLH\nHHHHHH\n"},
        EdgeCase{"top_left_only", EDGE_SUNKEN, BF_TOPLEFT, "SSSSSS\nSDDDDD\nSD....\nSD....\nSD....\nSD....\n"},
        EdgeCase{"bottom_right_only", EDGE_RAISED, BF_BOTTOMRIGHT, "....SD\n....SD\n....SD\n....SD\nSSSSSD\nDDDDDD\n"},
        EdgeCase{"flat", EDGE_RAISED, BF_RECT | BF_FLAT | BF_MIDDLE, "SSSSSS\nSFFFFS\nSFFFFS\nSFFFFS\nSFFFFS\nSSSSSS\n"},
        EdgeCase{"mono", EDGE_SUNKEN, BF_RECT | BF_MONO, "DDDDDD\nDHHHHD\nDH..HD\nDH..HD\nDHHHHD\nDDDDDD\n"},
        EdgeCase{"inner_only", BDR_RAISEDINNER, BF_RECT, "HHHHHS\nH....S\nH....S\nH....S\nH....S\nSSSSSS\n"}),
    [](const testing::TestParamInfo<EdgeCase>& info) { return std::string(info.param.name); });

TEST(GdiDrawEdge, AdjustLeavesTheInside) {
    struct {
        UINT edge, flags;
        RECT expected;
    } cases[] = {
        {EDGE_RAISED, BF_RECT | BF_ADJUST, {12, 22, 48, 38}},
        {EDGE_SUNKEN, BF_TOPLEFT | BF_ADJUST, {12, 22, 50, 40}},
        {BDR_SUNKENOUTER, BF_RECT | BF_ADJUST, {11, 21, 49, 39}},
        {EDGE_RAISED, BF_RECT, {10, 20, 50, 40}},
    };
    DibDc d(64, -64);
    for (const auto& c : cases) {
        RECT r{10, 20, 50, 40};
        DrawEdge(d.dc(), &r, c.edge, c.flags);
        EXPECT_TRUE(EqualRect(&r, &c.expected)) << r.left << "," << r.top << "," << r.right << "," << r.bottom;
    }
}

TEST(GdiFill, FocusRectangleIsDottedAndUndoesItself) {
    DibDc d(6, -4);
    d.fill(0);
    RECT r{0, 0, 6, 4};
    DrawFocusRect(d.dc(), &r);
    std::string dots;
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 6; ++x) dots += d.at(x, y) == 0xFFFFFF ? '#' : '.';
        dots += '\n';
    }
    EXPECT_EQ(dots, "#.#.#.\n.....#\n#.....\n.#.#.#\n");
    DrawFocusRect(d.dc(), &r);
    EXPECT_EQ(d.count(0), 24);
}

TEST(GdiFill, FrameRectAndInvertRect) {
    DibDc d(5, -4);
    d.fill(0);
    RECT r{0, 0, 5, 4};
    FrameRect(d.dc(), &r, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    EXPECT_EQ(d.count(0xFFFFFF), 14);
    EXPECT_EQ(d.at(2, 2), 0u);
    RECT inner{1, 1, 4, 3};
    InvertRect(d.dc(), &inner);
    EXPECT_EQ(d.count(0xFFFFFF), 20);
    RECT empty{3, 3, 1, 1};
    EXPECT_EQ(FillRect(d.dc(), &empty, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH))), 1);
    EXPECT_EQ(d.count(0xFFFFFF), 20);
}

TEST(GdiFrameControl, CheckBoxShowsItsMarkOnlyWhenChecked) {
    struct {
        UINT state;
        uint32_t centre;
        uint32_t background;
    } cases[] = {
        {DFCS_BUTTONCHECK, 0xFFFFFF, 0xFFFFFF},
        {DFCS_BUTTONCHECK | DFCS_CHECKED, 0x000000, 0xFFFFFF},
        {DFCS_BUTTONCHECK | DFCS_PUSHED, 0xC0C0C0, 0xC0C0C0},
        {DFCS_BUTTONCHECK | DFCS_CHECKED | DFCS_INACTIVE, 0x808080, 0xC0C0C0},
    };
    for (const auto& c : cases) {
        DibDc d(13, -13);
        RECT r{0, 0, 13, 13};
        ASSERT_TRUE(DrawFrameControl(d.dc(), &r, DFC_BUTTON, c.state));
        EXPECT_EQ(d.at(6, 6), c.centre) << c.state;   // on the mark's stroke
        EXPECT_EQ(d.at(3, 3), c.background) << c.state;  // above the mark
        EXPECT_EQ(d.at(0, 0), 0x808080u);  // sunken edge
        EXPECT_EQ(d.at(12, 12), 0xFFFFFFu);
    }
}

TEST(GdiFrameControl, ScrollArrowsPointTheirWay) {
    struct {
        UINT kind;
        POINT tip;
        POINT base;
    } cases[] = {
        {DFCS_SCROLLDOWN, {7, 9}, {4, 6}},
        {DFCS_SCROLLUP, {7, 6}, {4, 9}},
        {DFCS_SCROLLCOMBOBOX, {7, 9}, {4, 6}},
    };
    for (const auto& c : cases) {
        DibDc d(16, -16);
        RECT r{0, 0, 16, 16};
        ASSERT_TRUE(DrawFrameControl(d.dc(), &r, DFC_SCROLL, c.kind));
        int arrow = 0;
        for (int y = 2; y < 14; ++y)
            for (int x = 2; x < 14; ++x) arrow += d.at(x, y) == 0;
        EXPECT_EQ(arrow, 16) << c.kind;  // 7 + 5 + 3 + 1
        EXPECT_EQ(d.at(c.tip.x, c.tip.y), 0u) << c.kind;
        EXPECT_EQ(d.at(c.base.x, c.base.y), 0u) << c.kind;
        EXPECT_EQ(d.at(0, 0), 0xDFDFDFu);
        EXPECT_EQ(d.at(15, 15), 0u);
    }
}

}  // namespace
