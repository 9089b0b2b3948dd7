// BitBlt and StretchBlt between memory DCs: raster operations, formats, orientation, clipping.
#include <gtest/gtest.h>
#include <windows.h>

#include "gdi_fixture.h"

namespace {

using gdi_test::DibDc;
using gdi_test::rgb32;

// One raster operation and the 24-bit pixel it must leave in the destination.
struct RopCase {
    const char* name;
    DWORD rop;
    uint32_t expected;
};

// Source 0x0F0F0F-ish pixel, destination and pattern chosen so every operator differs.
constexpr uint32_t src_px = 0x3C5A0F, dst_px = 0x0FF0AA, pat_px = 0x123456;

class RopTest : public testing::TestWithParam<RopCase> {};

// Blits one pixel of a 2x2 picture, so the neighbours to the right and below show whether the
// operation stays inside its block.
TEST_P(RopTest, CombinesSourcePatternAndDestination) {
    DibDc src(2, -2), dst(2, -2);
    src.fill(src_px);
    dst.fill(dst_px);
    // The same colour as pat_px: a COLORREF keeps red in its low byte, while a 32-bit DIB pixel
    // keeps blue there, so the two numbers differ although the colour does not.
    HBRUSH brush = CreateSolidBrush(RGB(0x12, 0x34, 0x56));
    HGDIOBJ old = SelectObject(dst.dc(), brush);
    ASSERT_TRUE(BitBlt(dst.dc(), 0, 0, 1, 1, src.dc(), 0, 0, GetParam().rop));
    EXPECT_EQ(dst.at(0, 0), GetParam().expected) << GetParam().name;
    EXPECT_EQ(dst.at(1, 0), dst_px) << "outside the block";
    EXPECT_EQ(dst.at(0, 1), dst_px) << "outside the block";
    // A brush cannot be deleted properly while a DC holds it, so the old one goes back first.
    SelectObject(dst.dc(), old);
    DeleteObject(brush);
}

// The expected values are worked out from the same constants: SRCAND gives 0x3C5A0F & 0x0FF0AA =
// 0x0C500A and SRCINVERT gives 0x33AAA5. The inverting cases are masked to 24 bits because ~ also
// sets the unused top byte.
INSTANTIATE_TEST_SUITE_P(
    Gdi, RopTest,
    testing::Values(RopCase{"SRCCOPY", SRCCOPY, src_px}, RopCase{"SRCAND", SRCAND, src_px & dst_px},
                    RopCase{"SRCPAINT", SRCPAINT, src_px | dst_px}, RopCase{"SRCINVERT", SRCINVERT, src_px ^ dst_px},
                    RopCase{"NOTSRCCOPY", NOTSRCCOPY, ~src_px & 0xFFFFFF}, RopCase{"PATCOPY", PATCOPY, pat_px},
                    RopCase{"PATINVERT", PATINVERT, pat_px ^ dst_px}, RopCase{"DSTINVERT", DSTINVERT, ~dst_px & 0xFFFFFF},
                    RopCase{"BLACKNESS", BLACKNESS, 0x000000}, RopCase{"WHITENESS", WHITENESS, 0xFFFFFF}),
    [](const testing::TestParamInfo<RopCase>& info) { return std::string(info.param.name); });

// A positive height makes the source bottom-up and a negative one makes the destination top-down,
// so the copy has to flip the row order as well as turn indices into colours.
TEST(GdiBlit, EightBitBottomUpGoesThroughItsColourTable) {
    std::vector<COLORREF> table = {RGB(0, 0, 0), RGB(255, 0, 0), RGB(0, 255, 0), RGB(1, 2, 3)};
    DibDc src(3, 2, 8, table);  // bottom-up
    src.set(0, 0, 1);
    src.set(1, 0, 2);
    src.set(2, 0, 3);
    src.set(0, 1, 3);
    // The first row in memory is the bottom row of the picture.
    EXPECT_EQ(static_cast<uint8_t*>(src.row(1))[0], 3);
    DibDc dst(3, -2);
    ASSERT_TRUE(BitBlt(dst.dc(), 0, 0, 3, 2, src.dc(), 0, 0, SRCCOPY));
    EXPECT_EQ(dst.at(0, 0), rgb32(255, 0, 0));
    EXPECT_EQ(dst.at(1, 0), rgb32(0, 255, 0));
    EXPECT_EQ(dst.at(2, 0), rgb32(1, 2, 3));
    EXPECT_EQ(dst.at(0, 1), rgb32(1, 2, 3));
    // Never set in the source, so it still has index 0, which the table maps to black.
    EXPECT_EQ(dst.at(1, 1), 0u);
}

// Packed pixels run from the high bits down, so the leftmost pixel sits in the top nibble or top
// bit of its byte.
TEST(GdiBlit, FourAndOneBitDibsReadTheirNibblesAndBits) {
    std::vector<uint8_t> storage;
    std::vector<COLORREF> table16(16);
    for (int i = 0; i < 16; ++i) table16[size_t(i)] = RGB(i * 16, 0, 0);
    void* bits = nullptr;
    HBITMAP four = CreateDIBSection(nullptr, gdi_test::dib_info(storage, 3, -1, 4, table16), DIB_RGB_COLORS, &bits,
                                    nullptr, 0);
    ASSERT_NE(four, nullptr);
    // 0x5A holds indices 5 and 10, and the high nibble of 0xF0 holds 15; with red at index * 16
    // these become 80, 160 and 240. They are written now because `bits` is pointed at the second
    // bitmap below.
    static_cast<uint8_t*>(bits)[0] = 0x5A;
    static_cast<uint8_t*>(bits)[1] = 0xF0;
    HBITMAP one = CreateDIBSection(nullptr, gdi_test::dib_info(storage, 10, -1, 1, {RGB(0, 0, 0), RGB(0, 0, 255)}),
                                   DIB_RGB_COLORS, &bits, nullptr, 0);
    ASSERT_NE(one, nullptr);
    // 0x81 sets pixels 0 and 7, and 0x40 in the second byte sets pixel 8 + 1 = 9. A width of 10
    // makes the read cross a byte boundary.
    static_cast<uint8_t*>(bits)[0] = 0x81;
    static_cast<uint8_t*>(bits)[1] = 0x40;
    HDC mem = CreateCompatibleDC(nullptr);
    DibDc dst(10, -2);
    HGDIOBJ old = SelectObject(mem, four);
    BitBlt(dst.dc(), 0, 0, 3, 1, mem, 0, 0, SRCCOPY);
    SelectObject(mem, one);
    BitBlt(dst.dc(), 0, 1, 10, 1, mem, 0, 0, SRCCOPY);
    // Puts the DC's first bitmap back, so that neither DIB is selected when it is deleted.
    SelectObject(mem, old);
    EXPECT_EQ(dst.at(0, 0), rgb32(5 * 16, 0, 0));
    EXPECT_EQ(dst.at(1, 0), rgb32(10 * 16, 0, 0));
    EXPECT_EQ(dst.at(2, 0), rgb32(15 * 16, 0, 0));
    std::vector<uint32_t> row;
    for (int x = 0; x < 10; ++x) row.push_back(dst.at(x, 1));
    // Index 1 is pure blue, which is 0xFF in a 32-bit pixel.
    std::vector<uint32_t> expected = {0xFF, 0, 0, 0, 0, 0, 0, 0xFF, 0, 0xFF};
    EXPECT_EQ(row, expected);
    DeleteDC(mem);
    DeleteObject(four);
    DeleteObject(one);
}

TEST(GdiBlit, CopyIsClippedToTheSourceBitmap) {
    DibDc src(4, -4), dst(8, -8);
    src.fill(0x111111);
    dst.fill(0x999999);
    // Asks for 6x6 pixels from (1, 1) of a 4x4 source, where only 3x3 exist. They land on columns
    // and rows 2..4 of the destination; (5, 5) would need source pixel (4, 4), so it keeps its old
    // colour.
    ASSERT_TRUE(BitBlt(dst.dc(), 2, 2, 6, 6, src.dc(), 1, 1, SRCCOPY));
    EXPECT_EQ(dst.count(0x111111), 9);  // source columns and rows 1..3 only
    EXPECT_EQ(dst.at(2, 2), 0x111111u);
    EXPECT_EQ(dst.at(4, 4), 0x111111u);
    EXPECT_EQ(dst.at(5, 5), 0x999999u);
}

// A way to set the clip region of an 8x8 DC, the number of pixels a full blit may then paint, and
// one device point on each side of the edge.
struct ClipCase {
    const char* name;
    void (*clip)(HDC);
    int expected_painted;
    POINT inside;
    POINT outside;
};

void clip_intersect(HDC dc) { IntersectClipRect(dc, 2, 2, 5, 4); }
// Removes rows 0..3, half of the 64 pixels; row 4 is the first one painted.
void clip_exclude(HDC dc) { ExcludeClipRect(dc, 0, 0, 8, 4); }
// Two separate rectangles of 2x2 and 2x3 pixels, 10 in all, so the region cannot be treated as its
// bounding box.
void clip_region(HDC dc) {
    HRGN r = CreateRectRgn(1, 1, 3, 3);
    HRGN s = CreateRectRgn(5, 5, 7, 8);
    CombineRgn(r, r, s, RGN_OR);
    SelectClipRgn(dc, r);
    DeleteObject(r);  // the DC keeps its own copy
    DeleteObject(s);
}
// The clip region is held in device units, so putting the origin back does not move it. The later
// blit still paints only the 2x2 block at (3, 3).
void clip_viewport_then_intersect(HDC dc) {
    SetViewportOrgEx(dc, 3, 3, nullptr);
    IntersectClipRect(dc, 0, 0, 2, 2);  // logical: lands on device 3..5
    SetViewportOrgEx(dc, 0, 0, nullptr);
}

class ClipTest : public testing::TestWithParam<ClipCase> {};

TEST_P(ClipTest, BlitTouchesOnlyTheClipRegion) {
    const ClipCase& c = GetParam();
    DibDc src(8, -8), dst(8, -8);
    src.fill(0x00FF00);
    c.clip(dst.dc());
    ASSERT_TRUE(BitBlt(dst.dc(), 0, 0, 8, 8, src.dc(), 0, 0, SRCCOPY));
    EXPECT_EQ(dst.count(0x00FF00), c.expected_painted);
    EXPECT_EQ(dst.at(c.inside.x, c.inside.y), 0x00FF00u);
    // Expects the zero that a new DIB section starts with.
    EXPECT_EQ(dst.at(c.outside.x, c.outside.y), 0u);
}

// Right and bottom edges are exclusive: the intersect case covers (5 - 2) * (4 - 2) = 6 pixels,
// and (5, 3) is already outside.
INSTANTIATE_TEST_SUITE_P(Gdi, ClipTest,
                         testing::Values(ClipCase{"intersect", clip_intersect, 6, {2, 2}, {5, 3}},
                                         ClipCase{"exclude", clip_exclude, 32, {0, 4}, {7, 3}},
                                         ClipCase{"region", clip_region, 10, {6, 7}, {3, 3}},
                                         ClipCase{"viewport", clip_viewport_then_intersect, 4, {4, 4}, {2, 2}}),
                         [](const testing::TestParamInfo<ClipCase>& info) { return std::string(info.param.name); });

TEST(GdiBlit, ViewportOriginMovesBothEnds) {
    DibDc src(4, -4), dst(6, -6);
    src.set(0, 0, 0xABCDEF);
    // Logical (1, 1) becomes device (1 + 2, 1 + 1) = (3, 2).
    SetViewportOrgEx(dst.dc(), 2, 1, nullptr);
    BitBlt(dst.dc(), 1, 1, 1, 1, src.dc(), 0, 0, SRCCOPY);
    EXPECT_EQ(dst.at(3, 2), 0xABCDEFu);
    POINT previous{};
    // The offset is added to the current origin and brings it back to (0, 0), while `previous`
    // receives the origin from before the call.
    OffsetViewportOrgEx(dst.dc(), -2, -1, &previous);
    EXPECT_EQ(previous.x, 2);
    EXPECT_EQ(previous.y, 1);
    BitBlt(dst.dc(), 0, 0, 1, 1, src.dc(), 0, 0, SRCCOPY);
    EXPECT_EQ(dst.at(0, 0), 0xABCDEFu);
}

TEST(GdiBlit, StretchBltDoublesByNearestPixel) {
    DibDc src(2, -2), dst(4, -4);
    src.set(0, 0, 1);
    src.set(1, 0, 2);
    src.set(0, 1, 3);
    src.set(1, 1, 4);
    // This mode repeats or drops pixels without blending, so the small test values must come
    // through unchanged, each as a 2x2 block.
    SetStretchBltMode(dst.dc(), COLORONCOLOR);
    EXPECT_EQ(GetStretchBltMode(dst.dc()), COLORONCOLOR);
    ASSERT_TRUE(StretchBlt(dst.dc(), 0, 0, 4, 4, src.dc(), 0, 0, 2, 2, SRCCOPY));
    uint32_t expected[4][4] = {{1, 1, 2, 2}, {1, 1, 2, 2}, {3, 3, 4, 4}, {3, 3, 4, 4}};
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) EXPECT_EQ(dst.at(x, y), expected[y][x]) << x << "," << y;
}

