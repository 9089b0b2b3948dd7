// Mapping modes: the points LPtoDP and DPtoLP give in each mode, the isotropic adjustment, and
// drawing calls, pens, text and clipping going through the mapping.
#include <gtest/gtest.h>
#include <windows.h>

#include "gdi_fixture.h"

using gdi_test::DibDc;

namespace {

POINT mapped(HDC dc, POINT p) {
    LPtoDP(dc, &p, 1);
    return p;
}

// Bounds of the pixels of one colour, or an empty rectangle.
RECT bounds_of(const DibDc& d, uint32_t color) {
    RECT r{d.width(), d.height(), 0, 0};
    for (int y = 0; y < d.height(); ++y)
        for (int x = 0; x < d.width(); ++x)
            if (d.at(x, y) == color) {
                r.left = std::min<LONG>(r.left, x);
                r.top = std::min<LONG>(r.top, y);
                r.right = std::max<LONG>(r.right, x + 1);
                r.bottom = std::max<LONG>(r.bottom, y + 1);
            }
    return r;
}

}  // namespace

// One logical inch is 96 pixels, and y grows upwards, in every fixed mode but MM_TEXT.
TEST(GdiMapping, FixedModesMeasureTheLogicalInch) {
    struct {
        int mode;
        int units_per_inch;
        int y_sign;
    } cases[] = {
        {MM_TEXT, 96, 1},         {MM_LOMETRIC, 254, -1}, {MM_HIMETRIC, 2540, -1}, {MM_LOENGLISH, 100, -1},
        {MM_HIENGLISH, 1000, -1}, {MM_TWIPS, 1440, -1},
    };
    DibDc d(10, 10);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        EXPECT_NE(SetMapMode(d.dc(), c.mode), 0);
        EXPECT_EQ(GetMapMode(d.dc()), c.mode);
        POINT inch = mapped(d.dc(), POINT{c.units_per_inch, c.y_sign * c.units_per_inch});
        EXPECT_EQ(inch.x, 96);
        EXPECT_EQ(inch.y, 96);
        POINT half = mapped(d.dc(), POINT{c.units_per_inch / 2, 0});
        EXPECT_EQ(half.x, 48);
    }
}

TEST(GdiMapping, IsotropicKeepsUnitsSquareAndTheAxesTheirDirection) {
    struct {
        SIZE window;
        SIZE viewport;
        SIZE expected;
    } cases[] = {
        {{1000, 1000}, {200, -100}, {100, -100}},  // x would be longer: it shrinks
        {{1000, 1000}, {-100, 300}, {-100, 100}},  // y would be longer, x points left
        {{100, 200}, {100, 100}, {50, 100}},
        {{10, 10}, {40, 40}, {40, 40}},            // already square
    };
    DibDc d(10, 10);
    for (const auto& c : cases) {
        SetMapMode(d.dc(), MM_TEXT);
        SetMapMode(d.dc(), MM_ISOTROPIC);
        EXPECT_TRUE(SetWindowExtEx(d.dc(), c.window.cx, c.window.cy, nullptr));
        EXPECT_TRUE(SetViewportExtEx(d.dc(), c.viewport.cx, c.viewport.cy, nullptr));
        SIZE ext{};
        GetViewportExtEx(d.dc(), &ext);
        EXPECT_EQ(ext.cx, c.expected.cx);
        EXPECT_EQ(ext.cy, c.expected.cy);
        // Anisotropic keeps what it is given.
        SetMapMode(d.dc(), MM_ANISOTROPIC);
        SetViewportExtEx(d.dc(), c.viewport.cx, c.viewport.cy, nullptr);
        GetViewportExtEx(d.dc(), &ext);
        EXPECT_EQ(ext.cx, c.viewport.cx);
        EXPECT_EQ(ext.cy, c.viewport.cy);
    }
}

