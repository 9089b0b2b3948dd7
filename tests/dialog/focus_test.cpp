// Where the dialog manager puts the focus: after WM_INITDIALOG, when the dialog loses and gets
// back the activation, and along the tab and group orders of GetNextDlgTabItem and
// GetNextDlgGroupItem.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "dialog_support.h"

namespace {

using namespace dialog_test;
using dialog_test::PrintTo;

constexpr DWORD kRadio = BS_AUTORADIOBUTTON;

struct InitialCase {
    const char* name;
    std::vector<w32::res::DialogItem> items;
    INT_PTR init_result;
    std::function<void(HWND)> on_init;
    int proposed;  // the control WM_INITDIALOG names in wParam
    int focused;   // 0: none
};

class InitialFocus : public testing::Test, public testing::WithParamInterface<InitialCase> {
protected:
    void SetUp() override { script = {}; }
    w32::testing::Harness harness;
};

TEST_P(InitialFocus, FollowsTheAnswerToInitDialog) {
    const InitialCase& c = GetParam();
    script.init_result = c.init_result;
    script.on_init = c.on_init;
    open_template(harness, make_template(c.items));
    ASSERT_NE(script.dialog, nullptr);
    ASSERT_TRUE(IsWindowVisible(script.dialog));
    EXPECT_EQ(script.init_focus, GetDlgItem(script.dialog, c.proposed));
    EXPECT_EQ(harness.focus(), c.focused ? GetDlgItem(script.dialog, c.focused) : nullptr);
}

w32::res::DialogItem button(int id, DWORD style) {
    return item("BUTTON", "b", id, WS_VISIBLE | style, {4, 4 + 16 * (id % 10), 60, 16 + 16 * (id % 10)});
}

INSTANTIATE_TEST_SUITE_P(
    Table, InitialFocus,
    testing::Values(
        InitialCase{"TrueFocusesTheFirstTabStop",
                    {item("STATIC", "label", 10, WS_VISIBLE, {4, 4, 60, 12}), button(11, WS_DISABLED | WS_TABSTOP),
                     button(12, WS_TABSTOP), button(13, WS_TABSTOP)},
                    TRUE, nullptr, 12, 12},
        InitialCase{"TrueFocusesTheCheckedRadioOfTheGroup",
                    {button(11, kRadio | WS_TABSTOP | WS_GROUP), button(12, kRadio), button(13, kRadio),
                     button(14, WS_TABSTOP | WS_GROUP)},
                    TRUE, [](HWND dialog) { CheckDlgButton(dialog, 13, BST_CHECKED); }, 11, 13},
        InitialCase{"FalseKeepsTheFocusTheProcedureSet",
                    {button(11, WS_TABSTOP), button(12, WS_TABSTOP)},
                    FALSE, [](HWND dialog) { SetFocus(GetDlgItem(dialog, 12)); }, 11, 12},
        InitialCase{"FalseWithoutSetFocusLeavesNone", {button(11, WS_TABSTOP), button(12, WS_TABSTOP)}, FALSE,
                    nullptr, 11, 0},
        InitialCase{"WithoutTabStopsTheFirstControl", {button(11, 0), button(12, 0)}, TRUE, nullptr, 11, 11},
        InitialCase{"WithoutTabStopsTheFirstControlThatCanTakeIt",
                    {button(11, WS_DISABLED), item("BUTTON", "hidden", 12, 0, {4, 36, 60, 48}), button(13, 0)},
                    TRUE, nullptr, 13, 13}),
    case_name);

class ChildDialogFocus : public testing::TestWithParam<bool> {
protected:
    void SetUp() override { script = {}; }
    w32::testing::Harness harness;
};

// A child dialog (DS_CONTROL) is a part of its parent: while hidden it leaves the focus alone.
TEST_P(ChildDialogFocus, AnInvisibleOneTakesNoFocus) {
    bool visible = GetParam();
    DWORD style = WS_CHILD | DS_CONTROL | DS_SETFONT | (visible ? WS_VISIBLE : 0);
    w32::res::DialogTemplate t = make_template({button(11, WS_TABSTOP)}, style, RECT{0, 0, 100, 40});
    run_over_owner(harness, [t](HINSTANCE instance, HWND owner) {
        SetFocus(owner);
        w32::user::create_dialog(instance, t, owner, recording_proc, 0, true);
        MSG msg;
        while (GetMessageA(&msg, nullptr, 0, 0)) DispatchMessageA(&msg);
        return INT_PTR{0};
    });
    ASSERT_NE(script.dialog, nullptr);
    EXPECT_EQ(harness.focus(), visible ? GetDlgItem(script.dialog, 11) : script.owner);
}

INSTANTIATE_TEST_SUITE_P(Table, ChildDialogFocus, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "Visible" : "Invisible");
                         });

