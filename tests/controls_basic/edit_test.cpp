// Single-line edits: typing, keys, the mouse, the clipboard, limits and the notifications.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "controls_program.h"

namespace {

using controls_test::codes_from;
using controls_test::control;
using controls_test::program;
using controls_test::selection;

constexpr int kName = 207, kReadOnly = 208, kNarrow = 209, kPassword = 210, kButton = 1;

class EditTest : public ::testing::Test {
protected:
    void SetUp() override {
        controls_test::start(harness, {
                                          {kName, "EDIT", "", ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, {10, 10, 200, 22}},
                                          {kReadOnly, "EDIT", "read only text", ES_READONLY | ES_AUTOHSCROLL | WS_BORDER,
                                           {10, 40, 200, 22}},
                                          {kNarrow, "EDIT", "", WS_BORDER, {10, 70, 60, 22}},
                                          {kPassword, "EDIT", "secret", ES_PASSWORD | ES_AUTOHSCROLL | WS_BORDER,
                                           {10, 100, 200, 22}},
                                          {kButton, "BUTTON", "Other", BS_PUSHBUTTON, {250, 10, 75, 23}},
                                      });
    }
    // A click at a pixel offset into the edit's text.
    POINT text_point(HWND edit, int x) {
        RECT format;
        SendMessageA(edit, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&format));
        POINT p{format.left + x, (format.top + format.bottom) / 2};
        ClientToScreen(edit, &p);
        return p;
    }
    void focus(int id) {
        harness.click(control(id));
        program().commands.clear();
    }
    w32::testing::Harness harness;
};

TEST_F(EditTest, TypingReportsUpdateThenChangeForEachCharacter) {
    harness.click(control(kName));
    harness.type("abc");
    EXPECT_EQ(harness.text(control(kName)), "abc");
    EXPECT_EQ(codes_from(kName),
              (std::vector<int>{EN_SETFOCUS, EN_UPDATE, EN_CHANGE, EN_UPDATE, EN_CHANGE, EN_UPDATE, EN_CHANGE}));
    EXPECT_EQ(selection(control(kName)), MAKELONG(3, 3));
}

struct KeyCase {
    const char* name;
    const char* initial;
    std::function<void(w32::testing::Harness&)> keys;
    const char* result;
};

TEST_F(EditTest, EditingKeys) {
    const KeyCase cases[] = {
        {"backspace at the end", "abcdef", [](auto& h) { h.press(VK_END); h.press(VK_BACK); }, "abcde"},
        {"delete at the start", "abcdef", [](auto& h) { h.press(VK_HOME); h.press(VK_DELETE); }, "bcdef"},
        {"backspace at the start", "abcdef", [](auto& h) { h.press(VK_HOME); h.press(VK_BACK); }, "abcdef"},
        {"delete at the end", "abcdef", [](auto& h) { h.press(VK_END); h.press(VK_DELETE); }, "abcdef"},
        {"typing replaces a shift selection", "abcdef",
         [](auto& h) {
             h.press_with(VK_SHIFT, VK_RIGHT);
             h.press_with(VK_SHIFT, VK_RIGHT);
             h.type("X");
         },
         "Xcdef"},
        {"shift+home then delete", "abcdef",
         [](auto& h) {
             h.press(VK_END);
             h.press(VK_LEFT);
             h.press_with(VK_SHIFT, VK_HOME);
             h.press(VK_DELETE);
         },
         "f"},
        {"left collapses a selection to its start", "abcdef",
         [](auto& h) {
             h.press_with(VK_CONTROL, 'A');
             h.press(VK_LEFT);
             h.type("X");
         },
         "Xabcdef"},
        {"right moves one character", "abcdef",
         [](auto& h) {
             h.press(VK_RIGHT);
             h.press(VK_RIGHT);
             h.type("-");
         },
         "ab-cdef"},
        {"ctrl+a then typing replaces everything", "abcdef",
         [](auto& h) {
             h.press_with(VK_CONTROL, 'A');
             h.type("z");
         },
         "z"},
        {"ctrl+left goes to the word start", "one two",
         [](auto& h) {
             h.press(VK_END);
             h.press_with(VK_CONTROL, VK_LEFT);
             h.type("X");
         },
         "one Xtwo"},
        {"shift+end then backspace", "abcdef",
         [](auto& h) {
             h.press(VK_RIGHT);
             h.press_with(VK_SHIFT, VK_END);
             h.press(VK_BACK);
         },
         "a"},
    };
    HWND edit = control(kName);
    focus(kName);
    for (const KeyCase& c : cases) {
        SetWindowTextA(edit, c.initial);
        c.keys(harness);
        EXPECT_EQ(harness.text(edit), c.result) << c.name;
    }
}

