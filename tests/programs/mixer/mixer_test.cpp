// The colour mixer, a C program whose modeless dialog holds three SCROLLBAR controls: the mouse
// on their arrows, tracks and thumbs and, through IsDialogMessage, Tab, mnemonics and the keys
// of the focused bar move each level, and the sample shows the mix.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "picture_check.h"
#include "program_resources.h"
#include "testing/harness.h"

namespace {

constexpr int red = 101, green = 102, blue = 103, sample = 120;

class Mixer : public ::testing::Test {
protected:
    void SetUp() override {
        harness.start_winmain(WinMain, program_resources());
        window = harness.window("Colour Mixer");
        ASSERT_NE(window, nullptr);
    }
    HWND bar(int id) const { return harness.control(window, id); }
    std::string level(int id) const { return harness.text(harness.control(window, id + 10)); }
    RECT on_screen(HWND hwnd) const {
        RECT r;
        GetWindowRect(hwnd, &r);
        return r;
    }
    // A point `along` pixels below the bar's top (negative: above its bottom), in its middle.
    POINT at(int id, int along) const {
        RECT r = on_screen(bar(id));
        return POINT{(r.left + r.right) / 2, along >= 0 ? r.top + along : r.bottom + along};
    }
    POINT thumb(int id) const {
        SCROLLINFO si{sizeof si, SIF_ALL, 0, 0, 0, 0, 0};
        GetScrollInfo(bar(id), SB_CTL, &si);
        RECT r = on_screen(bar(id));
        int arrow = GetSystemMetrics(SM_CYVSCROLL), thumb = GetSystemMetrics(SM_CYVTHUMB);
        int travel = r.bottom - r.top - 2 * arrow - thumb;
        return POINT{(r.left + r.right) / 2, r.top + arrow + MulDiv(travel, si.nPos, si.nMax) + thumb / 2};
    }
    void click(POINT p) { harness.click_at(p.x, p.y); }
    uint32_t sample_colour() const {
        RECT r = on_screen(harness.control(window, sample));
        return harness.pixel((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    }

    w32::testing::Harness harness;
    HWND window = nullptr;
};

TEST_F(Mixer, StartsBlackWithThreeBarsAtZero) {
    for (int id : {red, green, blue}) {
        char name[16];
        GetClassNameA(bar(id), name, sizeof name);
        EXPECT_STREQ(name, "ScrollBar");
        int min = -1, max = -1;
        GetScrollRange(bar(id), SB_CTL, &min, &max);
        EXPECT_EQ(min, 0);
        EXPECT_EQ(max, 255);
        EXPECT_EQ(level(id), "0");
    }
    EXPECT_EQ(harness.focus(), bar(red)) << "the first tab stop";
    EXPECT_EQ(sample_colour(), 0x000000u);
}

// One after the other on the red bar: each row starts where the row before left the level.
TEST_F(Mixer, TheMouseMovesALevel) {
    struct {
        const char* action;
        int along;  // where on the bar; 0: drag the thumb to the bottom
        const char* shown;
    } cases[] = {
        {"down arrow", -8, "1"},
        {"track below the thumb", -24, "17"},
        {"up arrow", 8, "16"},
        {"thumb dragged to the bottom", 0, "255"},
        {"track above the thumb", 24, "239"},
    };
    for (auto c : cases) {
        if (c.along) {
            click(at(red, c.along));
        } else {
            POINT from = thumb(red);
            harness.mouse_down_at(from.x, from.y);
            harness.mouse_move_to(from.x, on_screen(bar(red)).bottom + 40);
            harness.mouse_up_at(from.x, on_screen(bar(red)).bottom + 40);
        }
        EXPECT_EQ(level(red), c.shown) << c.action;
        EXPECT_EQ(GetScrollPos(bar(red), SB_CTL), std::stoi(c.shown)) << c.action;
        EXPECT_EQ(sample_colour(), static_cast<uint32_t>(std::stoi(c.shown)) << 16) << c.action;
    }
}

TEST_F(Mixer, TheKeysMoveTheFocusedBar) {
    struct {
        UINT modifier;
        UINT vk;
        int focused;
        int id;
        const char* shown;
    } cases[] = {
        {0, VK_TAB, green, green, "0"},
        {0, VK_END, green, green, "255"},
        {0, VK_UP, green, green, "254"},
        {0, VK_TAB, blue, blue, "0"},
        {0, VK_DOWN, blue, blue, "1"},
        {0, VK_RIGHT, blue, blue, "2"},
        {0, VK_NEXT, blue, blue, "18"},
        {0, VK_PRIOR, blue, blue, "2"},
        {0, VK_HOME, blue, blue, "0"},
        {VK_MENU, 'R', red, red, "0"},
        {0, VK_UP, red, red, "0"},  // already at the top
        {VK_SHIFT, VK_TAB, blue, blue, "0"},
    };
    for (auto c : cases) {
        if (c.modifier)
            harness.press_with(c.modifier, c.vk);
        else
            harness.press(c.vk);
        EXPECT_EQ(harness.focus(), bar(c.focused)) << c.vk;
        EXPECT_EQ(level(c.id), c.shown) << c.vk;
    }
    EXPECT_EQ(sample_colour(), 0x00FE00u);
}

TEST_F(Mixer, EachTrackShowsItsColour) {
    harness.press(VK_END);
    harness.press(VK_TAB);
    for (int i = 0; i < 8; ++i) harness.press(VK_NEXT);
    harness.press(VK_TAB);
    harness.press(VK_NEXT);
    EXPECT_EQ(sample_colour(), 0xFF8010u);
    RECT r = on_screen(bar(green));
    EXPECT_EQ(harness.pixel((r.left + r.right) / 2, r.top + GetSystemMetrics(SM_CYVSCROLL) + 2), 0x00FF00u)
        << "the green bar's track, above its thumb";
    EXPECT_TRUE(picture_test::looks_as_before(harness, "mixer", window));
}

TEST_F(Mixer, ClosingEndsTheProgram) {
    harness.press_with(VK_MENU, VK_F4);
    EXPECT_TRUE(harness.finished());
    EXPECT_EQ(harness.exit_code(), 0);
}

}  // namespace
