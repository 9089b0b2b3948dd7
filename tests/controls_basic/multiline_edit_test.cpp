// The read-only multi-line edit of a licence agreement: a long text held whole, wrapped at the
// right edge, scrolled by its scroll bar, the wheel and the keys.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "controls_program.h"

namespace {

using controls_test::codes_from;
using controls_test::control;
using controls_test::program;
using controls_test::selection;

constexpr int kAgree = 199, kNotes = 300, kButton = 1;

// Paragraphs of the lengths a licence has, CR LF between them, exactly `total` characters.
std::string licence_text(size_t total) {
    const char* words[] = {"licence", "software", "the", "user", "agrees", "to", "all", "terms", "of", "this", "a",
                           "copy"};
    const size_t lengths[] = {560, 120, 300, 40, 200, 0, 450};
    std::string text;
    for (size_t p = 0; text.size() < total; ++p) {
        std::string paragraph;
        for (size_t w = p; paragraph.size() < lengths[p % 7]; ++w) paragraph += std::string(words[w % 12]) + " ";
        if (!paragraph.empty()) paragraph.pop_back();
        text += paragraph + "\r\n";
    }
    text.resize(total);
    return text;
}

class MultilineEditTest : public ::testing::Test {
protected:
    void SetUp() override {
        controls_test::start(harness, {
                                          {kAgree, "EDIT", "",
                                           ES_MULTILINE | ES_AUTOVSCROLL | ES_READONLY | WS_VSCROLL | WS_BORDER | WS_TABSTOP,
                                           {10, 10, 330, 266}},
                                          {kNotes, "EDIT", "", ES_MULTILINE | ES_WANTRETURN | ES_AUTOVSCROLL | WS_BORDER,
                                           {350, 10, 180, 120}},
                                          {kButton, "BUTTON", "I Agree", BS_PUSHBUTTON, {350, 150, 75, 23}},
                                      });
        text = licence_text(5000);
        edit = control(kAgree);
        SetWindowTextA(edit, text.c_str());
        harness.run_until_idle();
    }
    int first_line() { return static_cast<int>(SendMessageA(edit, EM_GETFIRSTVISIBLELINE, 0, 0)); }
    int line_count() { return static_cast<int>(SendMessageA(edit, EM_GETLINECOUNT, 0, 0)); }
    SCROLLINFO scroll_info() { return controls_test::vertical_scroll_info(edit); }
    int page() { return static_cast<int>(scroll_info().nPage); }
    int last_first_line() { return line_count() - page(); }
    // Points on the scroll bar, in screen coordinates.
    RECT bar() { return controls_test::vertical_bar_on_screen(edit); }
    POINT down_arrow() { return POINT{(bar().left + bar().right) / 2, bar().bottom - 8}; }
    POINT below_thumb() { return POINT{(bar().left + bar().right) / 2, bar().bottom - 20}; }
    POINT thumb_top() { return POINT{(bar().left + bar().right) / 2, bar().top + 16 + 3}; }
    POINT thumb_bottom() { return POINT{(bar().left + bar().right) / 2, bar().bottom - 16 - 3}; }
    void click(POINT p) { harness.click_at(p.x, p.y); }

    w32::testing::Harness harness;
    std::string text;
    HWND edit = nullptr;
};

TEST_F(MultilineEditTest, HoldsTheWholeTextAndWrapsItAtTheRightEdge) {
    ASSERT_EQ(harness.text(edit), text);
    RECT format;
    SendMessageA(edit, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&format));
    int lines = line_count();
    ASSERT_GT(lines, 60);
    for (int i = 0; i < lines; ++i) {
        auto start = static_cast<size_t>(SendMessageA(edit, EM_LINEINDEX, i, 0));
        auto length = static_cast<size_t>(SendMessageA(edit, EM_LINELENGTH, start, 0));
        std::string line = text.substr(start, length);
        std::string shown = line.substr(0, line.find_last_not_of(' ') + 1);
        EXPECT_LE(controls_test::text_width(shown), format.right - format.left) << "line " << i << ": " << line;
        if (i + 1 < lines && static_cast<size_t>(SendMessageA(edit, EM_LINEINDEX, i + 1, 0)) == start + length)
            EXPECT_EQ(line.back(), ' ') << "a wrapped line ends after a word: " << line;
    }
    for (size_t p = text.find("\r\n"); p != std::string::npos; p = text.find("\r\n", p + 2)) {
        LRESULT line = SendMessageA(edit, EM_LINEFROMCHAR, p + 2, 0);
        EXPECT_EQ(static_cast<size_t>(SendMessageA(edit, EM_LINEINDEX, line, 0)), p + 2) << "a paragraph starts a line";
    }
}

