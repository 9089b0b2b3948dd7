// The dialog manager on windows that no template made: a window of the dialog class made with
// CreateWindowEx, one of a class copied from it, and an ordinary window whose message loop
// passes its messages through IsDialogMessageA, all driven through the real input path.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dialog_support.h"

namespace {

using namespace dialog_test;
using dialog_test::PrintTo;

constexpr int kFirst = 10, kSecond = 11, kThird = 12;

struct Made {
    HWND window = nullptr;
    HWND other = nullptr;  // a second top-level window, to take the activation away
    std::vector<int> commands;
};

Made made;

// Commands, not the edit's notifications.
void note_command(UINT msg, WPARAM wp) {
    if (msg == WM_COMMAND && HIWORD(wp) == BN_CLICKED) made.commands.push_back(LOWORD(wp));
}

LRESULT CALLBACK plain_proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    note_command(msg, wp);
    return DefWindowProcA(hwnd, msg, wp, lp);
}

// Three tab stops: a push button, an edit and another push button.
void add_controls(HWND parent, HINSTANCE instance) {
    struct Child {
        const char* cls;
        const char* text;
        int id;
        DWORD style;
    } children[] = {{"BUTTON", "&First", kFirst, BS_PUSHBUTTON}, {"EDIT", "text", kSecond, WS_BORDER},
                    {"BUTTON", "&Third", kThird, BS_PUSHBUTTON}};
    int y = 10;
    for (const Child& s : children) {
        CreateWindowExA(0, s.cls, s.text, WS_CHILD | WS_VISIBLE | WS_TABSTOP | s.style, 10, y, 100, 22, parent,
                        reinterpret_cast<HMENU>(static_cast<INT_PTR>(s.id)), instance, nullptr);
        y += 30;
    }
}

