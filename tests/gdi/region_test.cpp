// Region objects and their combinations.
#include <gtest/gtest.h>
#include <windows.h>

namespace {

struct CombineCase {
    const char* name;
    int mode;
    int type;
    RECT box;
    int area;
};

int area_of(HRGN rgn) {
    int n = 0;
    for (int y = -1; y < 12; ++y)
        for (int x = -1; x < 12; ++x) n += PtInRegion(rgn, x, y) ? 1 : 0;
    return n;
}

class CombineRgnTest : public testing::TestWithParam<CombineCase> {};

TEST_P(CombineRgnTest, CombinesTwoOverlappingSquares) {
    HRGN a = CreateRectRgn(0, 0, 6, 6), b = CreateRectRgn(3, 3, 9, 9), out = CreateRectRgn(0, 0, 0, 0);
    EXPECT_EQ(CombineRgn(out, a, b, GetParam().mode), GetParam().type);
    RECT box{};
    GetRgnBox(out, &box);
    EXPECT_TRUE(EqualRect(&box, &GetParam().box)) << GetParam().name;
    EXPECT_EQ(area_of(out), GetParam().area) << GetParam().name;
    for (HRGN r : {a, b, out}) DeleteObject(r);
}

INSTANTIATE_TEST_SUITE_P(Gdi, CombineRgnTest,
                         testing::Values(CombineCase{"and", RGN_AND, SIMPLEREGION, {3, 3, 6, 6}, 9},
                                         CombineCase{"or", RGN_OR, COMPLEXREGION, {0, 0, 9, 9}, 63},
                                         CombineCase{"xor", RGN_XOR, COMPLEXREGION, {0, 0, 9, 9}, 54},
                                         CombineCase{"diff", RGN_DIFF, COMPLEXREGION, {0, 0, 6, 6}, 27},
                                         CombineCase{"copy", RGN_COPY, SIMPLEREGION, {0, 0, 6, 6}, 36}),
                         [](const testing::TestParamInfo<CombineCase>& info) { return std::string(info.param.name); });

TEST(GdiRegion, EmptyOffsetAndStaleRegions) {
    HRGN r = CreateRectRgn(5, 5, 2, 2);  // corners in any order
    RECT box{};
    EXPECT_EQ(GetRgnBox(r, &box), SIMPLEREGION);
    EXPECT_EQ(box.left, 2);
    EXPECT_EQ(OffsetRgn(r, 10, 0), SIMPLEREGION);
    EXPECT_TRUE(PtInRegion(r, 12, 2));
    EXPECT_FALSE(PtInRegion(r, 2, 2));
    SetRectRgn(r, 0, 0, 0, 0);
    EXPECT_EQ(GetRgnBox(r, &box), NULLREGION);
    DeleteObject(r);
    EXPECT_EQ(GetRgnBox(r, &box), ERROR);
    EXPECT_EQ(CombineRgn(r, r, r, RGN_OR), ERROR);
}

}  // namespace
