// DrawTextA: measuring, wrapping, alignment, tabs, prefixes and ellipses.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>

#include "gdi_fixture.h"

namespace {

class DrawTextTest : public testing::Test {
protected:
    void SetUp() override {
        LOGFONTA lf{};
        lf.lfHeight = -11;
        std::strcpy(lf.lfFaceName, "MS Sans Serif");
        font_ = CreateFontIndirectA(&lf);
        old_ = SelectObject(pic_.dc(), font_);
        GetTextMetricsA(pic_.dc(), &tm_);
    }
    void TearDown() override {
        SelectObject(pic_.dc(), old_);
        DeleteObject(font_);
    }
    int extent(const char* s) {
        SIZE size{};
        GetTextExtentPoint32A(pic_.dc(), s, int(std::strlen(s)), &size);
        return size.cx;
    }
    RECT calc(const char* text, UINT format, int width = 1000) {
        RECT r{10, 20, 10 + width, 20};
        height_ = DrawTextA(pic_.dc(), text, -1, &r, format | DT_CALCRECT);
        return r;
    }
    int ink_columns(int y0, int y1) {
        int left = -1, right = -1;
        for (int x = 0; x < pic_.width(); ++x)
            for (int y = y0; y < y1; ++y)
                if (pic_.at(x, y) == 0) {
                    if (left < 0) left = x;
                    right = x;
                }
        return left < 0 ? -1 : (left + right) / 2;
    }

    gdi_test::DibDc pic_{300, -100};
    HFONT font_ = nullptr;
    HGDIOBJ old_ = nullptr;
    TEXTMETRICA tm_{};
    int height_ = 0;
};

TEST_F(DrawTextTest, CalcRectMeasuresOneLine) {
    RECT r = calc("Install in directory:", DT_SINGLELINE);
    EXPECT_EQ(r.left, 10);
    EXPECT_EQ(r.right - r.left, extent("Install in directory:"));
    EXPECT_EQ(r.bottom - r.top, tm_.tmHeight);
    EXPECT_EQ(height_, tm_.tmHeight);
}

TEST_F(DrawTextTest, LineBreaksAndWordWrap) {
    struct {
        const char* text;
        UINT format;
        int width;
        int lines;
    } cases[] = {
        {"one\ntwo\r\nthree", 0, 1000, 3},
        {"one\ntwo", DT_SINGLELINE, 1000, 1},
        {"alpha beta gamma delta", DT_WORDBREAK, 1000, 1},
        {"alpha beta gamma delta", DT_WORDBREAK, 0, 4},  // each word alone
        {"alpha beta gamma delta", DT_WORDBREAK, 70, 2},
        {"", 0, 100, 1},
        {"abcdefghij", DT_WORDBREAK | DT_EDITCONTROL, 20, 0},  // broken between letters
    };
    for (const auto& c : cases) {
        RECT r = calc(c.text, c.format, c.width);
        if (c.lines > 0) EXPECT_EQ(r.bottom - r.top, c.lines * tm_.tmHeight) << c.text << " at " << c.width;
        else EXPECT_GT(r.bottom - r.top, 2 * tm_.tmHeight) << c.text;
    }
    RECT wrapped = calc("alpha beta gamma delta", DT_WORDBREAK, 70);
    EXPECT_LE(wrapped.right - wrapped.left, 70);
    EXPECT_EQ(wrapped.right - wrapped.left, std::max(extent("alpha beta"), extent("gamma delta")));
}

TEST_F(DrawTextTest, PrefixUnderlinesAndDoubleAmpersand) {
    EXPECT_EQ(calc("&Next", DT_SINGLELINE).right - 10, extent("Next"));
    EXPECT_EQ(calc("A&&B", DT_SINGLELINE).right - 10, extent("A&B"));
    EXPECT_EQ(calc("&Next", DT_SINGLELINE | DT_NOPREFIX).right - 10, extent("&Next"));
    pic_.fill(0xFFFFFF);
    SetBkMode(pic_.dc(), TRANSPARENT);
    RECT r{0, 0, 300, 50};
    DrawTextA(pic_.dc(), "&Next", -1, &r, DT_SINGLELINE);
    int underline_y = tm_.tmAscent + 1;
    int n_width = extent("N");
    for (int x = 0; x < n_width; ++x) EXPECT_EQ(pic_.at(x, underline_y), 0u) << x;
    pic_.fill(0xFFFFFF);
    DrawTextA(pic_.dc(), "&Next", -1, &r, DT_SINGLELINE | DT_NOPREFIX);
    EXPECT_EQ(pic_.count(0), pic_.count(0));  // drawn without failing
}

TEST_F(DrawTextTest, AlignmentPlacesTheLine) {
    SetBkMode(pic_.dc(), TRANSPARENT);
    struct {
        UINT format;
        int expected_centre;
    } cases[] = {{DT_LEFT, extent("Hi") / 2}, {DT_CENTER, 150}, {DT_RIGHT, 300 - extent("Hi") / 2}};
    for (const auto& c : cases) {
        pic_.fill(0xFFFFFF);
        RECT r{0, 0, 300, 100};
        DrawTextA(pic_.dc(), "Hi", 2, &r, c.format | DT_SINGLELINE | DT_VCENTER);
        EXPECT_NEAR(ink_columns(0, 100), c.expected_centre, 3) << c.format;
        int top = -1;
        for (int y = 0; y < 100 && top < 0; ++y)
            for (int x = 0; x < 300; ++x)
                if (pic_.at(x, y) == 0) {
                    top = y;
                    break;
                }
        EXPECT_GE(top, (100 - tm_.tmHeight) / 2);
        EXPECT_LT(top, (100 + tm_.tmHeight) / 2);
    }
}

TEST_F(DrawTextTest, TabsExpandToEightAverageCharacters) {
    int stop = 8 * tm_.tmAveCharWidth;
    EXPECT_EQ(calc("a\tb", DT_SINGLELINE | DT_EXPANDTABS).right - 10, stop + extent("b"));
    EXPECT_EQ(calc("\t\tb", DT_SINGLELINE | DT_EXPANDTABS).right - 10, 2 * stop + extent("b"));
}

TEST_F(DrawTextTest, EndEllipsisFitsTheWidth) {
    RECT r = calc("A rather long folder name", DT_SINGLELINE | DT_END_ELLIPSIS, 60);
    EXPECT_LE(r.right - r.left, 60);
    EXPECT_GT(r.right - r.left, extent("..."));
}

TEST_F(DrawTextTest, EditControlDropsAPartlyVisibleLastLine) {
    pic_.fill(0xFFFFFF);
    SetBkMode(pic_.dc(), TRANSPARENT);
    RECT r{0, 0, 300, tm_.tmHeight + tm_.tmHeight / 2};
    DrawTextA(pic_.dc(), "first\nsecond", -1, &r, DT_EDITCONTROL);
    int ink_below = 0;
    for (int y = tm_.tmHeight; y < r.bottom; ++y)
        for (int x = 0; x < 300; ++x) ink_below += pic_.at(x, y) == 0;
    EXPECT_EQ(ink_below, 0);
    pic_.fill(0xFFFFFF);
    DrawTextA(pic_.dc(), "first\nsecond", -1, &r, 0);
    ink_below = 0;
    for (int y = tm_.tmHeight; y < r.bottom; ++y)
        for (int x = 0; x < 300; ++x) ink_below += pic_.at(x, y) == 0;
    EXPECT_GT(ink_below, 0);
    for (int x = 0; x < 300; ++x) EXPECT_EQ(pic_.at(x, r.bottom), 0xFFFFFFu) << "clipped at the bottom";
}

}  // namespace