// The focused control is saved when a message box owned by the dialog takes the activation.
class ActivationFocus : public testing::Test {
protected:
    void SetUp() override {
        script = {};
        script.on_command = [](HWND dialog, int id) {
            if (id == IDCANCEL) MessageBoxA(dialog, "Sure?", "Question", MB_YESNO);
        };
        open_template(harness, make_template({button(11, WS_TABSTOP), button(12, WS_TABSTOP),
                                              item("BUTTON", "Cancel", IDCANCEL, WS_VISIBLE | WS_TABSTOP,
                                                   {80, 4, 130, 16})}));
        dialog = script.dialog;
        ASSERT_NE(dialog, nullptr);
        harness.press(VK_TAB);
        ASSERT_EQ(harness.focus(), GetDlgItem(dialog, 12));
    }
    HWND ask() {
        PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
        harness.run_until_idle();
        return harness.window("Question");
    }

    w32::testing::Harness harness;
    HWND dialog = nullptr;
};

TEST_F(ActivationFocus, ComesBackToTheSavedControl) {
    HWND box = ask();
    ASSERT_NE(box, nullptr);
    harness.click(GetDlgItem(box, IDNO));
    EXPECT_EQ(harness.active(), dialog);
    EXPECT_EQ(harness.focus(), GetDlgItem(dialog, 12));
}

TEST_F(ActivationFocus, NoneWhenTheSavedControlWasDisabledMeanwhile) {
    HWND box = ask();
    ASSERT_NE(box, nullptr);
    EnableWindow(GetDlgItem(dialog, 12), FALSE);
    harness.click(GetDlgItem(box, IDNO));
    EXPECT_EQ(harness.active(), dialog);
    EXPECT_EQ(harness.focus(), nullptr);
}

TEST_F(ActivationFocus, TheDialogGivenTheFocusPassesItToTheSavedControl) {
    SetFocus(dialog);
    harness.run_until_idle();
    EXPECT_EQ(harness.focus(), GetDlgItem(dialog, 12));
}

// A push button, a panel holding two tab stops (WS_EX_CONTROLPARENT), a radio group with a
// disabled member, a group with nothing that can take the focus, and a last button.
constexpr int kFirst = 10, kInner1 = 21, kInner2 = 22, kR1 = 30, kR2 = 31, kR3 = 32, kOff1 = 40, kOff2 = 41,
              kLast = 50, kNone = 0;

w32::res::DialogTemplate order_template() {
    w32::res::DialogItem panel = item("STATIC", "", 20, WS_VISIBLE, {4, 20, 190, 40});
    panel.ex_style = WS_EX_CONTROLPARENT;
    return make_template({
        item("BUTTON", "first", kFirst, WS_VISIBLE | WS_TABSTOP | WS_GROUP, {4, 4, 60, 16}),
        panel,
        item("BUTTON", "r1", kR1, WS_VISIBLE | WS_TABSTOP | WS_GROUP | kRadio, {4, 44, 60, 54}),
        item("BUTTON", "r2", kR2, WS_VISIBLE | WS_DISABLED | kRadio, {4, 56, 60, 66}),
        item("BUTTON", "r3", kR3, WS_VISIBLE | kRadio, {4, 68, 60, 78}),
        item("BUTTON", "off1", kOff1, WS_VISIBLE | WS_TABSTOP | WS_GROUP | WS_DISABLED, {70, 44, 120, 54}),
        item("BUTTON", "off2", kOff2, WS_TABSTOP, {70, 56, 120, 66}),
        item("BUTTON", "last", kLast, WS_VISIBLE | WS_TABSTOP | WS_GROUP, {130, 80, 190, 94}),
    });
}