TEST_F(EditTest, CopyCutAndPasteGoThroughTheClipboard) {
    HWND edit = control(kName);
    focus(kName);
    SetWindowTextA(edit, "hello world");
    SendMessageA(edit, EM_SETSEL, 0, 5);
    harness.press_with(VK_CONTROL, 'C');
    EXPECT_EQ(controls_test::clipboard(), "hello");
    harness.press(VK_END);
    harness.press_with(VK_CONTROL, 'V');
    EXPECT_EQ(harness.text(edit), "hello worldhello");
    SendMessageA(edit, EM_SETSEL, 0, 6);
    harness.press_with(VK_CONTROL, 'X');
    EXPECT_EQ(harness.text(edit), "worldhello");
    EXPECT_EQ(controls_test::clipboard(), "hello ");
}

TEST_F(EditTest, ClipboardMessages) {
    HWND edit = control(kName);
    SetWindowTextA(edit, "abcdef");
    SendMessageA(edit, EM_SETSEL, 1, 3);
    SendMessageA(edit, WM_COPY, 0, 0);
    EXPECT_EQ(controls_test::clipboard(), "bc");
    SendMessageA(edit, WM_CUT, 0, 0);
    EXPECT_EQ(harness.text(edit), "adef");
    SendMessageA(edit, EM_SETSEL, 0, 1);
    SendMessageA(edit, WM_CLEAR, 0, 0);
    EXPECT_EQ(harness.text(edit), "def");
    EXPECT_EQ(controls_test::clipboard(), "bc") << "clear does not touch the clipboard";
}

TEST_F(EditTest, PastingALineBreakIntoASingleLineEditKeepsTheFirstLine) {
    HWND edit = control(kName);
    SetWindowTextA(edit, "x");
    SendMessageA(edit, EM_SETSEL, 1, 1);
    controls_test::set_clipboard("first\r\nsecond");
    SendMessageA(edit, WM_PASTE, 0, 0);
    EXPECT_EQ(harness.text(edit), "xfirst");
}

TEST_F(EditTest, AReadOnlyEditRefusesChangesButSelectsAndCopies) {
    HWND edit = control(kReadOnly);
    focus(kReadOnly);
    controls_test::set_clipboard("pasted");
    int beeps = harness.beeps();
    harness.type("x");
    harness.press(VK_BACK);
    harness.press(VK_DELETE);
    harness.press_with(VK_CONTROL, 'V');
    harness.press_with(VK_CONTROL, 'X');
    SendMessageA(edit, WM_PASTE, 0, 0);
    SendMessageA(edit, WM_CLEAR, 0, 0);
    EXPECT_EQ(harness.text(edit), "read only text");
    EXPECT_GT(harness.beeps(), beeps);
    EXPECT_TRUE(codes_from(kReadOnly).empty()) << "nothing changed";
    harness.press_with(VK_CONTROL, 'A');
    EXPECT_EQ(selection(edit), MAKELONG(0, 14));
    harness.press_with(VK_CONTROL, 'C');
    EXPECT_EQ(controls_test::clipboard(), "read only text");
    SendMessageA(edit, EM_SETREADONLY, FALSE, 0);
    harness.type("!");
    EXPECT_EQ(harness.text(edit), "!");
}

TEST_F(EditTest, APasswordIsNeverCutOrCopied) {
    HWND edit = control(kPassword);
    focus(kPassword);
    controls_test::set_clipboard("before");
    harness.press_with(VK_CONTROL, 'A');
    harness.press_with(VK_CONTROL, 'C');
    harness.press_with(VK_CONTROL, 'X');
    SendMessageA(edit, WM_COPY, 0, 0);
    SendMessageA(edit, WM_CUT, 0, 0);
    EXPECT_EQ(controls_test::clipboard(), "before");
    EXPECT_EQ(harness.text(edit), "secret");
    harness.press(VK_DELETE);
    EXPECT_EQ(harness.text(edit), "") << "the selection can still be deleted";
}

// One level of undo, as in Windows 95: a run of typing is one change, and undoing again redoes.
struct UndoCase {
    const char* name;
    std::function<void(w32::testing::Harness&, HWND)> steps;
    const char* result;
    bool can_undo;
};

