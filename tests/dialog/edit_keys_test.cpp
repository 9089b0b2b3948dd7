// A multi-line edit inside a dialog takes every key and gives Tab, Enter and Escape their
// dialog meaning itself, once per key; a single-line edit leaves them to the dialog manager.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dialog_support.h"

namespace {

using namespace dialog_test;
using dialog_test::PrintTo;

constexpr int kNotes = 100, kLines = 101, kName = 102, kApply = 3;

w32::res::DialogTemplate edits_template() {
    return make_template({
        item("EDIT", "", kNotes, WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_MULTILINE, {4, 4, 96, 40}),
        item("EDIT", "", kLines, WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_MULTILINE | ES_WANTRETURN,
             {100, 4, 196, 40}),
        item("EDIT", "", kName, WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, {4, 44, 96, 56}),
        item("BUTTON", "OK", IDOK, WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, {4, 70, 54, 84}),
        item("BUTTON", "Apply", kApply, WS_VISIBLE | WS_TABSTOP, {60, 70, 110, 84}),
        item("BUTTON", "Cancel", IDCANCEL, WS_VISIBLE | WS_TABSTOP, {116, 70, 166, 84}),
    });
}

struct EditKeyCase {
    const char* name;
    int edit;
    UINT modifier;  // 0: the key alone
    UINT key;
    int default_id;  // set with DM_SETDEFID; 0 keeps IDOK
    int focus_after;
    std::vector<int> commands;
    const char* text_after;
};

class EditsDialog : public testing::Test {
protected:
    void SetUp() override {
        script = {};
        script.on_command = [](HWND, int) {};  // the dialog stays, to be looked at
        open_template(harness, edits_template());
        ASSERT_NE(script.dialog, nullptr);
    }
    HWND control(int id) const { return GetDlgItem(script.dialog, id); }