// Runs a message loop that gives the window's messages to IsDialogMessageA, as a program with a
// modeless dialog does.
int dialog_loop(HWND window) {
    MSG msg;
    while (GetMessageA(&msg, nullptr, 0, 0)) {
        if (IsDialogMessageA(window, &msg)) continue;
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    return static_cast<int>(msg.wParam);
}

enum class Kind { dialog_class, copied_class, ordinary };

void PrintTo(Kind k, std::ostream* os) {
    *os << (k == Kind::dialog_class ? "DialogClass" : k == Kind::copied_class ? "CopiedClass" : "Ordinary");
}

const char* class_for(Kind kind, HINSTANCE instance) {
    if (kind == Kind::dialog_class) return "#32770";
    if (kind == Kind::copied_class) {
        WNDCLASSA wc{};
        GetClassInfoA(nullptr, "#32770", &wc);
        wc.hInstance = instance;
        wc.lpszClassName = "CopiedDialog";
        RegisterClassA(&wc);
        return "CopiedDialog";
    }
    w32::testing::register_window_class(instance, "PlainWindow", plain_proc, GetSysColorBrush(COLOR_3DFACE));
    return "PlainWindow";
}

// A dialog-class window has no procedure of the program's: its commands are watched through a
// dialog procedure set afterwards, as CreateDialog would set one.
INT_PTR CALLBACK command_recorder(HWND, UINT msg, WPARAM wp, LPARAM) {
    note_command(msg, wp);
    return FALSE;
}

void start_window(w32::testing::Harness& harness, Kind kind) {
    made = {};
    harness.start(
        [kind](HINSTANCE instance) {
            w32::testing::register_window_class(instance, "OtherWindow", DefWindowProcA,
                                                GetSysColorBrush(COLOR_WINDOW));
            made.other = CreateWindowExA(0, "OtherWindow", "other", WS_POPUP | WS_VISIBLE, 600, 400, 100, 50,
                                         nullptr, nullptr, instance, nullptr);
            made.window = CreateWindowExA(0, class_for(kind, instance), "made", WS_POPUP | WS_CAPTION | WS_VISIBLE,
                                          100, 100, 300, 200, nullptr, nullptr, instance, nullptr);
            if (kind != Kind::ordinary)
                SetWindowLongPtrA(made.window, DWLP_DLGPROC, reinterpret_cast<LONG_PTR>(command_recorder));
            add_controls(made.window, instance);
            SetFocus(GetDlgItem(made.window, kFirst));
            return dialog_loop(made.window);
        },
        setup_resources());
}

class AnyWindow : public ::testing::TestWithParam<Kind> {
protected:
    void SetUp() override { start_window(harness, GetParam()); }
    int focused_id() const { return GetDlgCtrlID(harness.focus()); }
    w32::testing::Harness harness;
};

TEST_P(AnyWindow, TabAndShiftTabWalkTheTabStops) {
    std::vector<int> seen;
    for (int i = 0; i < 3; ++i) {
        harness.press(VK_TAB);
        seen.push_back(focused_id());
    }
    harness.hold(VK_SHIFT, true);
    harness.press(VK_TAB);
    seen.push_back(focused_id());
    harness.hold(VK_SHIFT, false);
    EXPECT_EQ(seen, (std::vector<int>{kSecond, kThird, kFirst, kThird}));
}

// Return in the edit goes to the default button, which is IDOK when nobody chose one; Escape is
// IDCANCEL; a mnemonic presses its push button.
TEST_P(AnyWindow, ReturnEscapeAndMnemonicsBecomeCommands) {
    harness.press(VK_TAB);
    ASSERT_EQ(focused_id(), kSecond);
    harness.press(VK_RETURN);
    harness.press(VK_ESCAPE);
    harness.press_with(VK_MENU, 'T');
    EXPECT_EQ(made.commands, (std::vector<int>{IDOK, IDCANCEL, kThird}));
}

INSTANTIATE_TEST_SUITE_P(Table, AnyWindow, ::testing::Values(Kind::dialog_class, Kind::copied_class, Kind::ordinary));

class DialogClassWindow : public ::testing::TestWithParam<Kind> {
protected:
    void SetUp() override { start_window(harness, GetParam()); }
    w32::testing::Harness harness;
};

// DM_SETDEFID chooses the button that Return presses from any control.
TEST_P(DialogClassWindow, KeepsTheDefaultIdItIsGiven) {
    EXPECT_EQ(SendMessageA(made.window, DM_GETDEFID, 0, 0), MAKELONG(IDOK, DC_HASDEFID));
    EXPECT_TRUE(SendMessageA(made.window, DM_SETDEFID, kThird, 0));
    EXPECT_EQ(SendMessageA(made.window, DM_GETDEFID, 0, 0), MAKELONG(kThird, DC_HASDEFID));
    harness.press(VK_TAB);
    harness.press(VK_RETURN);
    EXPECT_EQ(made.commands, (std::vector<int>{kThird}));
}

TEST_P(DialogClassWindow, WmNextDlgCtlMovesTheFocusOnOrToAControl) {
    SendMessageA(made.window, WM_NEXTDLGCTL, 0, FALSE);
    EXPECT_EQ(GetDlgCtrlID(GetFocus()), kSecond);
    SendMessageA(made.window, WM_NEXTDLGCTL, 1, FALSE);
    EXPECT_EQ(GetDlgCtrlID(GetFocus()), kFirst);
    SendMessageA(made.window, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(GetDlgItem(made.window, kThird)), TRUE);
    EXPECT_EQ(GetDlgCtrlID(GetFocus()), kThird);
}

// The control that had the focus when the window lost the activation gets it back.
TEST_P(DialogClassWindow, GivesTheFocusBackToTheSavedControl) {
    harness.press(VK_TAB);
    harness.press(VK_TAB);
    ASSERT_EQ(GetDlgCtrlID(harness.focus()), kThird);
    harness.click(made.other);
    ASSERT_EQ(harness.active(), made.other);
    harness.click_at(250, 105);  // the caption
    EXPECT_EQ(harness.active(), made.window);
    EXPECT_EQ(GetDlgCtrlID(harness.focus()), kThird);
}

INSTANTIATE_TEST_SUITE_P(Table, DialogClassWindow, ::testing::Values(Kind::dialog_class, Kind::copied_class));

}  // namespace
