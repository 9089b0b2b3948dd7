// The combo box with its drop-down list: items and data, the field, dropping and closing by
// mouse and keys, and the order of the notifications the parent receives.
#include <gtest/gtest.h>

#include <algorithm>

#include "lists_program.h"
#include "picture_check.h"

using namespace lists_test;
using Codes = std::vector<std::string>;

namespace {

uint32_t screen_colour(int index) {
    COLORREF c = GetSysColor(index);
    return (static_cast<uint32_t>(GetRValue(c)) << 16) | (GetGValue(c) << 8) | GetBValue(c);
}

class ComboTest : public ::testing::Test {
protected:
    void start_with(DWORD style, const std::vector<std::string>& items = {"C:\\", "D:\\", "Z:\\"}) {
        Layout layout;
        layout.combo_style = style;
        start(harness, layout);
        combo = program().combo;
        ASSERT_NE(combo, nullptr);
        for (size_t i = 0; i < items.size(); ++i) {
            LRESULT index = SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(items[i].c_str()));
            SendMessageA(combo, CB_SETITEMDATA, static_cast<WPARAM>(index), static_cast<LPARAM>(i));
        }
        harness.run_until_idle();
        edit = GetDlgItem(combo, 1001);
    }
    void start_dropdown() {
        start_with(CBS_DROPDOWN);
        SendMessageA(combo, CB_SETCURSEL, 0, 0);
        harness.run_until_idle();
        program().commands.clear();
    }

    RECT window_rect(HWND hwnd) const {
        RECT r;
        GetWindowRect(hwnd, &r);
        return r;
    }
    POINT button_centre() const {
        RECT r = window_rect(combo);
        return POINT{r.right - 2 - GetSystemMetrics(SM_CXVSCROLL) / 2, (r.top + r.bottom) / 2};
    }
    void click_button() {
        POINT p = button_centre();
        harness.click_at(p.x, p.y);
    }
    // The centre of an item of the dropped list, in screen coordinates.
    POINT item_centre(int index) const {
        HWND list = dropped_list();
        RECT r = window_rect(list);
        int h = static_cast<int>(SendMessageA(list, LB_GETITEMHEIGHT, 0, 0));
        return POINT{(r.left + r.right) / 2, r.top + 1 + index * h + h / 2};
    }
    // Puts the keyboard in the field and forgets the notifications that caused.
    void focus_field() {
        SetFocus(edit ? edit : combo);
        harness.run_until_idle();
        program().commands.clear();
    }
    int selection() const { return static_cast<int>(SendMessageA(combo, CB_GETCURSEL, 0, 0)); }
    bool dropped() const { return SendMessageA(combo, CB_GETDROPPEDSTATE, 0, 0) != 0; }

    w32::testing::Harness harness;
    HWND combo = nullptr;
    HWND edit = nullptr;
};

struct OrderCase {
    const char* name;
    DWORD style;
    std::vector<std::string> added;
    std::vector<std::string> expected;
};

class ComboOrderTest : public ComboTest, public ::testing::WithParamInterface<OrderCase> {};