TEST_F(EditTest, Undo) {
    auto ctrl_z = [](w32::testing::Harness& h) { h.press_with(VK_CONTROL, 'Z'); };
    const UndoCase cases[] = {
        {"nothing to undo after WM_SETTEXT", [&](auto& h, HWND) { ctrl_z(h); }, "start", false},
        {"typing undoes as one change",
         [&](auto& h, HWND) {
             h.press(VK_END);
             h.type("abc");
             ctrl_z(h);
         },
         "start", true},
        {"undoing twice redoes",
         [&](auto& h, HWND) {
             h.press(VK_END);
             h.type("abc");
             ctrl_z(h);
             ctrl_z(h);
         },
         "startabc", true},
        {"moving the caret starts a new change",
         [&](auto& h, HWND) {
             h.press(VK_END);
             h.type("ab");
             h.press(VK_HOME);
             h.type("c");
             ctrl_z(h);
         },
         "startab", true},
        {"a deletion", [&](auto& h, HWND) { h.press(VK_DELETE); ctrl_z(h); }, "start", true},
        {"a cut", [&](auto& h, HWND) { h.press_with(VK_CONTROL, 'A'); h.press_with(VK_CONTROL, 'X'); ctrl_z(h); },
         "start", true},
        {"EM_UNDO",
         [&](auto& h, HWND e) {
             h.press(VK_END);
             h.type("x");
             EXPECT_TRUE(SendMessageA(e, EM_UNDO, 0, 0));
         },
         "start", true},
        {"WM_UNDO",
         [&](auto& h, HWND e) {
             h.press(VK_END);
             h.type("x");
             SendMessageA(e, WM_UNDO, 0, 0);
         },
         "start", true},
        {"EM_EMPTYUNDOBUFFER",
         [&](auto& h, HWND e) {
             h.press(VK_END);
             h.type("x");
             SendMessageA(e, EM_EMPTYUNDOBUFFER, 0, 0);
             ctrl_z(h);
         },
         "startx", false},
        {"EM_REPLACESEL that can be undone",
         [&](auto& h, HWND e) {
             SendMessageA(e, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>("new "));
             ctrl_z(h);
         },
         "start", true},
        {"EM_REPLACESEL that cannot",
         [&](auto& h, HWND e) {
             h.press(VK_END);
             h.type("x");
             SendMessageA(e, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>("!"));
             ctrl_z(h);
         },
         "startx!", false},
    };
    HWND edit = control(kName);
    focus(kName);
    for (const UndoCase& c : cases) {
        SetWindowTextA(edit, "start");
        SendMessageA(edit, EM_SETSEL, 0, 0);
        c.steps(harness, edit);
        EXPECT_EQ(harness.text(edit), c.result) << c.name;
        EXPECT_EQ(SendMessageA(edit, EM_CANUNDO, 0, 0) != 0, c.can_undo) << c.name;
    }
}

// What the edit's window procedure answers, as Windows' edit does: 1 for every character and
// for a key it acts on, 0 for a key it does not know.
TEST_F(EditTest, KeyAndCharacterResults) {
    HWND edit = control(kName);
    SetWindowTextA(edit, "abc");
    EXPECT_EQ(SendMessageA(edit, WM_CHAR, 'x', 0), 1);
    EXPECT_EQ(SendMessageA(edit, WM_CHAR, 0x1B, 0), 1);
    EXPECT_EQ(SendMessageA(edit, WM_KEYDOWN, VK_HOME, 0), 1);
    EXPECT_EQ(SendMessageA(edit, WM_KEYDOWN, VK_F5, 0), 0);
    EXPECT_EQ(harness.text(edit), "xabc");
}

// Escape means nothing to a single-line edit in an ordinary window: its parent hears no command.
TEST_F(EditTest, EscapeInAChildEditSendsNoCommand) {
    focus(kName);
    harness.press(VK_ESCAPE);
    EXPECT_EQ(program().commands, std::vector<controls_test::Command>{});
    EXPECT_EQ(harness.text(control(kName)), "");
    EXPECT_EQ(harness.focus(), control(kName));
}

TEST_F(EditTest, AfterNcDestroyTheEditHoldsNoText) {
    HWND edit = control(kName);
    SetWindowTextA(edit, "some text");
    SendMessageA(edit, WM_NCDESTROY, 0, 0);
    EXPECT_EQ(SendMessageA(edit, WM_GETTEXTLENGTH, 0, 0), 0);
    char buffer[16] = "x";
    EXPECT_EQ(SendMessageA(edit, WM_GETTEXT, sizeof buffer, reinterpret_cast<LPARAM>(buffer)), 0);
    EXPECT_STREQ(buffer, "");
}

