// A window's own vertical scroll bar: what presses on its parts send, auto-repeat, thumb
// dragging, and the scroll calls that set it up.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "controls_program.h"

namespace {

using controls_test::program;

class ScrollBarTest : public ::testing::Test {
protected:
    void SetUp() override {
        controls_test::start(harness, {}, WS_VSCROLL);
        main = program().main;
        set(0, 99, 10, 45);
    }
    void set(int min, int max, UINT page, int pos, UINT extra = 0) {
        SCROLLINFO si{sizeof si, SIF_RANGE | SIF_PAGE | SIF_POS | extra, min, max, page, pos, 0};
        SetScrollInfo(main, SB_VERT, &si, TRUE);
        harness.run_until_idle();
    }
    SCROLLINFO info() { return controls_test::vertical_scroll_info(main); }
    RECT bar() { return controls_test::vertical_bar_on_screen(main); }
    int x() { return (bar().left + bar().right) / 2; }
    void press(int y) {
        harness.mouse_down_at(x(), y);
    }
    void release(int y) { harness.mouse_up_at(x(), y); }
    void click(int y) {
        press(y);
        release(y);
    }
    // A press on each part of the bar and the command it sends; position 45 of 0..99 with a
    // page of 10 puts the thumb in the middle of the track.
    struct PartCase {
        const char* name;
        int y;
        int code;
    };
    std::vector<PartCase> parts() {
        return {{"up arrow", bar().top + 8, SB_LINEUP},
                {"down arrow", bar().bottom - 8, SB_LINEDOWN},
                {"above the thumb", bar().top + 20, SB_PAGEUP},
                {"below the thumb", bar().bottom - 20, SB_PAGEDOWN}};
    }
    int client_width() {
        RECT c;
        GetClientRect(main, &c);
        return c.right;
    }
    w32::testing::Harness harness;
    HWND main = nullptr;
};

TEST_F(ScrollBarTest, EachPartSendsItsCommandThenEndScroll) {
    for (const PartCase& c : parts()) {
        program().scroll_codes.clear();
        click(c.y);
        EXPECT_EQ(program().scroll_codes, (std::vector<int>{c.code, SB_ENDSCROLL})) << c.name;
    }
}

// The second of two quick clicks comes as a double-click, and scrolls as the first did.
TEST_F(ScrollBarTest, EachOfTwoQuickClicksScrolls) {
    for (const PartCase& c : parts()) {
        harness.advance(GetDoubleClickTime() + 1);  // the first click of each pair is a plain one
        program().scroll_codes.clear();
        click(c.y);
        click(c.y);
        EXPECT_EQ(program().scroll_codes, (std::vector<int>{c.code, SB_ENDSCROLL, c.code, SB_ENDSCROLL})) << c.name;
    }
}

TEST_F(ScrollBarTest, DraggingTheThumbTracksThenSetsThePosition) {
    set(0, 99, 10, 0);
    program().scroll_codes.clear();
    int grab = bar().top + 16 + 4;
    press(grab);
    harness.mouse_move_to(x(), grab + 60);
    SCROLLINFO during = info();
    EXPECT_GT(during.nTrackPos, 0);
    EXPECT_EQ(during.nPos, 0) << "the window decides the position";
    harness.mouse_move_to(x(), bar().bottom + 50);
    EXPECT_EQ(info().nTrackPos, 90) << "dragged past the end: the last position";
    release(bar().bottom + 50);
    ASSERT_GE(program().scroll_codes.size(), 3u);
    EXPECT_EQ(program().scroll_codes.front(), SB_THUMBTRACK);
    EXPECT_EQ(program().scroll_codes[program().scroll_codes.size() - 2], SB_THUMBPOSITION);
    EXPECT_EQ(program().scroll_codes.back(), SB_ENDSCROLL);
    EXPECT_EQ(program().thumb_positions.back(), 90);
    EXPECT_EQ(GetCapture(), nullptr);
}

// Far from the bar (here well into the client area) the dragged thumb goes back to where it was
// pressed, telling the window its first position; back near the bar it follows again.
TEST_F(ScrollBarTest, ADraggedThumbSnapsBackFarFromTheBar) {
    set(0, 99, 10, 0);
    int grab = bar().top + 16 + 4, dragged = grab + 60;
    press(grab);
    harness.mouse_move_to(x(), dragged);
    int tracked = info().nTrackPos;
    ASSERT_GT(tracked, 0);
    struct {
        const char* name;
        int x;
        int track_pos;
    } moves[] = {
        {"far into the client area", x() - 100, 0},
        {"back on the bar", x(), tracked},
        {"far again", x() - 100, 0},
    };
    for (auto m : moves) {
        program().scroll_codes.clear();
        program().thumb_positions.clear();
        harness.mouse_move_to(m.x, dragged);
        EXPECT_EQ(info().nTrackPos, m.track_pos) << m.name;
        EXPECT_EQ(program().scroll_codes, std::vector<int>{SB_THUMBTRACK}) << m.name;
        EXPECT_EQ(program().thumb_positions, std::vector<int>{m.track_pos}) << m.name;
    }
    program().thumb_positions.clear();
    harness.mouse_up_at(x() - 100, dragged);
    EXPECT_EQ(program().thumb_positions, std::vector<int>{0}) << "released away: the first position is set";
}

// The window's own bar keeps the same zone past its ends as the control: four bar thicknesses.
TEST_F(ScrollBarTest, ADraggedThumbSnapsBackFarPastEitherEnd) {
    SetWindowPos(main, nullptr, 200, 150, 200, 200, SWP_NOZORDER | SWP_NOACTIVATE);
    struct {
        const char* name;
        int y;
        int track_pos;
    } moves[] = {
        {"near past the end", bar().bottom + 63, 90},
        {"far past the end", bar().bottom + 64, 45},
        {"near before the start", bar().top - 64, 0},
        {"far before the start", bar().top - 65, 45},
    };
    for (auto m : moves) {
        set(0, 99, 10, 45);
        int grab = (bar().top + bar().bottom) / 2, dragged = grab + 20;
        press(grab);
        harness.mouse_move_to(x(), dragged);
        ASSERT_GT(info().nTrackPos, 45) << m.name;
        program().thumb_positions.clear();
        harness.mouse_move_to(x(), m.y);
        EXPECT_EQ(info().nTrackPos, m.track_pos) << m.name;
        EXPECT_EQ(program().thumb_positions, std::vector<int>{m.track_pos}) << m.name;
        program().thumb_positions.clear();
        release(m.y);
        EXPECT_EQ(program().thumb_positions, std::vector<int>{m.track_pos}) << m.name << ": released there, that is set";
    }
}

TEST_F(ScrollBarTest, AHeldArrowRepeatsAfterADelayUntilReleased) {
    auto line_downs = [] { return std::count(program().scroll_codes.begin(), program().scroll_codes.end(), SB_LINEDOWN); };
    program().scroll_codes.clear();
    press(bar().bottom - 8);
    EXPECT_EQ(line_downs(), 1);
    harness.advance(399);
    EXPECT_EQ(line_downs(), 1);
    harness.advance(1);
    EXPECT_EQ(line_downs(), 2);
    harness.advance(100);
    EXPECT_EQ(line_downs(), 4);
    harness.mouse_move_to(x() + 100, bar().bottom - 8);
    harness.advance(100);
    EXPECT_EQ(line_downs(), 4) << "no repeats while the pointer is off the arrow";
    harness.mouse_move_to(x(), bar().bottom - 8);
    harness.advance(50);
    EXPECT_EQ(line_downs(), 5);
    release(bar().bottom - 8);
    harness.advance(500);
    EXPECT_EQ(line_downs(), 5);
    EXPECT_EQ(program().scroll_codes.back(), SB_ENDSCROLL);
}

TEST_F(ScrollBarTest, ADisabledBarIgnoresPresses) {
    set(0, 9, 20, 0, SIF_DISABLENOSCROLL);
    EXPECT_TRUE(GetWindowLongA(main, GWL_STYLE) & WS_VSCROLL);
    program().scroll_codes.clear();
    click(bar().bottom - 8);
    click(bar().top + 8);
    EXPECT_TRUE(program().scroll_codes.empty());
}

TEST_F(ScrollBarTest, SetScrollInfoKeepsThePositionAndPageInRange) {
    struct {
        int min, max;
        UINT page;
        int pos;
        int expected_pos;
        UINT expected_page;
    } cases[] = {{0, 99, 10, 95, 90, 10}, {0, 99, 0, 150, 99, 0}, {0, 99, 10, -5, 0, 10},
                 {10, 20, 0, 5, 10, 0},   {0, 9, 50, 3, 0, 10}};
    for (auto c : cases) {
        SCROLLINFO si{sizeof si, SIF_ALL, c.min, c.max, c.page, c.pos, 0};
        EXPECT_EQ(SetScrollInfo(main, SB_VERT, &si, FALSE), c.expected_pos) << c.min << ".." << c.max;
        EXPECT_EQ(GetScrollPos(main, SB_VERT), c.expected_pos);
        EXPECT_EQ(info().nPage, c.expected_page);
    }
    set(0, 99, 10, 20);
    EXPECT_EQ(SetScrollPos(main, SB_VERT, 30, TRUE), 20);
    EXPECT_EQ(GetScrollPos(main, SB_VERT), 30);
}

TEST_F(ScrollBarTest, ABarThatIsNotNeededGoesAwayAndComesBack) {
    int with_bar = client_width();
    SetScrollRange(main, SB_VERT, 0, 0, TRUE);
    EXPECT_FALSE(GetWindowLongA(main, GWL_STYLE) & WS_VSCROLL);
    EXPECT_EQ(client_width(), with_bar + GetSystemMetrics(SM_CXVSCROLL));
    SetScrollRange(main, SB_VERT, 0, 50, TRUE);
    EXPECT_TRUE(GetWindowLongA(main, GWL_STYLE) & WS_VSCROLL);
    EXPECT_EQ(client_width(), with_bar);
    ShowScrollBar(main, SB_VERT, FALSE);
    EXPECT_EQ(client_width(), with_bar + GetSystemMetrics(SM_CXVSCROLL));
    ShowScrollBar(main, SB_VERT, TRUE);
    EXPECT_EQ(client_width(), with_bar);
}

TEST_F(ScrollBarTest, TheArrowsAreDrawnDarkWhenEnabledAndGreyWhenNot) {
    // The glyph's tip is in the middle of the arrow button.
    auto darkest_in_arrow = [&] {
        uint32_t darkest = 0xFFFFFF;
        for (int y = bar().top + 4; y < bar().top + 12; ++y)
            for (int x0 = bar().left + 4; x0 < bar().left + 12; ++x0)
                darkest = std::min(darkest, harness.pixel(x0, y) & 0xFF);
        return darkest;
    };
    EXPECT_EQ(darkest_in_arrow(), 0u);
    set(0, 9, 20, 0, SIF_DISABLENOSCROLL);
    EXPECT_GT(darkest_in_arrow(), 0u);
}

}  // namespace