TEST(GdiMapping, ExtentsChangeOnlyInTheScalableModes) {
    DibDc d(10, 10);
    SIZE before{};
    EXPECT_TRUE(SetWindowExtEx(d.dc(), 5, 5, &before));  // ignored in MM_TEXT
    EXPECT_EQ(before.cx, 1);
    SIZE now{};
    GetWindowExtEx(d.dc(), &now);
    EXPECT_EQ(now.cx, 1);
    SetMapMode(d.dc(), MM_ANISOTROPIC);
    EXPECT_FALSE(SetWindowExtEx(d.dc(), 0, 5, nullptr));
    EXPECT_FALSE(SetViewportExtEx(d.dc(), 5, 0, nullptr));
    EXPECT_TRUE(SetWindowExtEx(d.dc(), 10, 10, nullptr));
    EXPECT_TRUE(ScaleViewportExtEx(d.dc(), 3, 1, 2, 1, nullptr));
    GetViewportExtEx(d.dc(), &now);
    EXPECT_EQ(now.cx, 3);
    EXPECT_EQ(now.cy, 2);
    EXPECT_EQ(SetMapMode(d.dc(), 0), 0);
    EXPECT_EQ(SetMapMode(d.dc(), MM_MAX + 1), 0);
    EXPECT_EQ(GetMapMode(d.dc()), MM_ANISOTROPIC);
}

// Origins and extents together, and DPtoLP undoing LPtoDP.
TEST(GdiMapping, OriginsAndExtentsRoundTrip) {
    DibDc d(10, 10);
    SetMapMode(d.dc(), MM_ANISOTROPIC);
    SetWindowOrgEx(d.dc(), 100, 100, nullptr);
    SetWindowExtEx(d.dc(), 10, -10, nullptr);
    SetViewportOrgEx(d.dc(), 50, 60, nullptr);
    SetViewportExtEx(d.dc(), 30, 30, nullptr);
    OffsetWindowOrgEx(d.dc(), 10, 0, nullptr);
    OffsetViewportOrgEx(d.dc(), 0, 5, nullptr);
    POINT pts[] = {{110, 100}, {120, 90}, {100, 110}};
    POINT expected[] = {{50, 65}, {80, 95}, {20, 35}};
    POINT work[3];
    std::copy(std::begin(pts), std::end(pts), work);
    EXPECT_TRUE(LPtoDP(d.dc(), work, 3));
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(work[i].x, expected[i].x);
        EXPECT_EQ(work[i].y, expected[i].y);
    }
    EXPECT_TRUE(DPtoLP(d.dc(), work, 3));
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(work[i].x, pts[i].x);
        EXPECT_EQ(work[i].y, pts[i].y);
    }
    POINT org{};
    GetWindowOrgEx(d.dc(), &org);
    EXPECT_EQ(org.x, 110);
    GetViewportOrgEx(d.dc(), &org);
    EXPECT_EQ(org.y, 65);
}

// A square centred on the origin, drawn with y upwards around the middle of the bitmap, lands
// where the mapping puts it; SaveDC and RestoreDC keep the mapping with the rest of the state.
TEST(GdiMapping, ShapesAreDrawnThroughTheMapping) {
    DibDc d(200, -200);
    d.fill(0);
    int saved = SaveDC(d.dc());
    SetMapMode(d.dc(), MM_ISOTROPIC);
    SetWindowExtEx(d.dc(), 1000, 1000, nullptr);
    SetViewportExtEx(d.dc(), 100, -100, nullptr);
    SetViewportOrgEx(d.dc(), 100, 100, nullptr);
    SelectObject(d.dc(), GetStockObject(WHITE_BRUSH));
    SelectObject(d.dc(), GetStockObject(WHITE_PEN));
    Rectangle(d.dc(), -200, 300, 400, -100);  // left, top (up), right, bottom (down)
    RECT white = bounds_of(d, 0xFFFFFF);
    EXPECT_EQ(white.left, 80);
    EXPECT_EQ(white.top, 70);
    EXPECT_EQ(white.right, 140);
    EXPECT_EQ(white.bottom, 110);
    RestoreDC(d.dc(), saved);
    EXPECT_EQ(GetMapMode(d.dc()), MM_TEXT);
    POINT origin{};
    GetViewportOrgEx(d.dc(), &origin);
    EXPECT_EQ(origin.x, 0);
}