TEST_F(MultilineEditTest, SetTextReportsUpdateButNotChange) {
    program().commands.clear();
    SetWindowTextA(edit, "short");
    EXPECT_EQ(codes_from(kAgree), std::vector<int>{EN_UPDATE});
}

TEST_F(MultilineEditTest, EveryWayOfScrollingReachesTheEnd) {
    struct Way {
        const char* name;
        std::function<void()> step;
        int first_step_lines;  // how far the first step goes; -1: to the end
    };
    harness.click(edit);
    const Way ways[] = {
        {"down arrow", [&] { click(down_arrow()); }, 1},
        {"page below the thumb", [&] { click(below_thumb()); }, page()},
        {"thumb dragged to the bottom",
         [&] {
             // The thumb is at the track's top, or at its bottom once the end is reached.
             POINT from = first_line() == last_first_line() ? thumb_bottom() : thumb_top();
             harness.mouse_down_at(from.x, from.y);
             harness.mouse_move_to(from.x, bar().bottom + 40);
             harness.mouse_up_at(from.x, bar().bottom + 40);
         },
         -1},
        {"wheel", [&] { harness.wheel_at(down_arrow().x - 100, down_arrow().y, -1); }, 3},
        {"page down key", [&] { harness.press(VK_NEXT); }, page()},
        {"ctrl+end", [&] { harness.press_with(VK_CONTROL, VK_END); }, -1},
    };
    for (const Way& way : ways) {
        harness.press_with(VK_CONTROL, VK_HOME);
        ASSERT_EQ(first_line(), 0) << way.name;
        way.step();
        EXPECT_EQ(first_line(), way.first_step_lines < 0 ? last_first_line() : way.first_step_lines) << way.name;
        for (int guard = 0; guard < 200 && first_line() < last_first_line(); ++guard) way.step();
        EXPECT_EQ(first_line(), last_first_line()) << way.name;
        EXPECT_EQ(scroll_info().nPos, first_line()) << way.name;
        way.step();
        EXPECT_EQ(first_line(), last_first_line()) << way.name << ": no further than the end";
    }
}