TEST(GdiBlit, StretchBltMirrorsOnNegativeWidth) {
    DibDc src(3, -1), dst(3, -1);
    src.set(0, 0, 1);
    src.set(1, 0, 2);
    src.set(2, 0, 3);
    // Starts at column 2 and runs left over three columns: source pixel 0 lands on column 2 and
    // source pixel 2 on column 0.
    ASSERT_TRUE(StretchBlt(dst.dc(), 2, 0, -3, 1, src.dc(), 0, 0, 3, 1, SRCCOPY));
    EXPECT_EQ(dst.at(0, 0), 3u);
    EXPECT_EQ(dst.at(1, 0), 2u);
    EXPECT_EQ(dst.at(2, 0), 1u);
}

TEST(GdiBlit, MonochromeBitmapTakesTheDestinationColours) {
    const BYTE rows[4] = {0x80, 0, 0x40, 0};  // 1 = white, 0 = black, rows padded to 16 bits
    HBITMAP mono = CreateBitmap(2, 2, 1, 1, rows);
    HDC mem = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(mem, mono);
    DibDc dst(2, -2);
    // A monochrome source has no colours of its own: 0 bits take the destination DC's text colour
    // and 1 bits its background colour. 0x80 therefore gives blue then red, and 0x40 starts its
    // row with red.
    SetTextColor(dst.dc(), RGB(255, 0, 0));
    SetBkColor(dst.dc(), RGB(0, 0, 255));
    BitBlt(dst.dc(), 0, 0, 2, 2, mem, 0, 0, SRCCOPY);
    EXPECT_EQ(dst.at(0, 0), rgb32(0, 0, 255));
    EXPECT_EQ(dst.at(1, 0), rgb32(255, 0, 0));
    EXPECT_EQ(dst.at(0, 1), rgb32(255, 0, 0));
    SelectObject(mem, old);
    DeleteDC(mem);
    DeleteObject(mono);
}

