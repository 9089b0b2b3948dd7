// Line breaking, positions and words of the edit control, on a font where every character is
// one pixel wide except 'W', which is three.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "controls/edit_layout.h"

namespace w32::controls::edit {

bool operator==(const Line& a, const Line& b) { return a.start == b.start && a.end == b.end && a.next == b.next; }

void PrintTo(const Line& l, std::ostream* os) { *os << "{" << l.start << "," << l.end << "," << l.next << "}"; }

namespace {

CharWidths test_widths() {
    CharWidths w{};
    w.fill(1);
    w['W'] = 3;
    return w;
}

struct BreakCase {
    const char* name;
    std::string text;
    int width;
    std::vector<Line> lines;
};

class BreakLines : public ::testing::TestWithParam<BreakCase> {};

TEST_P(BreakLines, GivesTheExpectedLines) {
    const BreakCase& c = GetParam();
    EXPECT_EQ(break_lines(c.text, test_widths(), c.width), c.lines);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BreakLines,
    ::testing::Values(
        BreakCase{"EmptyTextHasOneLine", "", 10, {{0, 0, 0}}},
        BreakCase{"NoWrapWidthKeepsAParagraphWhole", "abc def", 0, {{0, 7, 7}}},
        BreakCase{"CrLfEndsAParagraph", "ab\r\ncd", 10, {{0, 2, 4}, {4, 6, 6}}},
        BreakCase{"TrailingCrLfOpensAnEmptyLastLine", "ab\r\n", 10, {{0, 2, 4}, {4, 4, 4}}},
        BreakCase{"EmptyParagraphsBetweenBreaks", "a\r\n\r\nb", 10, {{0, 1, 3}, {3, 3, 5}, {5, 6, 6}}},
        BreakCase{"WrapsAfterTheSpaceOfTheLastFittingWord", "hello world", 8, {{0, 6, 6}, {6, 11, 11}}},
        BreakCase{"SpacesAtTheEdgeOverhangIt", "ab   cd", 3, {{0, 5, 5}, {5, 7, 7}}},
        BreakCase{"AWordThatFillsTheLineExactly", "one two three", 7, {{0, 8, 8}, {8, 13, 13}}},
        BreakCase{"AWordWiderThanTheLineIsCutAtTheEdge", "aaaaaaaaaaaa", 5, {{0, 5, 5}, {5, 10, 10}, {10, 12, 12}}},
        BreakCase{"ACharacterWiderThanTheLineStillTakesOne", "WW", 2, {{0, 1, 1}, {1, 2, 2}}},
        BreakCase{"WrappedParagraphThenAnother", "aaa bbb\r\nc", 4, {{0, 4, 4}, {4, 7, 9}, {9, 10, 10}}},
        BreakCase{"WideCharactersCountTheirWidth", "WW W", 6, {{0, 3, 3}, {3, 4, 4}}}),
    [](const ::testing::TestParamInfo<BreakCase>& info) { return std::string(info.param.name); });

// Random texts of words, runs of spaces, wide characters and paragraph breaks, at many widths:
// the lines always tile the text, never hold a break, and fit unless they cannot.
TEST(BreakLines, LinesTileTheTextAndFitTheWidth) {
    std::mt19937 random(1234);
    const std::string pieces[] = {"a", "b", "W", " ", "  ", "\r\n"};
    for (int round = 0; round < 300; ++round) {
        std::string text;
        for (int n = random() % 60; n > 0; --n) text += pieces[random() % 6];
        int width = 1 + static_cast<int>(random() % 12);
        std::vector<Line> lines = break_lines(text, test_widths(), width);
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines.front().start, 0u);
        EXPECT_EQ(lines.back().end, text.size());
        EXPECT_EQ(lines.back().next, text.size());
        for (size_t i = 0; i < lines.size(); ++i) {
            const Line& l = lines[i];
            std::string shown = text.substr(l.start, l.end - l.start);
            std::string gap = text.substr(l.end, l.next - l.end);
            SCOPED_TRACE("text \"" + text + "\" width " + std::to_string(width) + " line " + std::to_string(i));
            ASSERT_LE(l.start, l.end);
            ASSERT_LE(l.end, l.next);
            if (i + 1 < lines.size()) EXPECT_EQ(l.next, lines[i + 1].start);
            EXPECT_TRUE(gap.empty() || gap == "\r\n");
            EXPECT_EQ(shown.find('\n'), std::string::npos);
            if (shown.empty()) EXPECT_TRUE(l.start == 0 || text.compare(l.start - 2, 2, "\r\n") == 0) << "only empty paragraphs make empty lines";
            std::string trimmed = shown.substr(0, shown.find_last_not_of(' ') + 1);
            if (trimmed.size() > 1) EXPECT_LE(text_width(trimmed, test_widths()), width);
        }
    }
}

TEST(LineOf, APositionWhereALineWrapsBelongsToTheNextLine) {
    std::vector<Line> lines = break_lines("aaa bbb\r\nc", test_widths(), 4);
    struct {
        size_t pos, line;
    } cases[] = {{0, 0}, {3, 0}, {4, 1}, {7, 1}, {8, 1}, {9, 2}, {10, 2}};
    for (auto c : cases) EXPECT_EQ(line_of(lines, c.pos), c.line) << "position " << c.pos;
}

TEST(BoundaryAt, PicksTheNearestCharacterBoundary) {
    struct {
        const char* text;
        int x;
        size_t boundary;
    } cases[] = {{"abc", -5, 0}, {"abc", 0, 0}, {"abc", 1, 1}, {"abc", 100, 3}, {"WWW", 1, 0},
                 {"WWW", 2, 1},  {"WWW", 4, 1}, {"WWW", 5, 2}, {"", 3, 0}};
    for (auto c : cases) EXPECT_EQ(boundary_at(c.text, test_widths(), c.x), c.boundary) << c.text << " at " << c.x;
}

TEST(TextWidth, SumsTheCharacterWidths) {
    EXPECT_EQ(text_width("", test_widths()), 0);
    EXPECT_EQ(text_width("aWb", test_widths()), 5);
}

TEST(CaretSteps, TreatCrLfAsOneCharacter) {
    std::string text = "a\r\nb";
    struct {
        size_t pos, previous, next;
    } cases[] = {{0, 0, 1}, {1, 0, 3}, {3, 1, 4}, {4, 3, 4}};
    for (auto c : cases) {
        EXPECT_EQ(previous_char(text, c.pos), c.previous) << "from " << c.pos;
        EXPECT_EQ(next_char(text, c.pos), c.next) << "from " << c.pos;
    }
}

TEST(Words, DoubleClickTakesTheRunAroundThePosition) {
    std::string text = "alpha beta  gamma";
    struct {
        size_t pos, start, end;
    } cases[] = {{0, 0, 5}, {7, 6, 10}, {5, 5, 6}, {10, 10, 12}, {17, 12, 17}, {99, 12, 17}};
    for (auto c : cases) {
        auto [start, end] = word_at(text, c.pos);
        EXPECT_EQ(start, c.start) << "at " << c.pos;
        EXPECT_EQ(end, c.end) << "at " << c.pos;
    }
    EXPECT_EQ(word_at("", 0), (std::pair<size_t, size_t>{0, 0}));
}

TEST(Words, CtrlArrowsGoToWordStarts) {
    std::string text = "alpha beta\r\ngamma";
    struct {
        size_t pos, previous, next;
    } cases[] = {{0, 0, 6}, {3, 0, 6}, {6, 0, 12}, {8, 6, 12}, {12, 6, 17}, {17, 12, 17}};
    for (auto c : cases) {
        EXPECT_EQ(previous_word_start(text, c.pos), c.previous) << "from " << c.pos;
        EXPECT_EQ(next_word_start(text, c.pos), c.next) << "from " << c.pos;
    }
}

}  // namespace
}  // namespace w32::controls::edit
