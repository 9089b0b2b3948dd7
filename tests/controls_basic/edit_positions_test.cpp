// Where an edit's characters stand (EM_POSFROMCHAR, EM_CHARFROMPOS), its margins
// (EM_SETMARGINS, EM_GETMARGINS), and EN_MAXTEXT when an edit that does not scroll is full. The
// expected places come from the program font's own metrics and the edit's format rectangle.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "controls_program.h"

namespace {

using controls_test::codes_from;
using controls_test::control;
using controls_test::program;
using controls_test::text_width;

constexpr auto case_name = [](const auto& info) { return std::string(info.param.name); };

constexpr int kNotes = 300, kName = 301, kShort = 302, kScrolling = 303, kBare = 304;

int line_height() {
    HDC dc = GetDC(nullptr);
    HGDIOBJ old = SelectObject(dc, program().font);
    TEXTMETRICA tm{};
    GetTextMetricsA(dc, &tm);
    SelectObject(dc, old);
    ReleaseDC(nullptr, dc);
    return static_cast<int>(tm.tmHeight);
}

RECT format_rect(HWND edit) {
    RECT r{};
    SendMessageA(edit, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&r));
    return r;
}

LRESULT position_of(HWND edit, size_t index) { return SendMessageA(edit, EM_POSFROMCHAR, index, 0); }
LPARAM point(int x, int y) { return MAKELPARAM(static_cast<WORD>(x), static_cast<WORD>(y)); }

// Resizes a multi-line edit so that its format rectangle holds `lines` lines and a half.
void make_lines_tall(HWND edit, int lines) {
    RECT window, format = format_rect(edit);
    GetWindowRect(edit, &window);
    int around = (window.bottom - window.top) - (format.bottom - format.top);
    SetWindowPos(edit, nullptr, 0, 0, window.right - window.left, around + lines * line_height() + line_height() / 2,
                 SWP_NOMOVE | SWP_NOZORDER);
}

class EditPositions : public testing::Test {
protected:
    void SetUp() override {
        controls_test::start(harness, {
                                          {kNotes, "EDIT", "", ES_MULTILINE | ES_AUTOVSCROLL | WS_BORDER, {10, 10, 200, 80}},
                                          {kName, "EDIT", "", ES_AUTOHSCROLL | WS_BORDER, {10, 100, 200, 22}},
                                          {kShort, "EDIT", "", ES_MULTILINE | WS_BORDER, {220, 10, 200, 40}},
                                          {kScrolling, "EDIT", "", ES_MULTILINE | ES_AUTOVSCROLL | WS_BORDER,
                                           {220, 60, 200, 40}},
                                      });
        make_lines_tall(control(kShort), 2);
        make_lines_tall(control(kScrolling), 2);
        SetWindowTextA(control(kNotes), "ab\r\ncde");
        SetWindowTextA(control(kName), "abc");
        harness.run_until_idle();
    }
    w32::testing::Harness harness;
};

struct PositionCase {
    const char* name;
    int edit;
    size_t index;
    const char* before;  // the text on the character's line before it
    int line;
    bool past_the_end;
};

class EditPositionFromChar : public EditPositions, public testing::WithParamInterface<PositionCase> {};

TEST_P(EditPositionFromChar, IsTheCharactersTopLeft) {
    const PositionCase& c = GetParam();
    HWND edit = control(c.edit);
    LRESULT at = position_of(edit, c.index);
    if (c.past_the_end) {
        EXPECT_EQ(at, -1);
        return;
    }
    RECT r = format_rect(edit);
    EXPECT_EQ(GET_X_LPARAM(at), r.left + text_width(c.before));
    EXPECT_EQ(GET_Y_LPARAM(at), r.top + c.line * line_height());
}

INSTANTIATE_TEST_SUITE_P(
    Table, EditPositionFromChar,
    testing::Values(PositionCase{"First", kNotes, 0, "", 0, false},
                    PositionCase{"Second", kNotes, 1, "a", 0, false},
                    PositionCase{"LineBreakIsAfterTheLine", kNotes, 2, "ab", 0, false},
                    PositionCase{"NextLine", kNotes, 4, "", 1, false},
                    PositionCase{"EndOfTheText", kNotes, 7, "cde", 1, false},
                    PositionCase{"PastTheEnd", kNotes, 8, "", 0, true},
                    PositionCase{"SingleLineEnd", kName, 3, "abc", 0, false},
                    PositionCase{"SingleLinePastTheEnd", kName, 4, "", 0, true}),
    case_name);

struct CharCase {
    const char* name;
    int x;  // from the format rectangle's left; with `beyond` set, from the client area's right
    int line;
    bool beyond;
    int index;
    int line_index;
};

class EditCharFromPosition : public EditPositions, public testing::WithParamInterface<CharCase> {};

TEST_P(EditCharFromPosition, IsTheNearestBoundaryAndItsLine) {
    const CharCase& c = GetParam();
    HWND edit = control(kNotes);
    RECT r = format_rect(edit), client;
    GetClientRect(edit, &client);
    int x = c.beyond ? client.right - 1 - c.x : r.left + c.x;
    int y = std::min<int>(r.top + c.line * line_height() + 1, client.bottom - 1);
    LRESULT at = SendMessageA(edit, EM_CHARFROMPOS, 0, point(x, y));
    EXPECT_EQ(LOWORD(at), c.index);
    EXPECT_EQ(HIWORD(at), c.line_index);
}