TEST(GdiBlit, ColourToMonochromeMarksTheSourceBackground) {
    DibDc src(2, -1);
    src.set(0, 0, rgb32(10, 20, 30));
    src.set(1, 0, rgb32(200, 200, 200));
    // Going to monochrome, the background colour of the source DC decides: pixels equal to it
    // become 1 (white) and the others 0 (black), however bright they are.
    SetBkColor(src.dc(), RGB(10, 20, 30));
    HBITMAP mono = CreateBitmap(2, 1, 1, 1, nullptr);
    HDC mem = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(mem, mono);
    BitBlt(mem, 0, 0, 2, 1, src.dc(), 0, 0, SRCCOPY);
    EXPECT_EQ(GetPixel(mem, 0, 0), RGB(255, 255, 255));
    EXPECT_EQ(GetPixel(mem, 1, 0), RGB(0, 0, 0));
    SelectObject(mem, old);
    DeleteDC(mem);
    DeleteObject(mono);
}

TEST(GdiBlit, OverlappingCopyOnOneBitmapUsesTheOriginalPixels) {
    DibDc dc(5, -1);
    for (int x = 0; x < 5; ++x) dc.set(x, 0, uint32_t(x + 1));
    // Shifts 1 2 3 4 right by one within the same row. Copying left to right in place would read
    // pixels already overwritten and spread the first 1 over the whole row.
    BitBlt(dc.dc(), 1, 0, 4, 1, dc.dc(), 0, 0, SRCCOPY);
    std::vector<uint32_t> row;
    for (int x = 0; x < 5; ++x) row.push_back(dc.at(x, 0));
    EXPECT_EQ(row, (std::vector<uint32_t>{1, 1, 2, 3, 4}));
}

