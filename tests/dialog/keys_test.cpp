// IsDialogMessageA's keyboard interface: Tab and Shift+Tab, arrows within a group, Enter on the
// focused or the default button, Escape and Alt+F4 as Cancel, mnemonics, and the default button
// look that follows the focus.
#include <gtest/gtest.h>

#include <vector>

#include "dialog_support.h"

namespace {

using namespace dialog_test;
using dialog_test::PrintTo;

constexpr int kLabel = 7, kEdit = 100, kApply = 3, kDisabled = 5, kHidden = 6, kCheck = 8;

// A label and an edit, a group of three push buttons with a disabled and a hidden one among
// them, and a check box that starts a group of its own.
w32::res::DialogTemplate keys_template() {
    return make_template({
        item("STATIC", "&Name:", kLabel, WS_VISIBLE, {4, 4, 40, 12}),
        item("EDIT", "", kEdit, WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, {44, 4, 190, 16}),
        item("BUTTON", "OK", IDOK, WS_VISIBLE | WS_TABSTOP | WS_GROUP, {4, 30, 54, 44}),
        item("BUTTON", "&Apply", kApply, WS_VISIBLE | WS_TABSTOP, {60, 30, 110, 44}),
        item("BUTTON", "Cancel", IDCANCEL, WS_VISIBLE | WS_TABSTOP, {116, 30, 166, 44}),
        item("BUTTON", "Disabled", kDisabled, WS_VISIBLE | WS_TABSTOP | WS_DISABLED, {4, 50, 54, 64}),
        item("BUTTON", "Hidden", kHidden, WS_TABSTOP, {60, 50, 110, 64}),
        item("BUTTON", "Check &me", kCheck, WS_VISIBLE | WS_TABSTOP | WS_GROUP | BS_AUTOCHECKBOX, {4, 70, 100, 80}),
    });
}

class DialogKeys : public testing::Test {
protected:
    void SetUp() override {
        script = {};
        script.on_init = [](HWND dialog) { SetDlgItemTextA(dialog, kEdit, "hello world"); };
        open_template(harness, keys_template());
        dialog = script.dialog;
        ASSERT_NE(dialog, nullptr);
    }

    HWND control(int id) const { return GetDlgItem(dialog, id); }
    void focus(int id) {
        SendMessageA(dialog, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(control(id)), TRUE);
        harness.run_until_idle();
    }
    void shift_tab() { harness.press_with(VK_SHIFT, VK_TAB); }
    // Alt held while a letter is typed: the host's text input brings it as WM_SYSCHAR.
    void alt_type(const char* letter) {
        harness.hold(VK_MENU, true);
        harness.type(letter);
        harness.hold(VK_MENU, false);
    }
    bool has_default_look(int id) const {
        return (GetWindowLongA(control(id), GWL_STYLE) & BS_TYPEMASK) == BS_DEFPUSHBUTTON;
    }