class DialogOrder : public testing::Test {
protected:
    void SetUp() override {
        script = {};
        script.on_init = [](HWND dialog) {
            HWND panel = GetDlgItem(dialog, 20);
            auto instance = reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(dialog, GWLP_HINSTANCE));
            for (int id : {kInner1, kInner2})
                CreateWindowExA(0, "BUTTON", "inner", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 4 + 80 * (id - kInner1), 4,
                                70, 20, panel, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), instance, nullptr);
        };
        open_template(harness, order_template());
        dialog = script.dialog;
        ASSERT_NE(dialog, nullptr);
    }
    HWND control(int id) const {
        if (id == kNone) return nullptr;
        if (id == kInner1 || id == kInner2) return GetDlgItem(GetDlgItem(dialog, 20), id);
        return GetDlgItem(dialog, id);
    }

    w32::testing::Harness harness;
    HWND dialog = nullptr;
};

struct OrderCase {
    const char* name;
    bool group;  // GetNextDlgGroupItem, else GetNextDlgTabItem
    int from;
    bool previous;
    int expected;
};

class DialogOrders : public DialogOrder, public testing::WithParamInterface<OrderCase> {};

TEST_P(DialogOrders, FindTheControlWindowsFinds) {
    const OrderCase& c = GetParam();
    HWND found = c.group ? GetNextDlgGroupItem(dialog, control(c.from), c.previous)
                         : GetNextDlgTabItem(dialog, control(c.from), c.previous);
    EXPECT_EQ(found, control(c.expected));
}

INSTANTIATE_TEST_SUITE_P(Table, DialogOrders,
                         testing::Values(OrderCase{"TabFromNoneIsTheFirst", false, kNone, false, kFirst},
                                         OrderCase{"TabBackFromNoneIsTheLast", false, kNone, true, kLast},
                                         OrderCase{"TabDescendsIntoTheControlParent", false, kFirst, false, kInner1},
                                         OrderCase{"TabLeavesTheControlParent", false, kInner2, false, kR1},
                                         OrderCase{"TabBackIntoTheControlParent", false, kR1, true, kInner2},
                                         OrderCase{"TabSkipsAGroupThatCannotTakeIt", false, kR1, false, kLast},
                                         OrderCase{"TabWrapsAround", false, kLast, false, kFirst},
                                         OrderCase{"GroupSkipsTheDisabled", true, kR1, false, kR3},
                                         OrderCase{"GroupWrapsAroundForward", true, kR3, false, kR1},
                                         OrderCase{"GroupWrapsAroundBack", true, kR1, true, kR3},
                                         OrderCase{"GroupWithNothingElseGivesTheStart", true, kOff1, false, kOff1},
                                         OrderCase{"GroupOfOneGivesItself", true, kLast, true, kLast}),
                         case_name);

// Into a radio group either way, Tab lands on its checked button, and the next Tab leaves it.
struct RadioEntryCase {
    const char* name;
    int from;
    bool back;  // Shift+Tab
    int after_the_group;
};

class RadioGroupEntry : public DialogOrder, public testing::WithParamInterface<RadioEntryCase> {};

TEST_P(RadioGroupEntry, LandsOnItsCheckedButton) {
    const RadioEntryCase& c = GetParam();
    CheckDlgButton(dialog, kR3, BST_CHECKED);
    SendMessageA(dialog, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(control(c.from)), TRUE);
    harness.run_until_idle();
    auto tab = [&] { c.back ? harness.press_with(VK_SHIFT, VK_TAB) : harness.press(VK_TAB); };
    tab();
    EXPECT_EQ(harness.focus(), control(kR3));
    tab();
    EXPECT_EQ(harness.focus(), control(c.after_the_group));
}

INSTANTIATE_TEST_SUITE_P(Table, RadioGroupEntry,
                         testing::Values(RadioEntryCase{"Tab", kInner2, false, kLast},
                                         RadioEntryCase{"ShiftTab", kLast, true, kInner2}),
                         case_name);

TEST_F(DialogOrder, TabKeysWalkThroughTheControlParent) {
    EXPECT_EQ(harness.focus(), control(kFirst));
    harness.press(VK_TAB);
    EXPECT_EQ(harness.focus(), control(kInner1));
    harness.press(VK_TAB);
    EXPECT_EQ(harness.focus(), control(kInner2));
    harness.press_with(VK_SHIFT, VK_TAB);
    EXPECT_EQ(harness.focus(), control(kInner1));
}

}  // namespace