TEST(GdiBlit, CompatibleBitmapFollowsTheSelectedBitmap) {
    DibDc eight(4, 4, 8, gdi_test::blue_ramp());
    HBITMAP like_dib = CreateCompatibleBitmap(eight.dc(), 3, 3);
    DIBSECTION ds{};
    // The returned size tells the kinds apart: a DIB section fills a whole DIBSECTION, a plain
    // bitmap only a BITMAP.
    ASSERT_EQ(GetObjectA(like_dib, sizeof ds, &ds), int(sizeof ds));
    EXPECT_EQ(ds.dsBm.bmBitsPixel, 8);
    HDC fresh = CreateCompatibleDC(nullptr);  // holds the 1x1 monochrome bitmap
    HBITMAP like_mono = CreateCompatibleBitmap(fresh, 3, 3);
    BITMAP bm{};
    GetObjectA(like_mono, sizeof bm, &bm);
    EXPECT_EQ(bm.bmBitsPixel, 1);
    EXPECT_EQ(CreateCompatibleBitmap(fresh, -1, 3), nullptr);
    DeleteDC(fresh);
    DeleteObject(like_dib);
    DeleteObject(like_mono);
}

// Each case spoils a valid 4x4 8-bit header in one respect and expects creation to fail. The huge
// one asks for 2^30 * 2^20 = 2^50 bytes, which also overflows a 32-bit size.
TEST(GdiBlit, DibSectionRefusesWhatItCannotHold) {
    std::vector<uint8_t> storage;
    struct Bad {
        const char* name;
        void (*spoil)(BITMAPINFOHEADER&);
    } cases[] = {
        {"zero width", [](BITMAPINFOHEADER& h) { h.biWidth = 0; }},
        {"zero height", [](BITMAPINFOHEADER& h) { h.biHeight = 0; }},
        {"two planes", [](BITMAPINFOHEADER& h) { h.biPlanes = 2; }},
        {"7 bits", [](BITMAPINFOHEADER& h) { h.biBitCount = 7; }},
        {"RLE", [](BITMAPINFOHEADER& h) { h.biCompression = BI_RLE8; }},
        {"huge", [](BITMAPINFOHEADER& h) { h.biWidth = 1 << 30; h.biHeight = 1 << 20; }},
    };
    for (const Bad& c : cases) {
        BITMAPINFO* info = gdi_test::dib_info(storage, 4, 4, 8);
        c.spoil(info->bmiHeader);
        // A non-null start value proves that the failing call itself clears the pointer.
        void* bits = reinterpret_cast<void*>(1);
        EXPECT_EQ(CreateDIBSection(nullptr, info, DIB_RGB_COLORS, &bits, nullptr, 0), nullptr) << c.name;
        EXPECT_EQ(bits, nullptr) << c.name;
    }
}

TEST(GdiBlit, StretchDibitsCountsBottomUpRowsFromTheBottom) {
    std::vector<uint8_t> storage;
    BITMAPINFO* info = gdi_test::dib_info(storage, 4, 2, 32);
    uint32_t pixels[8] = {1, 2, 3, 4, 5, 6, 7, 8};  // bottom row first
    DibDc dst(4, -2);
    // Source y is 1 in a bottom-up picture, which selects the second row in memory, 5 6 7 8. The
    // result is the number of scan lines copied.
    EXPECT_EQ(StretchDIBits(dst.dc(), 0, 0, 4, 1, 0, 1, 4, 1, pixels, info, DIB_RGB_COLORS, SRCCOPY), 1);
    EXPECT_EQ(dst.at(0, 0), 5u);  // source row 1 from the bottom is the top row
    // Copies both rows, so the first row in memory ends up at the bottom and its last value, 4, at
    // (3, 1).
    EXPECT_EQ(SetDIBitsToDevice(dst.dc(), 0, 0, 4, 2, 0, 0, 0, 2, pixels, info, DIB_RGB_COLORS), 2);
    EXPECT_EQ(dst.at(0, 0), 5u);
    EXPECT_EQ(dst.at(3, 1), 4u);
}

}  // namespace