TEST_P(ComboOrderTest, ItemsKeepTheirOrderUnlessSorted) {
    start_with(GetParam().style, GetParam().added);
    std::vector<std::string> got;
    int n = static_cast<int>(SendMessageA(combo, CB_GETCOUNT, 0, 0));
    for (int i = 0; i < n; ++i) {
        char text[64] = {};
        ASSERT_EQ(SendMessageA(combo, CB_GETLBTEXTLEN, i, 0), SendMessageA(combo, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(text)));
        got.push_back(text);
    }
    EXPECT_EQ(got, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Styles, ComboOrderTest,
    ::testing::Values(OrderCase{"unsorted", CBS_DROPDOWN, {"Z:\\", "C:\\", "a:\\"}, {"Z:\\", "C:\\", "a:\\"}},
                      OrderCase{"sorted", CBS_DROPDOWN | CBS_SORT, {"Z:\\", "C:\\", "a:\\"}, {"a:\\", "C:\\", "Z:\\"}},
                      OrderCase{"drop_list", CBS_DROPDOWNLIST, {"b", "a"}, {"b", "a"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ComboTest, ItemDataAndSelectionWithoutNotifications) {
    start_with(CBS_DROPDOWN);
    EXPECT_EQ(selection(), CB_ERR);
    EXPECT_EQ(SendMessageA(combo, CB_GETITEMDATA, 2, 0), 2);
    EXPECT_EQ(SendMessageA(combo, CB_SETITEMDATA, 1, 77), TRUE);
    EXPECT_EQ(SendMessageA(combo, CB_GETITEMDATA, 1, 0), 77);
    EXPECT_EQ(SendMessageA(combo, CB_GETITEMDATA, 3, 0), CB_ERR);

    EXPECT_EQ(SendMessageA(combo, CB_SETCURSEL, 2, 0), 2);
    EXPECT_EQ(selection(), 2);
    EXPECT_EQ(harness.text(edit), "Z:\\");
    EXPECT_EQ(harness.text(combo), "Z:\\");
    EXPECT_EQ(SendMessageA(combo, CB_SETCURSEL, 5, 0), CB_ERR);
    EXPECT_EQ(selection(), CB_ERR);
    EXPECT_EQ(harness.text(edit), "");
    harness.run_until_idle();
    EXPECT_EQ(combo_codes(), Codes{}) << "the parent hears only of the user's changes";

    SendMessageA(combo, CB_SETCURSEL, 1, 0);
    SendMessageA(combo, CB_RESETCONTENT, 0, 0);
    EXPECT_EQ(SendMessageA(combo, CB_GETCOUNT, 0, 0), 0);
    EXPECT_EQ(selection(), CB_ERR);
    EXPECT_EQ(harness.text(edit), "");
}

// In the program's 8-point MS Sans Serif, 13 pixels high: the field is 21 pixels high, its item
// and the edges, and a list of 13-pixel items drops below it.
TEST_F(ComboTest, TheWindowIsTheFieldAndTheListDropsBelowItWithTheRestOfTheHeight) {
    start_dropdown();
    RECT field = window_rect(combo);
    EXPECT_EQ(field.bottom - field.top, 21);

    click_button();
    HWND list = dropped_list();
    ASSERT_NE(list, nullptr);
    RECT r = window_rect(list);
    EXPECT_EQ(r.left, field.left);
    EXPECT_EQ(r.right, field.right);
    EXPECT_EQ(r.top, field.bottom);
    EXPECT_EQ(SendMessageA(list, LB_GETITEMHEIGHT, 0, 0), 13);
    // The box is 65 high: three whole items and the border fit in the 44 left below the field.
    EXPECT_EQ(r.bottom - r.top, 3 * 13 + 2) << "whole items within the height left below the field";
    EXPECT_EQ(GetParent(list), GetDesktopWindow()) << "a child of the desktop";
    EXPECT_EQ(GetWindow(list, GW_OWNER), nullptr);
    EXPECT_EQ(GetActiveWindow(), program().main) << "the dropped list does not take the activation";
    EXPECT_EQ(GetTopWindow(nullptr), list) << "the list lies over the other windows";
    RECT drop_rect{}, whole{field.left, field.top, field.right, field.top + 65};
    SendMessageA(combo, CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(&drop_rect));
    EXPECT_TRUE(EqualRect(&drop_rect, &whole)) << "the box as it was made, the field and the list";
}

struct DropCase {
    const char* name;
    UINT modifier;  // 0: a plain key; VK_LBUTTON: a click on the button
    UINT vk;
};

class ComboDropTest : public ComboTest, public ::testing::WithParamInterface<DropCase> {};

TEST_P(ComboDropTest, DropsAndSaysSoFirst) {
    start_dropdown();
    focus_field();
    const DropCase& c = GetParam();
    if (c.modifier == VK_LBUTTON)
        click_button();
    else if (c.modifier)
        harness.press_with(c.modifier, c.vk);
    else
        harness.press(c.vk);
    EXPECT_TRUE(dropped());
    EXPECT_NE(dropped_list(), nullptr);
    EXPECT_EQ(combo_codes(), Codes{"DROPDOWN"});
    EXPECT_EQ(GetFocus(), edit) << "the keyboard stays in the field while the list is down";
}

INSTANTIATE_TEST_SUITE_P(Ways, ComboDropTest,
                         ::testing::Values(DropCase{"button", VK_LBUTTON, 0}, DropCase{"alt_down", VK_MENU, VK_DOWN},
                                           DropCase{"alt_up", VK_MENU, VK_UP}, DropCase{"f4", 0, VK_F4}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ComboTest, AClickOnAnItemChoosesIt) {
    start_dropdown();
    click_button();
    program().commands.clear();
    POINT p = item_centre(2);
    harness.click_at(p.x, p.y);
    EXPECT_FALSE(dropped());
    EXPECT_EQ(dropped_list(), nullptr);
    EXPECT_EQ(selection(), 2);
    EXPECT_EQ(harness.text(edit), "Z:\\");
    EXPECT_EQ(combo_codes(), (Codes{"SELENDOK", "CLOSEUP", "SELCHANGE"}));
    EXPECT_EQ(program().commands.front().selected_then, 2) << "CBN_SELENDOK comes with the choice already made";
    EXPECT_EQ(program().commands.front().id, static_cast<UINT_PTR>(kComboId));
}

TEST_F(ComboTest, PressingTheButtonAndReleasingOnAnItemChoosesIt) {
    start_dropdown();
    POINT b = button_centre();
    harness.mouse_down_at(b.x, b.y);
    ASSERT_TRUE(dropped());
    POINT p = item_centre(1);
    harness.mouse_move_to(p.x, p.y);
    EXPECT_EQ(selection(), 1) << "the list follows the pointer";
    EXPECT_EQ(combo_codes(), (Codes{"SETFOCUS", "DROPDOWN"})) << "following the pointer tells the parent nothing yet";
    harness.mouse_up_at(p.x, p.y);
    EXPECT_FALSE(dropped());
    EXPECT_EQ(selection(), 1);
    EXPECT_EQ(combo_codes(), (Codes{"SETFOCUS", "DROPDOWN", "SELENDOK", "CLOSEUP", "SELCHANGE"}));
}

TEST_F(ComboTest, AClickOnTheButtonLeavesTheListDownUntilTheNextClick) {
    start_dropdown();
    focus_field();
    click_button();
    EXPECT_TRUE(dropped()) << "the release over the button does not close the list";
    click_button();
    EXPECT_FALSE(dropped());
    EXPECT_EQ(combo_codes(), (Codes{"DROPDOWN", "SELENDCANCEL", "CLOSEUP"}));
}

TEST_F(ComboTest, KeysInTheDroppedListMoveAndEnterAccepts) {
    start_dropdown();
    focus_field();
    harness.press(VK_F4);
    harness.press(VK_DOWN);
    EXPECT_EQ(harness.text(edit), "D:\\");
    harness.press(VK_DOWN);
    harness.press(VK_RETURN);
    EXPECT_FALSE(dropped());
    EXPECT_EQ(selection(), 2);
    EXPECT_EQ(combo_codes(), (Codes{"DROPDOWN", "SELCHANGE", "SELCHANGE", "SELENDOK", "CLOSEUP"}));
}

struct CancelCase {
    const char* name;
    bool by_escape;  // else a click outside the list
};

class ComboCancelTest : public ComboTest, public ::testing::WithParamInterface<CancelCase> {};

TEST_P(ComboCancelTest, CancellingPutsTheEarlierChoiceBack) {
    start_dropdown();
    focus_field();
    harness.press(VK_F4);
    harness.press(VK_DOWN);
    ASSERT_EQ(selection(), 1);
    if (GetParam().by_escape) {
        harness.press(VK_ESCAPE);
    } else {
        RECT main = window_rect(program().main);
        harness.click_at(main.right - 20, main.bottom - 20);
    }
    EXPECT_FALSE(dropped());
    EXPECT_EQ(dropped_list(), nullptr);
    EXPECT_EQ(selection(), 0);
    EXPECT_EQ(harness.text(edit), "C:\\");
    EXPECT_EQ(combo_codes(), (Codes{"DROPDOWN", "SELCHANGE", "SELENDCANCEL", "CLOSEUP", "SELCHANGE"}));
    EXPECT_EQ(program().commands.back().selected_then, 0);
}

INSTANTIATE_TEST_SUITE_P(Ways, ComboCancelTest,
                         ::testing::Values(CancelCase{"escape", true}, CancelCase{"click_away", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ComboTest, ACancelWithoutMovesTellsOnlyOfTheEnd) {
    start_dropdown();
    focus_field();
    harness.press(VK_F4);
    harness.press(VK_ESCAPE);
    EXPECT_EQ(combo_codes(), (Codes{"DROPDOWN", "SELENDCANCEL", "CLOSEUP"}));
}

struct ClosedKeyCase {
    const char* name;
    int start;
    UINT vk;
    int expected;
    Codes codes;
};

class ComboClosedKeyTest : public ComboTest, public ::testing::WithParamInterface<ClosedKeyCase> {};

TEST_P(ComboClosedKeyTest, KeysInTheClosedBoxChooseAtOnce) {
    const ClosedKeyCase& c = GetParam();
    start_with(CBS_DROPDOWN);
    SendMessageA(combo, CB_SETCURSEL, static_cast<WPARAM>(c.start), 0);
    focus_field();
    harness.press(c.vk);
    EXPECT_FALSE(dropped());
    EXPECT_EQ(selection(), c.expected);
    EXPECT_EQ(combo_codes(), c.codes);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, ComboClosedKeyTest,
    ::testing::Values(ClosedKeyCase{"down", 0, VK_DOWN, 1, {"SELENDOK", "SELCHANGE"}},
                      ClosedKeyCase{"up", 2, VK_UP, 1, {"SELENDOK", "SELCHANGE"}},
                      ClosedKeyCase{"down_from_nothing", -1, VK_DOWN, 0, {"SELENDOK", "SELCHANGE"}},
                      ClosedKeyCase{"down_at_the_end", 2, VK_DOWN, 2, {}},
                      ClosedKeyCase{"up_at_the_top", 0, VK_UP, 0, {}},
                      ClosedKeyCase{"page_down", 0, VK_NEXT, 2, {"SELENDOK", "SELCHANGE"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ComboTest, TheWheelStepsThroughTheClosedBoxAndScrollsTheDroppedList) {
    std::vector<std::string> many;
    for (int i = 0; i < 12; ++i) many.push_back("item " + std::to_string(i));
    start_with(CBS_DROPDOWN, many);
    SendMessageA(combo, CB_SETCURSEL, 5, 0);
    focus_field();
    RECT r = window_rect(combo);
    harness.wheel_at(r.left + 10, r.top + 5, -1);
    EXPECT_EQ(selection(), 6);
    EXPECT_EQ(combo_codes(), (Codes{"SELENDOK", "SELCHANGE"}));
    harness.press(VK_F4);
    HWND list = dropped_list();
    ASSERT_NE(list, nullptr);
    LRESULT top = SendMessageA(list, LB_GETTOPINDEX, 0, 0);
    harness.wheel_at(r.left + 10, r.top + 5, 1);
    EXPECT_LT(SendMessageA(list, LB_GETTOPINDEX, 0, 0), top);
    EXPECT_EQ(selection(), 6) << "scrolling is no choice";
}

TEST_F(ComboTest, TypingIntoTheFieldIsNotAChoice) {
    start_dropdown();
    focus_field();
    harness.type("x");
    EXPECT_EQ(harness.text(combo), "x");
    EXPECT_EQ(selection(), CB_ERR);
    EXPECT_EQ(combo_codes(), (Codes{"EDITUPDATE", "EDITCHANGE"}));
}

TEST_F(ComboTest, FocusComesAndGoesWithNotifications) {
    start_dropdown();
    click_button();
    EXPECT_EQ(GetFocus(), edit);
    SetFocus(program().other);
    harness.run_until_idle();
    EXPECT_FALSE(dropped()) << "losing the focus closes the list";
    EXPECT_EQ(combo_codes(), (Codes{"SETFOCUS", "DROPDOWN", "SELENDCANCEL", "CLOSEUP", "KILLFOCUS"}));
}

TEST_F(ComboTest, ShowDropdownOpensAndClosesFromTheProgram) {
    start_dropdown();
    EXPECT_TRUE(SendMessageA(combo, CB_SHOWDROPDOWN, TRUE, 0));
    EXPECT_TRUE(dropped());
    SendMessageA(combo, CB_SHOWDROPDOWN, FALSE, 0);
    EXPECT_FALSE(dropped());
    EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(ComboTest, ADropListChoosesByClickInItsField) {
    start_with(CBS_DROPDOWNLIST);
    EXPECT_EQ(edit, nullptr);
    RECT r = window_rect(combo);
    harness.click_at(r.left + 20, (r.top + r.bottom) / 2);
    ASSERT_TRUE(dropped());
    POINT p = item_centre(1);
    harness.click_at(p.x, p.y);
    EXPECT_EQ(selection(), 1);
    EXPECT_EQ(harness.text(combo), "D:\\");
    EXPECT_EQ(combo_codes(), (Codes{"SETFOCUS", "DROPDOWN", "SELENDOK", "CLOSEUP", "SELCHANGE"}));
    harness.press(VK_END);
    EXPECT_EQ(selection(), 2);
}

TEST_F(ComboTest, ALongListScrollsToKeepTheSelectionInView) {
    std::vector<std::string> many;
    for (int i = 0; i < 12; ++i) many.push_back("item " + std::to_string(i));
    start_with(CBS_DROPDOWN | WS_VSCROLL, many);
    focus_field();
    harness.press(VK_F4);
    HWND list = dropped_list();
    ASSERT_NE(list, nullptr);
    for (int i = 0; i < 12; ++i) harness.press(VK_DOWN);
    int top = static_cast<int>(SendMessageA(list, LB_GETTOPINDEX, 0, 0));
    RECT c;
    GetClientRect(list, &c);
    int rows = c.bottom / static_cast<int>(SendMessageA(list, LB_GETITEMHEIGHT, 0, 0));
    EXPECT_EQ(top, 12 - rows);
    EXPECT_EQ(harness.text(edit), "item 11");
    EXPECT_TRUE(picture_test::looks_as_before(harness, "combo_long_dropped"));
}

TEST_F(ComboTest, LooksLikeAClassicComboBox) {
    start_dropdown();
    POINT b = button_centre();
    harness.mouse_down_at(b.x, b.y);
    POINT p = item_centre(1);
    harness.mouse_move_to(p.x, p.y);
    EXPECT_TRUE(picture_test::looks_as_before(harness, "combo_dropped"));
    RECT field = window_rect(combo);
    EXPECT_EQ(harness.pixel(field.left, field.top), screen_colour(COLOR_3DSHADOW)) << "the sunken edge";
    EXPECT_EQ(harness.pixel(field.left + 2, field.bottom - 3), screen_colour(COLOR_WINDOW)) << "the field";
    RECT list = window_rect(dropped_list());
    EXPECT_EQ(harness.pixel(list.left, list.top), screen_colour(COLOR_WINDOWFRAME)) << "the list's border";
    EXPECT_EQ(harness.pixel(list.right - 4, p.y), screen_colour(COLOR_HIGHLIGHT)) << "the item under the pointer";
    EXPECT_EQ(harness.pixel(list.right - 4, item_centre(0).y), screen_colour(COLOR_WINDOW));
    harness.mouse_up_at(b.x, b.y);
    EXPECT_TRUE(dropped());
}

enum class Way { closed_key, dropped_key, click, cancel };

struct FieldTextCase {
    const char* name;
    Way way;
    Codes heard;  // each notification with the field's text when it came
    const char* text_after;
};

class ComboFieldTextTest : public ComboTest, public ::testing::WithParamInterface<FieldTextCase> {};

TEST_P(ComboFieldTextTest, TheFieldShowsTheNewChoiceOnlyAfterTheParentHeardOfIt) {
    const FieldTextCase& c = GetParam();
    start_dropdown();
    focus_field();
    if (c.way == Way::click) {
        click_button();
        program().commands.clear();
        POINT p = item_centre(2);
        harness.click_at(p.x, p.y);
    } else {
        if (c.way != Way::closed_key) harness.press(VK_F4);
        harness.press(VK_DOWN);
        if (c.way == Way::cancel) harness.press(VK_ESCAPE);
    }
    Codes heard;
    for (const Notification& n : program().commands) heard.push_back(combo_code_name(n.code) + " " + n.text_then);
    EXPECT_EQ(heard, c.heard);
    EXPECT_EQ(harness.text(edit), c.text_after);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, ComboFieldTextTest,
    ::testing::Values(FieldTextCase{"closed_key", Way::closed_key, {"SELENDOK C:\\", "SELCHANGE C:\\"}, "D:\\"},
                      FieldTextCase{"dropped_key", Way::dropped_key, {"DROPDOWN C:\\", "SELCHANGE C:\\"}, "D:\\"},
                      FieldTextCase{"click", Way::click, {"SELENDOK C:\\", "CLOSEUP C:\\", "SELCHANGE C:\\"}, "Z:\\"},
                      FieldTextCase{"cancel", Way::cancel,
                                    {"DROPDOWN C:\\", "SELCHANGE C:\\", "SELENDCANCEL D:\\", "CLOSEUP D:\\",
                                     "SELCHANGE D:\\"},
                                    "C:\\"}),
    [](const auto& info) { return std::string(info.param.name); });

struct ListStyleCase {
    const char* name;
    DWORD box_style;
    bool list_scrolls;
};

class ComboListStyleTest : public ComboTest, public ::testing::WithParamInterface<ListStyleCase> {};

TEST_P(ComboListStyleTest, TheDroppedListHasWindowsStylesAndTheBoxKeepsItsOwn) {
    const ListStyleCase& c = GetParam();
    std::vector<std::string> many;
    for (int i = 0; i < 12; ++i) many.push_back("item " + std::to_string(i));
    start_with(c.box_style, many);
    DWORD box_before = static_cast<DWORD>(GetWindowLongA(combo, GWL_STYLE));
    EXPECT_EQ(box_before & WS_VSCROLL, c.box_style & WS_VSCROLL);
    SendMessageA(combo, CB_SHOWDROPDOWN, TRUE, 0);
    HWND list = dropped_list();
    ASSERT_NE(list, nullptr);
    DWORD style = static_cast<DWORD>(GetWindowLongA(list, GWL_STYLE));
    DWORD wanted = WS_CHILD | WS_CLIPSIBLINGS | WS_BORDER | LBS_COMBOBOX | LBS_HASSTRINGS | LBS_NOTIFY;
    EXPECT_EQ(style & wanted, wanted);
    EXPECT_EQ((style & WS_VSCROLL) != 0, c.list_scrolls) << "more items than rows";
    EXPECT_EQ(GetWindowLongA(list, GWL_EXSTYLE) & (WS_EX_TOOLWINDOW | WS_EX_TOPMOST), WS_EX_TOOLWINDOW | WS_EX_TOPMOST);
    SendMessageA(combo, CB_SHOWDROPDOWN, FALSE, 0);
    EXPECT_EQ(GetWindowLongA(list, GWL_EXSTYLE) & WS_EX_TOPMOST, WS_EX_TOPMOST) << "still topmost at rest";
    EXPECT_EQ(GetWindowLongA(list, GWL_STYLE) & WS_BORDER, WS_BORDER) << "and still with its border";
    EXPECT_EQ(static_cast<DWORD>(GetWindowLongA(combo, GWL_STYLE)), box_before);
    RECT client, window = window_rect(combo);
    GetClientRect(combo, &client);
    EXPECT_EQ(client.right, window.right - window.left) << "the box draws no scroll bar of its own";
}

INSTANTIATE_TEST_SUITE_P(Styles, ComboListStyleTest,
                         ::testing::Values(ListStyleCase{"plain", CBS_DROPDOWN, false},
                                           ListStyleCase{"scrolling", CBS_DROPDOWN | WS_VSCROLL, true},
                                           ListStyleCase{"drop_list", CBS_DROPDOWNLIST | WS_VSCROLL, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ComboTest, InfoNamesTheBoxItsFieldAndItsList) {
    start_with(CBS_DROPDOWN);
    COMBOBOXINFO info{};
    EXPECT_FALSE(GetComboBoxInfo(combo, &info)) << "the size must be set";
    info.cbSize = sizeof info;
    ASSERT_TRUE(GetComboBoxInfo(combo, &info));
    EXPECT_EQ(info.hwndCombo, combo);
    EXPECT_EQ(info.hwndItem, edit);
    SendMessageA(combo, CB_SHOWDROPDOWN, TRUE, 0);
    EXPECT_EQ(info.hwndList, dropped_list());
    SendMessageA(combo, CB_SHOWDROPDOWN, FALSE, 0);
    RECT client, edit_rect = window_rect(edit);
    GetClientRect(combo, &client);
    MapWindowPoints(nullptr, combo, reinterpret_cast<POINT*>(&edit_rect), 2);
    EXPECT_TRUE(EqualRect(&info.rcItem, &edit_rect));
    EXPECT_EQ(info.rcButton.right, client.right - GetSystemMetrics(SM_CXEDGE));
    EXPECT_EQ(info.rcButton.right - info.rcButton.left, GetSystemMetrics(SM_CXVSCROLL));
    EXPECT_EQ(info.stateButton, 0u);
}

TEST_F(ComboTest, KeysAndCharactersSentToTheBoxReachItsField) {
    start_dropdown();
    SendMessageA(combo, WM_KEYDOWN, VK_END, 0);
    SendMessageA(combo, WM_CHAR, 'x', 0);
    SendMessageA(combo, WM_KEYDOWN, VK_HOME, 0);
    SendMessageA(combo, WM_CHAR, 'y', 0);
    EXPECT_EQ(harness.text(edit), "yC:\\x");
    SendMessageA(combo, WM_KEYDOWN, VK_F4, 0);
    EXPECT_TRUE(dropped()) << "the field passes the box's own keys back to it";
}

TEST_F(ComboTest, TheFocusSelectsTheWholeText) {
    start_dropdown();
    focus_field();
    DWORD start = 99, end = 99;
    SendMessageA(combo, CB_GETEDITSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    EXPECT_EQ(start, 0u);
    EXPECT_EQ(end, 3u);
}

struct MouseReturnCase {
    const char* name;
    UINT message;
    bool answered;  // Windows' combo box answers its left button's messages with TRUE
};

class ComboMouseReturnTest : public ComboTest, public ::testing::WithParamInterface<MouseReturnCase> {};

TEST_P(ComboMouseReturnTest, MouseMessagesAnswerAsWindowsDoes) {
    start_dropdown();
    RECT c;
    GetClientRect(combo, &c);
    EXPECT_EQ(SendMessageA(combo, GetParam().message, 0, MAKELPARAM(c.right - 5, c.bottom / 2)) != 0, GetParam().answered);
    SendMessageA(combo, CB_SHOWDROPDOWN, FALSE, 0);
}

INSTANTIATE_TEST_SUITE_P(Messages, ComboMouseReturnTest,
                         ::testing::Values(MouseReturnCase{"button_down", WM_LBUTTONDOWN, true},
                                           MouseReturnCase{"button_up", WM_LBUTTONUP, true},
                                           MouseReturnCase{"double_click", WM_LBUTTONDBLCLK, true},
                                           MouseReturnCase{"move", WM_MOUSEMOVE, false},
                                           MouseReturnCase{"right_button", WM_RBUTTONDOWN, false}),
                         [](const auto& info) { return std::string(info.param.name); });

std::vector<UINT> g_colours_through_combo;
WNDPROC g_combo_proc = nullptr;

LRESULT CALLBACK recording_combo_proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_CTLCOLOREDIT || msg == WM_CTLCOLORLISTBOX) g_colours_through_combo.push_back(msg);
    return CallWindowProcA(g_combo_proc, hwnd, msg, wp, lp);
}

TEST_F(ComboTest, TheParentsBrushesPaintTheFieldAndTheList) {
    HBRUSH brush = CreateSolidBrush(RGB(0x20, 0x80, 0x40));
    program().field_brush = brush;
    start_dropdown();
    g_combo_proc = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(combo, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(recording_combo_proc)));
    InvalidateRect(edit, nullptr, TRUE);
    SendMessageA(combo, CB_SHOWDROPDOWN, TRUE, 0);
    harness.run_until_idle();
    HWND list = dropped_list();
    ASSERT_NE(list, nullptr);
    bool edit_asked = false, list_asked = false;
    for (const ColorRequest& r : program().color_requests) {
        edit_asked = edit_asked || (r.message == WM_CTLCOLOREDIT && r.from == edit);
        list_asked = list_asked || (r.message == WM_CTLCOLORLISTBOX && r.from == list);
    }
    EXPECT_TRUE(edit_asked);
    EXPECT_TRUE(list_asked);
    auto through = [&](UINT m) { return std::count(g_colours_through_combo.begin(), g_colours_through_combo.end(), m) > 0; };
    EXPECT_TRUE(through(WM_CTLCOLOREDIT) && through(WM_CTLCOLORLISTBOX)) << "the parts ask the combo box, which asks on";
    RECT field = window_rect(edit), dropped = window_rect(list);
    EXPECT_EQ(harness.pixel(field.right - 2, field.bottom - 2), 0x208040u) << "the field";
    EXPECT_EQ(harness.pixel(dropped.right - 4, dropped.bottom - 3), 0x208040u) << "the list below its items";
    SendMessageA(combo, CB_SHOWDROPDOWN, FALSE, 0);
    program().field_brush = nullptr;
    DeleteObject(brush);
}

struct HeightCase {
    const char* name;
    int index;
    LPARAM height;
    LRESULT result;
    int field_height;  // the box's window after it; 0: as the font made it
};

class ComboHeightTest : public ComboTest, public ::testing::WithParamInterface<HeightCase> {};

TEST_P(ComboHeightTest, ItemHeightsOfTheFieldAndTheList) {
    const HeightCase& c = GetParam();
    start_dropdown();
    // As the font makes them: a field item of 15 in a 21-pixel window, list items of 13.
    EXPECT_EQ(SendMessageA(combo, CB_GETITEMHEIGHT, static_cast<WPARAM>(-1), 0), 15);
    EXPECT_EQ(SendMessageA(combo, CB_GETITEMHEIGHT, 0, 0), 13);
    EXPECT_EQ(SendMessageA(combo, CB_SETITEMHEIGHT, static_cast<WPARAM>(c.index), c.height), c.result);
    RECT after = window_rect(combo);
    EXPECT_EQ(after.bottom - after.top, c.field_height ? c.field_height : 21);
    bool set = c.result != CB_ERR;
    EXPECT_EQ(SendMessageA(combo, CB_GETITEMHEIGHT, static_cast<WPARAM>(-1), 0), set && c.index == -1 ? c.height : 15);
    EXPECT_EQ(SendMessageA(combo, CB_GETITEMHEIGHT, 0, 0), set && c.index == 0 ? c.height : 13);
}

INSTANTIATE_TEST_SUITE_P(Cases, ComboHeightTest,
                         ::testing::Values(HeightCase{"field", -1, 30, 0, 36}, HeightCase{"items", 0, 20, 0, 0},
                                           HeightCase{"zero", -1, 0, CB_ERR, 0},
                                           HeightCase{"too_high", 0, 256, CB_ERR, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ComboTest, TheDroppedWidthIsNeverLessThanTheBox) {
    start_dropdown();
    RECT box = window_rect(combo);
    LONG width = box.right - box.left;
    EXPECT_EQ(SendMessageA(combo, CB_GETDROPPEDWIDTH, 0, 0), width);
    EXPECT_EQ(SendMessageA(combo, CB_SETDROPPEDWIDTH, 50, 0), width);
    EXPECT_EQ(SendMessageA(combo, CB_SETDROPPEDWIDTH, width + 100, 0), width + 100);
    EXPECT_EQ(SendMessageA(combo, CB_GETDROPPEDWIDTH, 0, 0), width + 100);
    click_button();
    RECT list = window_rect(dropped_list());
    EXPECT_EQ(list.right - list.left, width + 100);
    EXPECT_EQ(list.left, box.left);
}

}  // namespace