    w32::testing::Harness harness;
    HWND dialog = nullptr;
};

TEST_F(DialogKeys, FocusStartsOnTheFirstTabStop) { EXPECT_EQ(harness.focus(), control(kEdit)); }

TEST_F(DialogKeys, TabVisitsVisibleEnabledTabStopsAndWrapsAround) {
    for (int id : {IDOK, kApply, IDCANCEL, kCheck, kEdit, IDOK}) {
        harness.press(VK_TAB);
        EXPECT_EQ(harness.focus(), control(id)) << id;
    }
}

TEST_F(DialogKeys, ShiftTabGoesBackwardsAndWrapsAround) {
    for (int id : {kCheck, IDCANCEL, kApply, IDOK, kEdit, kCheck}) {
        shift_tab();
        EXPECT_EQ(harness.focus(), control(id)) << id;
    }
}

TEST_F(DialogKeys, AnEditReachedByTabHasAllItsTextSelected) {
    SendMessageA(control(kEdit), EM_SETSEL, 3, 3);
    harness.press(VK_TAB);
    shift_tab();
    ASSERT_EQ(harness.focus(), control(kEdit));
    DWORD start = 0, end = 0;
    SendMessageA(control(kEdit), EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    EXPECT_EQ(start, 0u);
    EXPECT_EQ(end, 11u);
}

struct ArrowCase {
    const char* name;
    int from;
    UINT key;
    int to;
};

class DialogArrows : public DialogKeys, public testing::WithParamInterface<ArrowCase> {};

TEST_P(DialogArrows, MoveWithinTheGroupSkippingWhatCannotTakeTheFocus) {
    focus(GetParam().from);
    harness.press(GetParam().key);
    EXPECT_EQ(harness.focus(), control(GetParam().to));
    EXPECT_TRUE(script.commands.empty());
}

INSTANTIATE_TEST_SUITE_P(Table, DialogArrows,
                         testing::Values(ArrowCase{"RightToTheNext", IDOK, VK_RIGHT, kApply},
                                         ArrowCase{"DownToTheNext", kApply, VK_DOWN, IDCANCEL},
                                         ArrowCase{"WrapsPastDisabledAndHidden", IDCANCEL, VK_RIGHT, IDOK},
                                         ArrowCase{"LeftWrapsToTheEnd", IDOK, VK_LEFT, IDCANCEL},
                                         ArrowCase{"UpToThePrevious", kApply, VK_UP, IDOK},
                                         ArrowCase{"AGroupOfOneStays", kCheck, VK_DOWN, kCheck}),
                         case_name);

TEST_F(DialogKeys, ArrowsInAnEditStayInTheEdit) {
    harness.press(VK_RIGHT);
    EXPECT_EQ(harness.focus(), control(kEdit));
}

struct EnterCase {
    const char* name;
    int focus;
    int default_id;  // 0: the dialog's own
    std::vector<int> commands;
};

class DialogEnter : public DialogKeys, public testing::WithParamInterface<EnterCase> {};

TEST_P(DialogEnter, PressesTheFocusedPushButtonOrElseTheDefault) {
    script.on_command = [](HWND, int) {};
    if (GetParam().default_id) SendMessageA(dialog, DM_SETDEFID, GetParam().default_id, 0);
    focus(GetParam().focus);
    harness.press(VK_RETURN);
    EXPECT_EQ(script.commands, GetParam().commands);
}

INSTANTIATE_TEST_SUITE_P(Table, DialogEnter,
                         testing::Values(EnterCase{"EditGivesIdOk", kEdit, 0, {IDOK}},
                                         EnterCase{"FocusedButtonIsPressed", IDCANCEL, 0, {IDCANCEL}},
                                         EnterCase{"FocusedButtonBeatsDefault", kApply, IDCANCEL, {kApply}},
                                         EnterCase{"SetDefIdChangesTheTarget", kEdit, kApply, {kApply}},
                                         EnterCase{"CheckBoxGivesTheDefault", kCheck, kApply, {kApply}},
                                         EnterCase{"DisabledDefaultDoesNothing", kEdit, kDisabled, {}}),
                         case_name);

TEST_F(DialogKeys, DmGetDefIdAnswersIdOkUntilChanged) {
    EXPECT_EQ(SendMessageA(dialog, DM_GETDEFID, 0, 0), MAKELONG(IDOK, DC_HASDEFID));
    SendMessageA(dialog, DM_SETDEFID, kApply, 0);
    EXPECT_EQ(SendMessageA(dialog, DM_GETDEFID, 0, 0), MAKELONG(kApply, DC_HASDEFID));
}

TEST_F(DialogKeys, EscapeIsCancelFromTheCancelButton) {
    HWND cancel = control(IDCANCEL);
    harness.press(VK_ESCAPE);
    ASSERT_EQ(script.commands, std::vector<int>{IDCANCEL});
    EXPECT_EQ(script.command_controls[0], cancel);
    ASSERT_TRUE(script.returned);
    EXPECT_EQ(script.result, IDCANCEL);
}

TEST_F(DialogKeys, AltF4ClosesAsCancel) {
    focus(IDOK);
    HWND cancel = control(IDCANCEL);
    harness.press_with(VK_MENU, VK_F4);
    ASSERT_EQ(script.commands, std::vector<int>{IDCANCEL});
    EXPECT_EQ(script.command_controls[0], cancel);
    EXPECT_EQ(script.result, IDCANCEL);
}

TEST_F(DialogKeys, CloseWithTheCancelButtonDisabledOnlyBeeps) {
    EnableWindow(control(IDCANCEL), FALSE);
    int beeps = harness.beeps();
    SendMessageA(dialog, WM_CLOSE, 0, 0);
    harness.run_until_idle();
    EXPECT_TRUE(script.commands.empty());
    EXPECT_EQ(harness.beeps(), beeps + 1);
}

TEST_F(DialogKeys, AltLetterPressesTheButtonWithThatMnemonic) {
    script.on_command = [](HWND, int) {};
    alt_type("a");
    EXPECT_EQ(script.commands, std::vector<int>{kApply});
}

TEST_F(DialogKeys, PlainLetterIsAMnemonicWhereTheFocusTakesNoCharacters) {
    script.on_command = [](HWND, int) {};
    focus(IDOK);
    harness.type("a");
    EXPECT_EQ(script.commands, std::vector<int>{kApply});
}

TEST_F(DialogKeys, PlainLetterInAnEditIsTyped) {
    script.on_command = [](HWND, int) {};
    harness.press(VK_END);
    harness.type("a");
    EXPECT_TRUE(script.commands.empty());
    EXPECT_EQ(harness.text(control(kEdit)), "hello worlda");
}

TEST_F(DialogKeys, ALabelsMnemonicFocusesTheControlAfterIt) {
    focus(IDCANCEL);
    alt_type("n");
    EXPECT_EQ(harness.focus(), control(kEdit));
}

TEST_F(DialogKeys, ACheckBoxMnemonicFocusesAndTogglesIt) {
    focus(IDOK);
    harness.type("m");
    EXPECT_EQ(harness.focus(), control(kCheck));
    EXPECT_EQ(IsDlgButtonChecked(dialog, kCheck), static_cast<UINT>(BST_CHECKED));
}

TEST_F(DialogKeys, TheDefaultLookFollowsTheFocusedPushButton) {
    EXPECT_TRUE(has_default_look(IDOK));
    focus(kApply);
    EXPECT_TRUE(has_default_look(kApply));
    EXPECT_FALSE(has_default_look(IDOK));
    harness.press(VK_TAB);  // Cancel
    EXPECT_TRUE(has_default_look(IDCANCEL));
    EXPECT_FALSE(has_default_look(kApply));
    harness.press(VK_TAB);  // the check box: the look goes back to the default id
    EXPECT_TRUE(has_default_look(IDOK));
    EXPECT_FALSE(has_default_look(IDCANCEL));
}

TEST_F(DialogKeys, NextDlgCtlMovesTheFocus) {
    SendMessageA(dialog, WM_NEXTDLGCTL, 0, FALSE);
    EXPECT_EQ(harness.focus(), control(IDOK));
    SendMessageA(dialog, WM_NEXTDLGCTL, 1, FALSE);
    EXPECT_EQ(harness.focus(), control(kEdit));
    SendMessageA(dialog, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(control(kCheck)), TRUE);
    EXPECT_EQ(harness.focus(), control(kCheck));
}

}  // namespace