    w32::testing::Harness harness;
};

class EditInDialog : public EditsDialog, public testing::WithParamInterface<EditKeyCase> {};

TEST_P(EditInDialog, HandlesTheDialogKeysOnce) {
    const EditKeyCase& c = GetParam();
    if (c.default_id) SendMessageA(script.dialog, DM_SETDEFID, c.default_id, 0);
    harness.click(control(c.edit));
    ASSERT_EQ(harness.focus(), control(c.edit));
    if (c.modifier)
        harness.press_with(c.modifier, c.key);
    else
        harness.press(c.key);
    EXPECT_EQ(harness.focus(), control(c.focus_after));
    EXPECT_EQ(script.commands, c.commands);
    EXPECT_EQ(harness.text(control(c.edit)), c.text_after);
}

INSTANTIATE_TEST_SUITE_P(
    Table, EditInDialog,
    testing::Values(EditKeyCase{"TabMovesOn", kNotes, 0, VK_TAB, 0, kLines, {}, ""},
                    EditKeyCase{"ShiftTabMovesBack", kLines, VK_SHIFT, VK_TAB, 0, kNotes, {}, ""},
                    EditKeyCase{"EnterPressesTheDefaultButton", kNotes, 0, VK_RETURN, 0, kNotes, {IDOK}, ""},
                    EditKeyCase{"EnterPressesTheDefaultTheDialogChose", kNotes, 0, VK_RETURN, kApply, kNotes,
                                {kApply}, ""},
                    EditKeyCase{"EnterWithWantReturnBreaksTheLine", kLines, 0, VK_RETURN, 0, kLines, {}, "\r\n"},
                    EditKeyCase{"CtrlEnterBreaksTheLineWithoutWantReturn", kNotes, VK_CONTROL, VK_RETURN, 0, kNotes, {},
                                "\r\n"},
                    EditKeyCase{"EscapeClosesAsCancel", kNotes, 0, VK_ESCAPE, 0, kNotes, {IDCANCEL}, ""},
                    EditKeyCase{"EscapeWithWantReturnClosesToo", kLines, 0, VK_ESCAPE, 0, kLines, {IDCANCEL}, ""},
                    EditKeyCase{"SingleLineTabIsTheDialogs", kName, 0, VK_TAB, 0, IDOK, {}, ""},
                    EditKeyCase{"SingleLineEnterIsTheDialogs", kName, 0, VK_RETURN, 0, kName, {IDOK}, ""}),
    case_name);

// WM_KEYDOWN sent to an edit in dialog mode: what it answers, what it sends the dialog while
// the key is handled, and what it posts, seen once the queue has run.
struct KeyResultCase {
    const char* name;
    int edit;
    UINT key;
    LRESULT result;
    std::vector<std::string> sent;
    std::vector<std::string> posted;
};

class EditKeyResults : public EditsDialog, public testing::WithParamInterface<KeyResultCase> {};

std::string dialog_event(UINT message, WPARAM wparam) {
    switch (message) {
    case WM_NEXTDLGCTL: return "WM_NEXTDLGCTL";
    case WM_CLOSE: return "WM_CLOSE";
    case DM_GETDEFID: return "DM_GETDEFID";
    case WM_COMMAND: return HIWORD(wparam) == BN_CLICKED ? "WM_COMMAND " + std::to_string(LOWORD(wparam)) : "";
    default: return "";
    }
}

TEST_P(EditKeyResults, AnswerSendAndPostAsWindowsEditsDo) {
    const KeyResultCase& c = GetParam();
    HWND edit = control(c.edit);
    MSG msg{edit, WM_KEYDOWN, c.key, 0, 0, {0, 0}};
    SendMessageA(edit, WM_GETDLGCODE, c.key, reinterpret_cast<LPARAM>(&msg));
    std::vector<std::string> events;
    script.watch = [&](HWND hwnd, UINT message, WPARAM wparam) {
        if (std::string e = dialog_event(message, wparam); hwnd == script.dialog && !e.empty()) events.push_back(e);
    };
    EXPECT_EQ(SendMessageA(edit, WM_KEYDOWN, c.key, 0), c.result);
    EXPECT_EQ(events, c.sent);
    events.clear();
    harness.run_until_idle();
    EXPECT_EQ(events, c.posted);
    script.watch = nullptr;
}

INSTANTIATE_TEST_SUITE_P(
    Table, EditKeyResults,
    testing::Values(
        KeyResultCase{"MultiLineTabPostsNextControl", kNotes, VK_TAB, 1, {}, {"WM_NEXTDLGCTL"}},
        KeyResultCase{"MultiLineEnterPressesTheDefault", kNotes, VK_RETURN, 1, {"DM_GETDEFID", "WM_COMMAND 1"}, {}},
        KeyResultCase{"WantReturnEnterIsTyped", kLines, VK_RETURN, 0, {}, {}},
        KeyResultCase{"MultiLineEscapePostsClose", kNotes, VK_ESCAPE, 1, {}, {"WM_CLOSE", "WM_COMMAND 2"}},
        KeyResultCase{"SingleLineTab", kName, VK_TAB, 0, {}, {}},
        KeyResultCase{"SingleLineEnter", kName, VK_RETURN, 0, {}, {}},
        KeyResultCase{"SingleLineEscape", kName, VK_ESCAPE, 0, {}, {}}),
    case_name);

struct DialogCodeCase {
    const char* name;
    int edit;
    UINT key;
    LRESULT code;
};

class EditDialogCodes : public EditsDialog, public testing::WithParamInterface<DialogCodeCase> {};

constexpr LRESULT kEditCode = DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;

TEST_P(EditDialogCodes, AnswerAsWindowsEditsDo) {
    const DialogCodeCase& c = GetParam();
    MSG msg{control(c.edit), WM_KEYDOWN, c.key, 0, 0, {0, 0}};
    EXPECT_EQ(SendMessageA(control(c.edit), WM_GETDLGCODE, c.key, reinterpret_cast<LPARAM>(&msg)), c.code);
}

INSTANTIATE_TEST_SUITE_P(
    Table, EditDialogCodes,
    testing::Values(DialogCodeCase{"MultiLineTab", kNotes, VK_TAB, kEditCode | DLGC_WANTALLKEYS},
                    DialogCodeCase{"MultiLineEnter", kNotes, VK_RETURN, kEditCode | DLGC_WANTALLKEYS},
                    DialogCodeCase{"MultiLineEscape", kLines, VK_ESCAPE, kEditCode | DLGC_WANTALLKEYS},
                    DialogCodeCase{"SingleLineTab", kName, VK_TAB, kEditCode},
                    DialogCodeCase{"SingleLineEnter", kName, VK_RETURN, kEditCode}),
    case_name);

// Outside a dialog's keyboard interface the same edit types a tab and breaks the line.
TEST_F(EditsDialog, SentKeysOutsideTheDialogLoopAreTyped) {
    HWND notes = CreateWindowExA(0, "EDIT", "", WS_POPUP | WS_VISIBLE | ES_MULTILINE, 0, 0, 100, 50, nullptr, nullptr,
                                 nullptr, nullptr);
    ASSERT_NE(notes, nullptr);
    SendMessageA(notes, WM_CHAR, '\t', 0);
    SendMessageA(notes, WM_CHAR, '\r', 0);
    EXPECT_EQ(harness.text(notes), "\t\r\n");
    DestroyWindow(notes);
}

}  // namespace