// A pen's width is in logical units: a width of 10 at twice the scale is 20 pixels; a width of
// 0 stays one pixel.
TEST(GdiMapping, PenWidthsScaleExceptTheOnePixelPen) {
    struct {
        int width;
        int pixels;
    } cases[] = {{10, 20}, {0, 1}, {1, 2}};
    for (const auto& c : cases) {
        DibDc d(100, -100);
        d.fill(0);
        SetMapMode(d.dc(), MM_ANISOTROPIC);
        SetWindowExtEx(d.dc(), 1, 1, nullptr);
        SetViewportExtEx(d.dc(), 2, 2, nullptr);
        HPEN pen = CreatePen(PS_SOLID, c.width, RGB(255, 255, 255));
        HGDIOBJ old = SelectObject(d.dc(), pen);
        MoveToEx(d.dc(), 5, 25, nullptr);
        LineTo(d.dc(), 45, 25);
        RECT white = bounds_of(d, 0xFFFFFF);
        EXPECT_EQ(white.bottom - white.top, c.pixels) << c.width;
        EXPECT_EQ(white.left, 10 - (c.pixels > 1 ? c.pixels / 2 : 0)) << c.width;
        SelectObject(d.dc(), old);
        DeleteObject(pen);
    }
}

// Text keeps the font's pixel size; only its reference point moves. The same text drawn at the
// mapped point of an MM_TEXT DC gives the same pixels.
TEST(GdiMapping, TextStartsAtTheMappedPoint) {
    DibDc mapped_dc(120, -60), plain(120, -60);
    for (DibDc* d : {&mapped_dc, &plain}) {
        d->fill(0xFFFFFF);
        SetBkMode(d->dc(), TRANSPARENT);
    }
    SetMapMode(mapped_dc.dc(), MM_LOENGLISH);
    SetViewportOrgEx(mapped_dc.dc(), 0, 60, nullptr);
    TextOutA(mapped_dc.dc(), 25, 50, "Hi", 2);     // one quarter inch right, half an inch up
    TextOutA(plain.dc(), 24, 60 - 48, "Hi", 2);
    int differing = 0, inked = 0;
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 120; ++x) {
            differing += mapped_dc.at(x, y) != plain.at(x, y);
            inked += plain.at(x, y) != 0xFFFFFF;
        }
    EXPECT_GT(inked, 0);
    EXPECT_EQ(differing, 0);
}

// Clip rectangles are given in logical units; a fill of a rectangle the mapping turns inside out
// (top below bottom) fills nothing, as in MM_TEXT.
TEST(GdiMapping, ClipRectanglesAndFillsAreLogical) {
    DibDc d(100, -100);
    d.fill(0);
    SetMapMode(d.dc(), MM_ANISOTROPIC);
    SetWindowExtEx(d.dc(), 1, 1, nullptr);
    SetViewportExtEx(d.dc(), 2, 2, nullptr);
    IntersectClipRect(d.dc(), 0, 0, 10, 10);
    RECT all{0, 0, 50, 50};
    FillRect(d.dc(), &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    EXPECT_EQ(d.count(0xFFFFFF), 20 * 20);
    RECT box{};
    GetClipBox(d.dc(), &box);
    EXPECT_EQ(box.right, 10);
    EXPECT_EQ(box.bottom, 10);
    RECT inverted{5, 8, 8, 2};
    d.fill(0);
    FillRect(d.dc(), &inverted, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    EXPECT_EQ(d.count(0xFFFFFF), 0);
}
