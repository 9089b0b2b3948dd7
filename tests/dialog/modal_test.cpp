// The modal loop: it keeps every window's messages flowing, ends only when EndDialog has been
// called and the handler has returned, gives WM_QUIT back to the loop outside, and hands the
// owner and the focus back in the right order.
#include <gtest/gtest.h>

#include "dialog_support.h"
#include "resource.h"

namespace {

using namespace dialog_test;
using dialog_test::PrintTo;

class ModalLoop : public testing::Test {
protected:
    void SetUp() override { script = {}; }
    HWND control(int id) const { return GetDlgItem(script.dialog, id); }
    // Two timers of the owner, 8 and 9, fall due together; the first one's handler opens the
    // dialog, so that the second fires inside its loop before the queue has run empty.
    void open_with_timer_9_due() {
        run_over_owner(harness, [](HINSTANCE instance, HWND owner) {
            SetTimer(owner, 8, 10, nullptr);
            SetTimer(owner, 9, 10, nullptr);
            MSG msg;
            GetMessageA(&msg, owner, WM_TIMER, WM_TIMER);
            KillTimer(owner, 8);
            return DialogBoxParamA(instance, "IDD_AGREEMENT", owner, recording_proc, 0);
        });
        harness.advance(10);
    }

    w32::testing::Harness harness;
};

TEST_F(ModalLoop, TheOwnersTimerFiresInsideTheDialog) {
    run_over_owner(harness, [](HINSTANCE instance, HWND owner) {
        SetTimer(owner, 500, 100, nullptr);
        return DialogBoxParamA(instance, "IDD_AGREEMENT", owner, recording_proc, 0);
    });
    ASSERT_NE(script.dialog, nullptr);
    harness.advance(1000);
    EXPECT_EQ(script.owner_ticks, 10);
    EXPECT_FALSE(script.returned);
}

TEST_F(ModalLoop, EndDialogDuringInitDialogEndsBeforeTheDialogIsShown) {
    bool shown_at_init = true;
    script.on_init = [&](HWND dialog) {
        shown_at_init = IsWindowVisible(dialog);
        EndDialog(dialog, 77);
    };
    open_dialog(harness);
    ASSERT_TRUE(script.returned);
    EXPECT_EQ(script.result, 77);
    EXPECT_FALSE(shown_at_init);
    EXPECT_FALSE(script.dialog_alive_after);
    EXPECT_TRUE(script.owner_enabled_after);
    EXPECT_EQ(harness.visible_top_level(), std::vector<HWND>{script.owner});
}

// The handler ends the dialog and goes on with a message box owned by it, as "Next" does when
// the directory exists already: the dialog is hidden and its owner enabled at once, and the
// window goes only when the handler has returned.
TEST_F(ModalLoop, EndDialogHidesAtOnceAndTheLoopDestroysAfterTheHandler) {
    bool alive_in_handler = false, visible_in_handler = true, owner_enabled_in_handler = false;
    int answer = 0;
    script.on_command = [&](HWND dialog, int id) {
        EndDialog(dialog, 5);
        visible_in_handler = IsWindowVisible(dialog);
        owner_enabled_in_handler = IsWindowEnabled(script.owner);
        answer = MessageBoxA(dialog, "Go on anyway?", "Later", MB_YESNO | MB_ICONQUESTION);
        alive_in_handler = IsWindow(dialog);
    };
    open_dialog(harness);
    harness.click(control(IDOK));
    HWND box = harness.window("Later");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(GetWindow(box, GW_OWNER), script.dialog);
    EXPECT_FALSE(visible_in_handler);
    EXPECT_TRUE(owner_enabled_in_handler);
    EXPECT_EQ(harness.visible_top_level(), (std::vector<HWND>{box, script.owner}));
    EXPECT_EQ(harness.active(), box);
    EXPECT_FALSE(script.returned);

    harness.type("n");
    ASSERT_TRUE(script.returned);
    EXPECT_EQ(answer, IDNO);
    EXPECT_TRUE(alive_in_handler);
    EXPECT_EQ(script.result, 5);
    EXPECT_FALSE(script.dialog_alive_after);
    EXPECT_TRUE(script.owner_enabled_after);
    EXPECT_EQ(harness.active(), script.owner);
}

TEST_F(ModalLoop, EndDialogEnablesTheOwnerThenHidesAndTheLoopThenDestroys) {
    std::vector<std::string> events;
    script.watch = [&](HWND hwnd, UINT message, WPARAM wparam) {
        if (!script.dialog) return;  // the owner's own creation
        std::string who = hwnd == script.owner ? "owner " : "dialog ";
        if (message == WM_ENABLE) events.push_back(who + (wparam ? "enabled" : "disabled"));
        if (message == WM_SHOWWINDOW) events.push_back(who + (wparam ? "shown" : "hidden"));
        if (message == WM_DESTROY) events.push_back(who + "destroyed");
    };
    script.on_command = [&](HWND dialog, int id) {
        EndDialog(dialog, id);
        events.push_back("handler returns");
    };
    open_dialog(harness);
    harness.press(VK_ESCAPE);
    ASSERT_TRUE(script.returned);
    EXPECT_EQ(events, (std::vector<std::string>{"owner disabled", "dialog shown", "owner enabled", "dialog hidden",
                                                "handler returns", "dialog destroyed"}));
    EXPECT_EQ(script.result, IDCANCEL);
}

// What waits in the queue when the loop starts is handled before the dialog is shown.
struct WaitingCase {
    const char* name;
    std::function<void(HWND dialog)> queue;
    UINT seen;  // the owner's message that finds the dialog still hidden
    bool ends;  // the waiting message ends the dialog, which is then never shown
};

class ShownWhenIdle : public ModalLoop, public testing::WithParamInterface<WaitingCase> {};

TEST_P(ShownWhenIdle, AfterWhatWasWaiting) {
    const WaitingCase& c = GetParam();
    bool visible_then = true, ever_shown = false;
    int seen = 0;
    script.on_init = [&](HWND dialog) { c.queue(dialog); };
    script.watch = [&](HWND hwnd, UINT message, WPARAM wparam) {
        if (hwnd == script.dialog && message == WM_SHOWWINDOW && wparam) ever_shown = true;
        if (hwnd != script.owner || !script.dialog || message != c.seen || seen++) return;
        visible_then = IsWindowVisible(script.dialog);
    };
    open_dialog(harness);
    EXPECT_EQ(seen, 1);
    EXPECT_FALSE(visible_then);
    EXPECT_EQ(ever_shown, !c.ends);
    EXPECT_EQ(script.returned, c.ends);
    if (!c.ends) {
        EXPECT_TRUE(IsWindowVisible(script.dialog));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, ShownWhenIdle,
    testing::Values(WaitingCase{"PostedMessage", [](HWND) { PostMessageA(script.owner, WM_USER, 0, 0); }, WM_USER,
                                false},
                    WaitingCase{"EndingCommand",
                                [](HWND dialog) {
                                    PostMessageA(script.owner, WM_USER, 0, 0);
                                    PostMessageA(dialog, WM_COMMAND, IDOK, 0);
                                },
                                WM_USER, true}),
    case_name);

TEST_F(ModalLoop, ATimerDueWhenTheLoopStartsFiresBeforeTheDialogIsShown) {
    bool visible_then = true;
    int second_ticks = 0;
    script.watch = [&](HWND hwnd, UINT message, WPARAM wparam) {
        if (message != WM_TIMER || wparam != 9 || second_ticks++) return;
        visible_then = script.dialog && IsWindowVisible(script.dialog);
    };
    open_with_timer_9_due();
    ASSERT_NE(script.dialog, nullptr);
    EXPECT_EQ(second_ticks, 1);
    EXPECT_FALSE(visible_then);
    EXPECT_TRUE(IsWindowVisible(script.dialog));
}

// A timer message tells of an empty queue too: the dialog is shown once its handler returns, so
// that what the handler posts finds the dialog shown; a handler that ends the dialog leaves it
// never seen.
struct TimerCase {
    const char* name;
    bool ends;
};

class ShownAfterATimer : public ModalLoop, public testing::WithParamInterface<TimerCase> {};

TEST_P(ShownAfterATimer, OnceItsHandlerReturns) {
    const bool ends = GetParam().ends;
    bool visible_at_timer = true, ever_shown = false;
    std::vector<bool> visible_at_posted;
    script.watch = [&](HWND hwnd, UINT message, WPARAM wparam) {
        if (hwnd == script.dialog && message == WM_SHOWWINDOW && wparam) ever_shown = true;
        if (hwnd != script.owner || !script.dialog) return;
        if (message == WM_USER) visible_at_posted.push_back(IsWindowVisible(script.dialog));
        if (message != WM_TIMER || wparam != 9) return;
        KillTimer(hwnd, 9);
        visible_at_timer = IsWindowVisible(script.dialog);
        if (ends)
            EndDialog(script.dialog, IDOK);
        else
            PostMessageA(hwnd, WM_USER, 0, 0);
    };
    open_with_timer_9_due();
    ASSERT_NE(script.dialog, nullptr);
    EXPECT_FALSE(visible_at_timer);
    EXPECT_EQ(ever_shown, !ends);
    EXPECT_EQ(script.returned, ends);
    EXPECT_EQ(visible_at_posted, (ends ? std::vector<bool>{} : std::vector<bool>{true}));
}

INSTANTIATE_TEST_SUITE_P(Table, ShownAfterATimer,
                         testing::Values(TimerCase{"PostingHandler", false}, TimerCase{"EndingHandler", true}),
                         case_name);

TEST_F(ModalLoop, AMessageBoxIsShownAfterWhatWasWaiting) {
    HWND active_then = nullptr;
    bool visible_then = true;
    script.watch = [&](HWND hwnd, UINT message, WPARAM) {
        if (message != WM_USER) return;
        active_then = GetActiveWindow();
        visible_then = IsWindowVisible(active_then);
    };
    run_over_owner(harness, [](HINSTANCE, HWND owner) {
        PostMessageA(owner, WM_USER, 0, 0);
        return static_cast<INT_PTR>(MessageBoxA(owner, "Waiting", "Box", MB_OK));
    });
    HWND box = harness.window("Box");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(active_then, box);
    EXPECT_FALSE(visible_then);
}

TEST_F(ModalLoop, StartingTheLoopReleasesTheMouseCapture) {
    int capture_changed = 0;
    script.watch = [&](HWND hwnd, UINT message, WPARAM) { capture_changed += message == WM_CAPTURECHANGED; };
    run_over_owner(harness, [](HINSTANCE instance, HWND owner) {
        SetCapture(owner);
        return DialogBoxParamA(instance, "IDD_AGREEMENT", owner, recording_proc, 0);
    });
    ASSERT_NE(script.dialog, nullptr);
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_EQ(capture_changed, 1);
}

TEST_F(ModalLoop, QuitEndsTheLoopAndReachesTheLoopOutside) {
    int outer_get = -1;
    WPARAM quit_code = 0;
    script.on_command = [](HWND, int) { PostQuitMessage(3); };
    run_over_owner(harness, [&](HINSTANCE instance, HWND owner) {
        INT_PTR r = DialogBoxParamA(instance, "IDD_AGREEMENT", owner, recording_proc, 0);
        MSG msg;
        outer_get = GetMessageA(&msg, nullptr, 0, 0);
        quit_code = msg.wParam;
        return r;
    });
    harness.click(control(IDOK));
    ASSERT_TRUE(script.returned);
    EXPECT_EQ(outer_get, 0);
    EXPECT_EQ(quit_code, 3u);
    EXPECT_FALSE(script.dialog_alive_after);
    EXPECT_TRUE(script.owner_enabled_after);
}

TEST_F(ModalLoop, AChildAsOwnerMeansItsTopLevelWindow) {
    run_over_owner(harness, [](HINSTANCE instance, HWND owner) {
        HWND child = CreateWindowExA(0, "STATIC", "", WS_CHILD | WS_VISIBLE, 10, 10, 50, 20, owner, nullptr,
                                     instance, nullptr);
        return DialogBoxParamA(instance, "IDD_AGREEMENT", child, recording_proc, 0);
    });
    ASSERT_NE(script.dialog, nullptr);
    EXPECT_EQ(GetWindow(script.dialog, GW_OWNER), script.owner);
    EXPECT_FALSE(IsWindowEnabled(script.owner));
    harness.press(VK_ESCAPE);
    EXPECT_EQ(script.result, IDCANCEL);
    EXPECT_TRUE(script.owner_enabled_after);
}

// The copy step's last tick ends its dialog and opens the next one over the same owner: the
// first gave the owner back in EndDialog, so the second disables it and enables it again.
TEST_F(ModalLoop, ADialogOpenedAfterEndDialogOverTheSameOwnerDisablesItAgain) {
    HWND outer = nullptr;
    bool owner_enabled_between = false;
    script.on_command = [&](HWND dialog, int id) {
        EndDialog(dialog, id);
        if (dialog != outer) return;
        auto instance = reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(dialog, GWLP_HINSTANCE));
        DialogBoxParamA(instance, "IDD_COPY", script.owner, recording_proc, 0);
        owner_enabled_between = IsWindowEnabled(script.owner);
    };
    open_dialog(harness);
    outer = script.dialog;
    harness.click(GetDlgItem(outer, IDOK));
    HWND inner = script.dialog;
    ASSERT_NE(inner, outer);
    EXPECT_EQ(GetWindow(inner, GW_OWNER), script.owner);
    EXPECT_EQ(harness.active(), inner);
    EXPECT_FALSE(IsWindowEnabled(script.owner));
    harness.click(GetDlgItem(inner, IDCANCEL));
    ASSERT_TRUE(script.returned);
    EXPECT_EQ(script.result, IDOK);
    EXPECT_TRUE(owner_enabled_between);
    EXPECT_TRUE(script.owner_enabled_after);
    EXPECT_FALSE(IsWindow(inner));
    EXPECT_FALSE(IsWindow(outer));
}

TEST_F(ModalLoop, TheFocusComesBackAfterAMessageBoxOwnedByTheDialog) {
    script.on_command = [](HWND dialog, int id) {
        if (id == IDCANCEL) MessageBoxA(dialog, "Are you sure?", "Question", MB_YESNO | MB_ICONQUESTION);
    };
    open_dialog(harness);
    harness.press(VK_TAB);
    ASSERT_EQ(harness.focus(), control(IDCANCEL));
    harness.press(VK_RETURN);
    HWND box = harness.window("Question");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(harness.active(), box);
    harness.click(GetDlgItem(box, IDNO));
    EXPECT_EQ(harness.window("Question"), nullptr);
    EXPECT_TRUE(IsWindowEnabled(script.dialog));
    EXPECT_EQ(harness.active(), script.dialog);
    EXPECT_EQ(harness.focus(), control(IDCANCEL));
    EXPECT_FALSE(script.returned);
}

struct FailureCase {
    const char* name;
    const char* tmpl;
    bool bad_owner;
    INT_PTR result;
};

class DialogBoxFailures : public ModalLoop, public testing::WithParamInterface<FailureCase> {};

TEST_P(DialogBoxFailures, ReturnWhatWindowsReturns) {
    const FailureCase& c = GetParam();
    run_over_owner(harness, [&c](HINSTANCE instance, HWND owner) {
        HWND parent = c.bad_owner ? reinterpret_cast<HWND>(0x7FFF0000) : owner;
        return DialogBoxParamA(instance, c.tmpl, parent, recording_proc, 0);
    });
    ASSERT_TRUE(script.returned);
    EXPECT_EQ(script.result, c.result);
    EXPECT_EQ(script.dialog, nullptr);
    EXPECT_TRUE(script.owner_enabled_after);
}

INSTANTIATE_TEST_SUITE_P(Table, DialogBoxFailures,
                         testing::Values(FailureCase{"MissingTemplate", "IDD_NONE", false, -1},
                                         FailureCase{"NumberedTemplateMissing", MAKEINTRESOURCE(999), false, -1},
                                         FailureCase{"InvalidOwner", "IDD_AGREEMENT", true, 0}),
                         case_name);

TEST_F(ModalLoop, DialogItemHelpersAddressControlsById) {
    open_dialog(harness);
    HWND dialog = script.dialog;
    EXPECT_TRUE(SetDlgItemTextA(dialog, IDC_AGREEMENT, "some text"));
    char small[5];
    EXPECT_EQ(GetDlgItemTextA(dialog, IDC_AGREEMENT, small, sizeof small), 4u);
    EXPECT_STREQ(small, "some");
    char buffer[32] = "x";
    EXPECT_EQ(GetDlgItemTextA(dialog, 12345, buffer, sizeof buffer), 0u);
    EXPECT_STREQ(buffer, "");
    EXPECT_TRUE(SetDlgItemInt(dialog, IDC_AGREEMENT, static_cast<UINT>(-12), TRUE));
    EXPECT_EQ(harness.text(GetDlgItem(dialog, IDC_AGREEMENT)), "-12");
    EXPECT_TRUE(SetDlgItemInt(dialog, IDC_AGREEMENT, 4000000000u, FALSE));
    EXPECT_EQ(harness.text(GetDlgItem(dialog, IDC_AGREEMENT)), "4000000000");
    EXPECT_EQ(SendDlgItemMessageA(dialog, IDC_AGREEMENT, WM_GETTEXTLENGTH, 0, 0), 10);
    EXPECT_EQ(SendDlgItemMessageA(dialog, 12345, WM_GETTEXTLENGTH, 0, 0), 0);
    EXPECT_EQ(GetDlgItem(dialog, 12345), nullptr);
    EXPECT_FALSE(SetDlgItemTextA(dialog, 12345, "x"));
}

}  // namespace

namespace {

using namespace dialog_test;

struct TextBoxKeyCase {
    const char* name;
    UINT key;
    std::vector<int> commands;
};

class AgreementTextBoxKeys : public testing::TestWithParam<TextBoxKeyCase> {};

// A multi-line edit without ES_WANTRETURN leaves Enter to the default button, and Escape to
// the dialog as Cancel.
TEST_P(AgreementTextBoxKeys, LeaveEnterAndEscapeToTheDialog) {
    w32::testing::Harness harness;
    script = {};
    script.on_command = [](HWND, int) {};
    open_dialog(harness);
    SendMessageA(script.dialog, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(GetDlgItem(script.dialog, IDC_AGREEMENT)),
                 TRUE);
    harness.press(GetParam().key);
    EXPECT_EQ(script.commands, GetParam().commands);
}

INSTANTIATE_TEST_SUITE_P(Table, AgreementTextBoxKeys,
                         testing::Values(TextBoxKeyCase{"Escape", VK_ESCAPE, {IDCANCEL}},
                                         TextBoxKeyCase{"Enter", VK_RETURN, {IDOK}}),
                         case_name);

}  // namespace