INSTANTIATE_TEST_SUITE_P(
    Table, EditCharFromPosition,
    testing::Values(CharCase{"Start", 0, 0, false, 0, 0}, CharCase{"PastTheLastCharacterIsTheLineBreak", 0, 0, true, 2, 0},
                    CharCase{"SecondLine", 1, 1, false, 4, 1}, CharCase{"BelowTheTextIsItsEnd", 0, 5, true, 7, 1}),
    case_name);

TEST_F(EditPositions, CharFromAPointOutsideTheClientAreaIsMinusOne) {
    HWND edit = control(kNotes);
    RECT client;
    GetClientRect(edit, &client);
    for (LPARAM outside : {point(-3, 5), point(client.right + 2, 5), point(5, client.bottom + 2)})
        EXPECT_EQ(SendMessageA(edit, EM_CHARFROMPOS, 0, outside), -1);
}

TEST_F(EditPositions, PositionsAndCharactersAgree) {
    HWND edit = control(kNotes);
    for (size_t index : {0u, 1u, 2u, 4u, 5u, 7u}) {
        LRESULT at = position_of(edit, index);
        LRESULT back = SendMessageA(edit, EM_CHARFROMPOS, 0, point(GET_X_LPARAM(at), GET_Y_LPARAM(at) + 1));
        EXPECT_EQ(LOWORD(back), index);
    }
}

// Margins narrow the format rectangle and move the text with it.
TEST_F(EditPositions, MarginsMoveTheText) {
    HWND edit = control(kName);
    EXPECT_EQ(SendMessageA(edit, EM_GETMARGINS, 0, 0), 0);
    RECT before = format_rect(edit);
    LRESULT first_before = position_of(edit, 0);
    SendMessageA(edit, EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, MAKELONG(10, 7));
    EXPECT_EQ(SendMessageA(edit, EM_GETMARGINS, 0, 0), MAKELONG(10, 7));
    RECT after = format_rect(edit);
    EXPECT_EQ(after.left, before.left + 10);
    EXPECT_EQ(after.right, before.right - 7);
    EXPECT_EQ(GET_X_LPARAM(position_of(edit, 0)), GET_X_LPARAM(first_before) + 10);
    SendMessageA(edit, EM_SETMARGINS, EC_LEFTMARGIN, MAKELONG(4, 99));
    EXPECT_EQ(SendMessageA(edit, EM_GETMARGINS, 0, 0), MAKELONG(4, 7));
    SendMessageA(edit, EM_SETMARGINS, EC_RIGHTMARGIN, MAKELONG(99, 0));
    EXPECT_EQ(SendMessageA(edit, EM_GETMARGINS, 0, 0), MAKELONG(4, 0));
}

// EC_USEFONTINFO: a narrow margin on both sides from the font; nothing without a font.
TEST_F(EditPositions, FontMarginsComeFromTheFont) {
    HWND edit = control(kName);
    SendMessageA(edit, EM_SETMARGINS, EC_USEFONTINFO, MAKELONG(50, 50));
    LRESULT margins = SendMessageA(edit, EM_GETMARGINS, 0, 0);
    EXPECT_EQ(LOWORD(margins), HIWORD(margins));
    EXPECT_GT(LOWORD(margins), 0);
    EXPECT_LT(LOWORD(margins), text_width("x") + 1);
    SendMessageA(edit, EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, MAKELONG(EC_USEFONTINFO, 3));
    EXPECT_EQ(SendMessageA(edit, EM_GETMARGINS, 0, 0), MAKELONG(LOWORD(margins), 3));

    HWND bare = CreateWindowExA(0, "EDIT", "", WS_CHILD | WS_VISIBLE, 10, 130, 100, 22, program().main,
                                reinterpret_cast<HMENU>(static_cast<INT_PTR>(kBare)), nullptr, nullptr);
    ASSERT_NE(bare, nullptr);
    SendMessageA(bare, EM_SETMARGINS, EC_USEFONTINFO, 0);
    EXPECT_EQ(SendMessageA(bare, EM_GETMARGINS, 0, 0), 0);
}

struct FullCase {
    const char* name;
    int edit;
    const char* typed;  // '\r' is Enter
    const char* text;
    size_t maxtext;  // EN_MAXTEXT notifications
};

class EditThatDoesNotScroll : public EditPositions, public testing::WithParamInterface<FullCase> {};

TEST_P(EditThatDoesNotScroll, StopsAtItsLastLine) {
    const FullCase& c = GetParam();
    harness.click(control(c.edit));
    harness.type(c.typed);
    EXPECT_EQ(harness.text(control(c.edit)), c.text);
    std::vector<int> codes = codes_from(c.edit);
    EXPECT_EQ(static_cast<size_t>(std::count(codes.begin(), codes.end(), EN_MAXTEXT)), c.maxtext);
}

INSTANTIATE_TEST_SUITE_P(
    Table, EditThatDoesNotScroll,
    testing::Values(FullCase{"TheLineTooManyIsRefused", kShort, "one\rtwo\rthree", "one\r\ntwothree", 1},
                    FullCase{"WithAutoVScrollItGoesOn", kScrolling, "one\rtwo\rthree", "one\r\ntwo\r\nthree", 0}),
    case_name);

// Pasted or replaced text is cut at the last line that fits, never inside a line break.
TEST_F(EditPositions, ReplacedTextIsCutAtTheLastLine) {
    HWND edit = control(kShort);
    SendMessageA(edit, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>("a\r\nb\r\nc"));
    EXPECT_EQ(harness.text(edit), "a\r\nb");
    std::vector<int> codes = codes_from(kShort);
    EXPECT_EQ(std::count(codes.begin(), codes.end(), EN_MAXTEXT), 1);
}

}  // namespace