TEST_F(MultilineEditTest, AHeldArrowRepeatsUntilReleased) {
    POINT p = down_arrow();
    harness.mouse_down_at(p.x, p.y);
    EXPECT_EQ(first_line(), 1);
    harness.advance(399);
    EXPECT_EQ(first_line(), 1);
    harness.advance(1);
    EXPECT_EQ(first_line(), 2);
    harness.advance(200);
    EXPECT_EQ(first_line(), 6);
    harness.mouse_up_at(p.x, p.y);
    harness.advance(500);
    EXPECT_EQ(first_line(), 6);
    EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(MultilineEditTest, ASelectionDraggedBelowTheEditScrollsItLineByLine) {
    RECT format;
    SendMessageA(edit, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&format));
    POINT from{format.left, format.top + 2}, below{format.left + 40, format.bottom + 30};
    ClientToScreen(edit, &from);
    ClientToScreen(edit, &below);
    harness.mouse_down_at(from.x, from.y);
    harness.mouse_move_to(below.x, below.y);
    EXPECT_EQ(first_line(), 1);
    harness.advance(100);
    EXPECT_EQ(first_line(), 2);
    harness.advance(300);
    EXPECT_EQ(first_line(), 5);
    DWORD sel = selection(edit);
    EXPECT_EQ(LOWORD(sel), 0);
    EXPECT_EQ(static_cast<int>(SendMessageA(edit, EM_LINEFROMCHAR, HIWORD(sel), 0)), 5 + page() - 1) << "the last line shown";
    harness.mouse_up_at(below.x, below.y);
    harness.advance(500);
    EXPECT_EQ(first_line(), 5);
    EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(MultilineEditTest, TheScrollBarFollowsTheView) {
    SCROLLINFO si = scroll_info();
    EXPECT_EQ(si.nMin, 0);
    EXPECT_EQ(si.nMax, line_count() - 1);
    EXPECT_GT(si.nPage, 10u);
    SendMessageA(edit, EM_LINESCROLL, 0, 7);
    EXPECT_EQ(scroll_info().nPos, 7);
    SetWindowTextA(edit, "short");
    EXPECT_EQ(scroll_info().nPos, 0);
    EXPECT_TRUE(GetWindowLongA(edit, GWL_STYLE) & WS_VSCROLL) << "the bar stays, disabled, when all fits";
}

// EM_SCROLL answers the lines it scrolled with TRUE, and 0 when the view did not move.
TEST_F(MultilineEditTest, EmScrollAnswersWhatItScrolled) {
    EXPECT_EQ(SendMessageA(edit, EM_SCROLL, SB_LINEUP, 0), 0);
    EXPECT_EQ(SendMessageA(edit, EM_SCROLL, SB_LINEDOWN, 0), MAKELRESULT(1, TRUE));
    EXPECT_EQ(SendMessageA(edit, EM_SCROLL, SB_LINEUP, 0), MAKELRESULT(0xFFFF, TRUE));
    SendMessageA(edit, EM_LINESCROLL, 0, line_count());
    EXPECT_EQ(SendMessageA(edit, EM_SCROLL, SB_PAGEDOWN, 0), 0);
    EXPECT_EQ(first_line(), last_first_line());
}

TEST_F(MultilineEditTest, KeysMoveTheCaretAndTheView) {
    harness.click(edit);
    harness.press_with(VK_CONTROL, VK_END);
    EXPECT_EQ(selection(edit), MAKELONG(5000, 5000));
    harness.press_with(VK_CONTROL, VK_HOME);
    EXPECT_EQ(selection(edit), MAKELONG(0, 0));
    EXPECT_EQ(first_line(), 0);
    for (int i = 0; i < page(); ++i) harness.press(VK_DOWN);
    EXPECT_EQ(SendMessageA(edit, EM_LINEFROMCHAR, -1, 0), page());
    EXPECT_EQ(first_line(), 1) << "the caret's line came into view";
}

TEST_F(MultilineEditTest, ReadOnlyTextCanBeSelectedAndCopiedButNotChanged) {
    harness.click(edit);
    harness.press_with(VK_CONTROL, VK_HOME);
    int beeps = harness.beeps();
    harness.type("x");
    EXPECT_EQ(harness.text(edit), text);
    EXPECT_GT(harness.beeps(), beeps);
    harness.press_with(VK_SHIFT, VK_DOWN);
    DWORD sel = selection(edit);
    EXPECT_EQ(LOWORD(sel), 0);
    EXPECT_GT(HIWORD(sel), 0);
    harness.press_with(VK_CONTROL, 'C');
    EXPECT_EQ(controls_test::clipboard(), text.substr(0, HIWORD(sel)));
}

TEST_F(MultilineEditTest, SelectingAllKeepsTheView) {
    SendMessageA(edit, EM_SETSEL, 0, -1);
    EXPECT_EQ(selection(edit), MAKELONG(0, 5000));
    EXPECT_EQ(first_line(), 0);
}

TEST_F(MultilineEditTest, EnterInAnEditThatTakesLineBreaks) {
    HWND notes = control(kNotes);
    harness.click(notes);
    harness.type("ab");
    harness.press(VK_RETURN);
    harness.type("c");
    EXPECT_EQ(harness.text(notes), "ab\r\nc");
    EXPECT_EQ(SendMessageA(notes, EM_GETLINECOUNT, 0, 0), 2);
}

}  // namespace