TEST_F(EditTest, ReadOnlyEditsHaveTheFaceColourAndOthersTheWindowColour) {
    auto rgb = [](int index) {
        COLORREF c = GetSysColor(index);
        return static_cast<uint32_t>(GetRValue(c) << 16 | GetGValue(c) << 8 | GetBValue(c));
    };
    RECT ro = controls_test::screen_rect(control(kReadOnly));
    RECT rw = controls_test::screen_rect(control(kName));
    EXPECT_EQ(harness.pixel(ro.right - 5, ro.top + 4), rgb(COLOR_3DFACE));
    EXPECT_EQ(harness.pixel(rw.right - 5, rw.top + 4), rgb(COLOR_WINDOW));
}

TEST_F(EditTest, SetTextReportsUpdateAndChangeInsideTheCall) {
    HWND edit = control(kName);
    SetWindowTextA(edit, "Folder");
    EXPECT_EQ(codes_from(kName), (std::vector<int>{EN_UPDATE, EN_CHANGE}));
    EXPECT_EQ(selection(edit), MAKELONG(0, 0));
}

// The folder-name rule of a directory dialog: ten characters or more are refused by setting
// the last accepted text back from inside EN_UPDATE.
TEST_F(EditTest, TheParentMaySetTheTextAgainInsideEnUpdate) {
    HWND edit = control(kName);
    static std::string accepted;
    static bool rewriting = false;
    program().on_command = [edit](const controls_test::Command& c) {
        if (c.from != edit || c.code != EN_UPDATE || rewriting) return;
        char text[64];
        int length = GetWindowTextA(edit, text, sizeof text);
        if (length < 10) {
            accepted = text;
            return;
        }
        rewriting = true;
        SetWindowTextA(edit, accepted.c_str());
        MessageBeep(0xFFFFFFFF);
        rewriting = false;
    };
    focus(kName);
    harness.type("123456789");
    program().commands.clear();
    int beeps = harness.beeps();
    harness.type("0");
    EXPECT_EQ(harness.text(edit), "123456789");
    EXPECT_EQ(harness.beeps(), beeps + 1);
    EXPECT_EQ(codes_from(kName), (std::vector<int>{EN_UPDATE, EN_UPDATE, EN_CHANGE, EN_CHANGE}));
    controls_test::set_clipboard("a long pasted name");
    harness.press_with(VK_CONTROL, 'V');
    EXPECT_EQ(harness.text(edit), "123456789");
    harness.press(VK_END);
    harness.press(VK_BACK);
    EXPECT_EQ(harness.text(edit), "12345678") << "the edit still works after the rewrite";
}

TEST_F(EditTest, GetTextNeverWritesPastTheBuffer) {
    HWND edit = control(kName);
    SetWindowTextA(edit, "abcdef");
    char buffer[8] = {'#', '#', '#', '#', '#', '#', '#', '#'};
    EXPECT_EQ(SendMessageA(edit, WM_GETTEXT, 4, reinterpret_cast<LPARAM>(buffer)), 3);
    EXPECT_STREQ(buffer, "abc");
    EXPECT_EQ(buffer[4], '#');
    EXPECT_EQ(SendMessageA(edit, WM_GETTEXT, 0, reinterpret_cast<LPARAM>(buffer)), 0);
    EXPECT_EQ(SendMessageA(edit, WM_GETTEXTLENGTH, 0, 0), 6);
}

TEST_F(EditTest, WithoutAutoHScrollTypingStopsAtTheRightEdgeWithABeep) {
    HWND edit = control(kNarrow);
    focus(kNarrow);
    int beeps = harness.beeps();
    harness.type(std::string(30, 'W'));
    std::string text = harness.text(edit);
    EXPECT_LT(text.size(), 30u);
    EXPECT_GT(text.size(), 0u);
    RECT client;
    GetClientRect(edit, &client);
    EXPECT_LE(controls_test::text_width(text), client.right);
    EXPECT_GT(harness.beeps(), beeps);
    std::vector<int> codes = codes_from(kNarrow);
    EXPECT_NE(std::find(codes.begin(), codes.end(), EN_MAXTEXT), codes.end());
    SetWindowTextA(edit, std::string(30, 'W').c_str());
    harness.press(VK_END);
    EXPECT_EQ(SendMessageA(edit, EM_GETFIRSTVISIBLELINE, 0, 0), 0) << "it never scrolls";
}

TEST_F(EditTest, AutoHScrollKeepsTheCaretInView) {
    HWND edit = control(kName);
    focus(kName);
    std::string long_text(60, 'm');
    harness.type(long_text);
    EXPECT_EQ(harness.text(edit), long_text);
    EXPECT_GT(SendMessageA(edit, EM_GETFIRSTVISIBLELINE, 0, 0), 0) << "scrolled to show the end";
    harness.press(VK_HOME);
    EXPECT_EQ(SendMessageA(edit, EM_GETFIRSTVISIBLELINE, 0, 0), 0);
}

TEST_F(EditTest, TheLimitStopsTypingButNotSetText) {
    HWND edit = control(kName);
    focus(kName);
    SendMessageA(edit, EM_LIMITTEXT, 5, 0);
    harness.type("abcdefgh");
    EXPECT_EQ(harness.text(edit), "abcde");
    std::vector<int> codes = codes_from(kName);
    EXPECT_NE(std::find(codes.begin(), codes.end(), EN_MAXTEXT), codes.end());
    SetWindowTextA(edit, "longer than five");
    EXPECT_EQ(harness.text(edit), "longer than five");
}

TEST_F(EditTest, TheDefaultLimitLetsSetTextHoldMoreThanATypist) {
    HWND edit = control(kName);
    std::string big(40000, 'q');
    SetWindowTextA(edit, big.c_str());
    EXPECT_EQ(SendMessageA(edit, WM_GETTEXTLENGTH, 0, 0), 40000);
    focus(kName);
    harness.press(VK_END);
    harness.type("z");
    EXPECT_EQ(SendMessageA(edit, WM_GETTEXTLENGTH, 0, 0), 40000) << "typing beyond the default limit is refused";
}

TEST_F(EditTest, EmSetSel) {
    HWND edit = control(kName);
    SetWindowTextA(edit, "abcdef");
    struct {
        int start, end;
        DWORD expected;
    } cases[] = {{0, -1, MAKELONG(0, 6)}, {2, 4, MAKELONG(2, 4)}, {4, 2, MAKELONG(2, 4)},
                 {3, 100, MAKELONG(3, 6)}, {-1, 0, MAKELONG(6, 6)}};
    for (auto c : cases) {
        SendMessageA(edit, EM_SETSEL, static_cast<WPARAM>(c.start), c.end);
        EXPECT_EQ(selection(edit), c.expected) << c.start << ", " << c.end;
    }
    DWORD start = 99, end = 99;
    SendMessageA(edit, EM_SETSEL, 1, 5);
    SendMessageA(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    EXPECT_EQ(start, 1u);
    EXPECT_EQ(end, 5u);
}

TEST_F(EditTest, EmReplaceSelReplacesTheSelection) {
    HWND edit = control(kName);
    SetWindowTextA(edit, "abcdef");
    SendMessageA(edit, EM_SETSEL, 1, 4);
    SendMessageA(edit, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>("XY"));
    EXPECT_EQ(harness.text(edit), "aXYef");
    EXPECT_EQ(selection(edit), MAKELONG(3, 3));
}

TEST_F(EditTest, TheMouseSelects) {
    HWND edit = control(kName);
    SetWindowTextA(edit, "alpha beta gamma");
    POINT in_beta = text_point(edit, controls_test::text_width("alpha be"));
    RECT client;
    GetClientRect(edit, &client);
    POINT p = in_beta;
    ScreenToClient(edit, &p);
    harness.double_click_client(edit, p.x, p.y);
    EXPECT_EQ(selection(edit), MAKELONG(6, 10)) << "a double click takes the word";

    POINT from = text_point(edit, 0), to = text_point(edit, controls_test::text_width("alpha"));
    harness.advance(1000);  // no double click with the one before
    harness.mouse_down_at(from.x, from.y);
    harness.mouse_move_to(to.x, to.y);
    harness.mouse_up_at(to.x, to.y);
    EXPECT_EQ(selection(edit), MAKELONG(0, 5)) << "dragging selects";
    EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(EditTest, FocusNotifications) {
    harness.click(control(kName));
    harness.click(control(kButton));
    EXPECT_EQ(codes_from(kName), (std::vector<int>{EN_SETFOCUS, EN_KILLFOCUS}));
}

}  // namespace
