// The list box: strings with data, single and multiple selection by mouse and keys, the
// messages that set and read them, and its notifications with LBS_NOTIFY.
#include <gtest/gtest.h>

#include <algorithm>

#include "lists_program.h"

using namespace lists_test;

namespace {

class ListBoxTest : public ::testing::Test {
protected:
    void start_with(DWORD style, const std::vector<const char*>& items) {
        Layout layout;
        layout.list_box_style = style | WS_VSCROLL;
        start(harness, layout);
        list = program().list_box;
        ASSERT_NE(list, nullptr);
        for (const char* t : items) SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(t));
        harness.run_until_idle();
        program().commands.clear();
    }
    std::string text(int i) {
        char buffer[64] = {};
        if (SendMessageA(list, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(buffer)) == LB_ERR) return "<err>";
        return buffer;
    }
    void click_item(int i) {
        RECT r{};
        SendMessageA(list, LB_GETITEMRECT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&r));
        harness.click_client(list, 10, (r.top + r.bottom) / 2);
    }
    std::vector<UINT> codes() const {
        std::vector<UINT> out;
        for (const Notification& n : program().commands) out.push_back(n.code);
        return out;
    }
    int selection() const { return static_cast<int>(SendMessageA(list, LB_GETCURSEL, 0, 0)); }
    // The selected items as a string of indices, e.g. "134".
    std::string selected() const {
        std::string out;
        for (int i = 0; i < SendMessageA(list, LB_GETCOUNT, 0, 0); ++i)
            if (SendMessageA(list, LB_GETSEL, static_cast<WPARAM>(i), 0) > 0) out += std::to_string(i);
        return out;
    }
    int caret() const { return static_cast<int>(SendMessageA(list, LB_GETCARETINDEX, 0, 0)); }
    int anchor() const { return static_cast<int>(SendMessageA(list, LB_GETANCHORINDEX, 0, 0)); }

    w32::testing::Harness harness;
    HWND list = nullptr;
};

TEST_F(ListBoxTest, StringsKeepTheirOrderAndDataUntilDeleted) {
    start_with(0, {"b", "a"});
    EXPECT_EQ(SendMessageA(list, LB_INSERTSTRING, 1, reinterpret_cast<LPARAM>("mid")), 1);
    EXPECT_EQ(SendMessageA(list, LB_INSERTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("end")), 3);
    EXPECT_EQ(SendMessageA(list, LB_INSERTSTRING, 9, reinterpret_cast<LPARAM>("x")), LB_ERR);
    EXPECT_EQ(text(0) + text(1) + text(2) + text(3), "bmidaend");
    EXPECT_EQ(SendMessageA(list, LB_GETTEXTLEN, 1, 0), 3);
    EXPECT_EQ(SendMessageA(list, LB_GETTEXTLEN, 4, 0), LB_ERR);
    EXPECT_EQ(SendMessageA(list, LB_SETITEMDATA, 2, 42), TRUE);
    SendMessageA(list, LB_SETCURSEL, 3, 0);
    EXPECT_EQ(SendMessageA(list, LB_DELETESTRING, 0, 0), 3);
    EXPECT_EQ(SendMessageA(list, LB_GETITEMDATA, 1, 0), 42) << "data moves with its item";
    EXPECT_EQ(selection(), 2) << "so does the selection";
    EXPECT_EQ(SendMessageA(list, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("MID")), 0);
    EXPECT_EQ(SendMessageA(list, LB_FINDSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("e")), 2);
    SendMessageA(list, LB_RESETCONTENT, 0, 0);
    EXPECT_EQ(SendMessageA(list, LB_GETCOUNT, 0, 0), 0);
    EXPECT_EQ(selection(), LB_ERR);
}

TEST_F(ListBoxTest, SortedListsPlaceEachNewString) {
    start_with(LBS_SORT, {"pear", "Apple", "fig"});
    EXPECT_EQ(text(0) + "," + text(1) + "," + text(2), "Apple,fig,pear");
}

TEST_F(ListBoxTest, MouseAndKeysSelectAndTellTheParent) {
    start_with(LBS_NOTIFY, {"one", "two", "three", "four"});
    click_item(2);
    EXPECT_EQ(selection(), 2);
    EXPECT_EQ(GetFocus(), list);
    harness.press(VK_UP);
    EXPECT_EQ(selection(), 1);
    harness.press(VK_END);
    EXPECT_EQ(selection(), 3);
    RECT r{};
    SendMessageA(list, LB_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&r));
    harness.double_click_client(list, 10, (r.top + r.bottom) / 2);
    EXPECT_EQ(selection(), 0);
    std::vector<UINT> expected{LBN_SETFOCUS, LBN_SELCHANGE, LBN_SELCHANGE, LBN_SELCHANGE, LBN_SELCHANGE, LBN_DBLCLK};
    EXPECT_EQ(codes(), expected);
}

TEST_F(ListBoxTest, WithoutNotifyTheParentHearsNothing) {
    start_with(0, {"one", "two"});
    click_item(1);
    EXPECT_EQ(selection(), 1);
    EXPECT_TRUE(codes().empty());
}

TEST_F(ListBoxTest, AScrollBarAppearsWhenTheItemsDoNotFit) {
    start_with(0, {"1", "2"});
    EXPECT_FALSE(GetWindowLongA(list, GWL_STYLE) & WS_VSCROLL);
    for (int i = 0; i < 20; ++i) SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("more"));
    EXPECT_TRUE(GetWindowLongA(list, GWL_STYLE) & WS_VSCROLL);
    SendMessageA(list, LB_SETCURSEL, 21, 0);
    EXPECT_GT(SendMessageA(list, LB_GETTOPINDEX, 0, 0), 0) << "the selection is scrolled into view";
}

struct SetterCase {
    const char* name;
    DWORD style;
    UINT message;
    WPARAM wparam;
    LPARAM lparam;
    LRESULT result;
};

class ListBoxSetterTest : public ListBoxTest, public ::testing::WithParamInterface<SetterCase> {};

TEST_P(ListBoxSetterTest, SettersReturnWhatWindowsReturns) {
    const SetterCase& c = GetParam();
    start_with(c.style, {"a", "b", "c"});
    EXPECT_EQ(SendMessageA(list, c.message, c.wparam, c.lparam), c.result);
}

constexpr DWORD kMulti = LBS_MULTIPLESEL, kExtended = LBS_EXTENDEDSEL;

INSTANTIATE_TEST_SUITE_P(
    Messages, ListBoxSetterTest,
    ::testing::Values(SetterCase{"item_data", 0, LB_SETITEMDATA, 1, 42, TRUE},
                      SetterCase{"item_data_beyond_the_end", 0, LB_SETITEMDATA, 3, 42, LB_ERR},
                      SetterCase{"top_index", 0, LB_SETTOPINDEX, 1, 0, LB_OKAY},
                      SetterCase{"item_height", 0, LB_SETITEMHEIGHT, 0, 20, LB_OKAY},
                      SetterCase{"item_height_too_high", 0, LB_SETITEMHEIGHT, 0, 256, LB_ERR},
                      SetterCase{"caret", kMulti, LB_SETCARETINDEX, 2, 0, LB_OKAY},
                      SetterCase{"caret_beyond_the_end", kMulti, LB_SETCARETINDEX, 3, 0, LB_ERR},
                      SetterCase{"anchor", kExtended, LB_SETANCHORINDEX, 2, 0, LB_OKAY},
                      SetterCase{"cursel_in_a_multiple_list", kMulti, LB_SETCURSEL, 1, 0, LB_ERR},
                      SetterCase{"setsel_in_a_single_list", 0, LB_SETSEL, TRUE, 1, LB_ERR},
                      SetterCase{"setsel", kExtended, LB_SETSEL, TRUE, 1, LB_OKAY},
                      SetterCase{"setsel_beyond_the_end", kExtended, LB_SETSEL, TRUE, 3, LB_ERR},
                      SetterCase{"range_in_a_single_list", 0, LB_SELITEMRANGE, TRUE, MAKELPARAM(0, 1), LB_ERR},
                      SetterCase{"range", kMulti, LB_SELITEMRANGE, TRUE, MAKELPARAM(0, 1), LB_OKAY},
                      SetterCase{"selcount_in_a_single_list", 0, LB_GETSELCOUNT, 0, 0, LB_ERR},
                      SetterCase{"selitems_in_a_single_list", 0, LB_GETSELITEMS, 0, 0, LB_ERR},
                      SetterCase{"cursel_without_selection", LBS_NOSEL, LB_SETCURSEL, 1, 0, LB_ERR},
                      SetterCase{"getcursel_without_selection", LBS_NOSEL, LB_GETCURSEL, 0, 0, LB_ERR},
                      SetterCase{"setsel_without_selection", LBS_NOSEL | kMulti, LB_SETSEL, TRUE, 1, LB_ERR},
                      SetterCase{"range_without_selection", LBS_NOSEL | kExtended, LB_SELITEMRANGEEX, 0, 2, LB_ERR},
                      SetterCase{"selcount_without_selection", LBS_NOSEL | kMulti, LB_GETSELCOUNT, 0, 0, 0},
                      SetterCase{"caret_without_selection", LBS_NOSEL, LB_SETCARETINDEX, 2, 0, LB_OKAY}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ListBoxTest, TheProgramSetsAndReadsManySelections) {
    start_with(LBS_EXTENDEDSEL, {"a", "b", "c", "d", "e", "f"});
    SendMessageA(list, LB_SELITEMRANGE, TRUE, MAKELPARAM(1, 3));
    SendMessageA(list, LB_SETSEL, TRUE, 5);
    EXPECT_EQ(selected(), "1235");
    EXPECT_EQ(caret(), 5) << "the caret goes to the item set";
    SendMessageA(list, LB_SELITEMRANGEEX, 3, 2);
    EXPECT_EQ(selected(), "15") << "a range given backwards is deselected";
    SendMessageA(list, LB_SELITEMRANGE, TRUE, MAKELPARAM(4, 40));
    EXPECT_EQ(selected(), "145") << "the range stops at the last item";
    EXPECT_EQ(SendMessageA(list, LB_GETSELCOUNT, 0, 0), 3);
    int items[8];
    std::fill(std::begin(items), std::end(items), -7);
    EXPECT_EQ(SendMessageA(list, LB_GETSELITEMS, 2, reinterpret_cast<LPARAM>(items)), 2);
    EXPECT_EQ(items[0], 1);
    EXPECT_EQ(items[1], 4);
    EXPECT_EQ(items[2], -7) << "nothing past the room given";
    SendMessageA(list, LB_SETSEL, FALSE, -1);
    EXPECT_EQ(selected(), "");
    SendMessageA(list, LB_SETSEL, TRUE, -1);
    EXPECT_EQ(selected(), "012345");
    SendMessageA(list, LB_DELETESTRING, 0, 0);
    EXPECT_EQ(selected(), "01234") << "each selection moves with its item";
}

struct Press {
    int item;
    UINT held;  // 0, VK_SHIFT or VK_CONTROL
};

struct MouseSelectionCase {
    const char* name;
    DWORD style;
    std::vector<Press> presses;
    const char* selected;
    int caret;
    int anchor;
};

class ListBoxMouseSelectionTest : public ListBoxTest, public ::testing::WithParamInterface<MouseSelectionCase> {};

TEST_P(ListBoxMouseSelectionTest, ClicksChooseAsTheStyleSays) {
    const MouseSelectionCase& c = GetParam();
    start_with(c.style | LBS_NOTIFY, {"a", "b", "c", "d", "e", "f"});
    for (const Press& p : c.presses) {
        if (p.held) harness.hold(p.held, true);
        click_item(p.item);
        if (p.held) harness.hold(p.held, false);
    }
    EXPECT_EQ(selected(), c.selected);
    EXPECT_EQ(caret(), c.caret);
    EXPECT_EQ(anchor(), c.anchor);
    std::vector<UINT> heard = codes();
    EXPECT_EQ(std::count(heard.begin(), heard.end(), LBN_SELCHANGE), static_cast<long>(c.presses.size()))
        << "each click tells the parent";
}

INSTANTIATE_TEST_SUITE_P(
    Clicks, ListBoxMouseSelectionTest,
    ::testing::Values(
        MouseSelectionCase{"single_replaces", 0, {{1, 0}, {3, 0}}, "3", 3, 3},
        MouseSelectionCase{"single_ignores_shift", 0, {{1, 0}, {3, VK_SHIFT}}, "3", 3, 3},
        MouseSelectionCase{"multiple_adds", kMulti, {{1, 0}, {3, 0}}, "13", 3, 3},
        MouseSelectionCase{"multiple_takes_away", kMulti, {{1, 0}, {3, 0}, {1, 0}}, "3", 1, 1},
        MouseSelectionCase{"extended_replaces", kExtended, {{1, 0}, {3, 0}}, "3", 3, 3},
        MouseSelectionCase{"extended_shift_takes_the_range", kExtended, {{1, 0}, {4, VK_SHIFT}}, "1234", 4, 1},
        MouseSelectionCase{"extended_shift_range_replaces", kExtended, {{3, 0}, {5, VK_SHIFT}, {1, VK_SHIFT}}, "123", 1,
                           3},
        MouseSelectionCase{"extended_control_adds", kExtended, {{1, 0}, {4, VK_CONTROL}}, "14", 4, 4},
        MouseSelectionCase{"extended_control_takes_away", kExtended, {{1, 0}, {4, VK_CONTROL}, {1, VK_CONTROL}}, "4",
                           1, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ListBoxTest, AListWithoutSelectionShowsItsItemsAndNeverChooses) {
    start_with(LBS_NOSEL | LBS_NOTIFY, {"a", "b", "c"});
    click_item(1);
    harness.press(VK_DOWN);
    RECT r{};
    SendMessageA(list, LB_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&r));
    harness.double_click_client(list, 10, (r.top + r.bottom) / 2);
    EXPECT_EQ(selected(), "");
    EXPECT_EQ(caret(), 0) << "the caret still follows";
    EXPECT_EQ(codes(), (std::vector<UINT>{LBN_SETFOCUS, LBN_DBLCLK})) << "no LBN_SELCHANGE ever";
}

TEST_F(ListBoxTest, TheProgramMovesTheCaretAndTheAnchorApart) {
    start_with(LBS_EXTENDEDSEL, {"a", "b", "c", "d", "e", "f"});
    SetFocus(list);
    SendMessageA(list, LB_SETANCHORINDEX, 1, 0);
    SendMessageA(list, LB_SETCARETINDEX, 3, 0);
    EXPECT_EQ(anchor(), 1);
    EXPECT_EQ(caret(), 3);
    harness.press_with(VK_SHIFT, VK_DOWN);
    EXPECT_EQ(selected(), "1234") << "Shift stretches from the anchor the program set";
    EXPECT_EQ(SendMessageA(list, LB_SETANCHORINDEX, 6, 0), LB_ERR);
    SendMessageA(list, LB_DELETESTRING, 0, 0);
    EXPECT_EQ(anchor(), 0) << "the anchor moves with its item";
    EXPECT_EQ(caret(), 3) << "and so does the caret";
}

TEST_F(ListBoxTest, DraggingStretchesAnExtendedSelection) {
    start_with(LBS_EXTENDEDSEL, {"a", "b", "c", "d", "e", "f"});
    auto centre = [&](int i) {
        RECT r{};
        SendMessageA(list, LB_GETITEMRECT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&r));
        POINT p{10, (r.top + r.bottom) / 2};
        ClientToScreen(list, &p);
        return p;
    };
    POINT from = centre(1), to = centre(4);
    harness.mouse_down_at(from.x, from.y);
    harness.mouse_move_to(to.x, to.y);
    harness.mouse_up_at(to.x, to.y);
    EXPECT_EQ(selected(), "1234");
    EXPECT_EQ(anchor(), 1);
    EXPECT_EQ(caret(), 4);
}

struct KeySelectionCase {
    const char* name;
    DWORD style;
    std::vector<Press> keys;  // item: the virtual key
    const char* selected;
    int caret;
    int anchor;
};

class ListBoxKeySelectionTest : public ListBoxTest, public ::testing::WithParamInterface<KeySelectionCase> {};

TEST_P(ListBoxKeySelectionTest, KeysMoveTheCaretAndChooseAsTheStyleSays) {
    const KeySelectionCase& c = GetParam();
    start_with(c.style, {"a", "b", "c", "d", "e", "f"});
    click_item(1);
    for (const Press& k : c.keys) {
        if (k.held)
            harness.press_with(k.held, static_cast<UINT>(k.item));
        else
            harness.press(static_cast<UINT>(k.item));
    }
    EXPECT_EQ(selected(), c.selected);
    EXPECT_EQ(caret(), c.caret);
    EXPECT_EQ(anchor(), c.anchor);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, ListBoxKeySelectionTest,
    ::testing::Values(
        KeySelectionCase{"single_arrows_choose", 0, {{VK_DOWN, 0}, {VK_DOWN, 0}}, "3", 3, 3},
        KeySelectionCase{"single_end_chooses_the_last", 0, {{VK_END, 0}}, "5", 5, 5},
        KeySelectionCase{"single_space_does_nothing", 0, {{VK_SPACE, 0}}, "1", 1, 1},
        KeySelectionCase{"multiple_arrows_only_move", kMulti, {{VK_DOWN, 0}, {VK_DOWN, 0}}, "1", 3, 1},
        KeySelectionCase{"multiple_space_turns_on_and_off", kMulti, {{VK_DOWN, 0}, {VK_SPACE, 0}, {VK_UP, 0}, {VK_SPACE, 0}},
                         "2", 1, 1},
        KeySelectionCase{"multiple_space_sets_the_anchor", kMulti, {{VK_DOWN, 0}, {VK_DOWN, 0}, {VK_SPACE, 0}}, "13", 3, 3},
        KeySelectionCase{"extended_arrows_choose", kExtended, {{VK_DOWN, 0}, {VK_DOWN, 0}}, "3", 3, 3},
        KeySelectionCase{"extended_shift_arrows_stretch", kExtended, {{VK_DOWN, VK_SHIFT}, {VK_DOWN, VK_SHIFT}}, "123", 3,
                         1},
        KeySelectionCase{"extended_shift_up_stretches_backwards", kExtended, {{VK_UP, VK_SHIFT}}, "01", 0, 1},
        KeySelectionCase{"extended_control_arrows_only_move", kExtended, {{VK_DOWN, VK_CONTROL}, {VK_DOWN, VK_CONTROL}},
                         "1", 3, 1},
        KeySelectionCase{"extended_control_space_adds", kExtended,
                         {{VK_DOWN, VK_CONTROL}, {VK_DOWN, VK_CONTROL}, {VK_SPACE, VK_CONTROL}}, "13", 3, 3},
        KeySelectionCase{"extended_space_chooses_the_caret_alone", kExtended,
                         {{VK_DOWN, VK_CONTROL}, {VK_DOWN, VK_CONTROL}, {VK_SPACE, 0}}, "3", 3, 3},
        KeySelectionCase{"nosel_keys_only_move_the_caret", LBS_NOSEL, {{VK_DOWN, 0}, {VK_END, 0}}, "", 5, 0}),
    [](const auto& info) { return std::string(info.param.name); });

struct PointCase {
    const char* name;
    int x;
    int y;  // in item heights; -1: above the list, 99: below it
    int item;
    int outside;
};

class ListBoxPointTest : public ListBoxTest, public ::testing::WithParamInterface<PointCase> {};

TEST_P(ListBoxPointTest, ItemFromPointGivesTheNearestItem) {
    const PointCase& c = GetParam();
    start_with(0, {"a", "b", "c"});
    int h = static_cast<int>(SendMessageA(list, LB_GETITEMHEIGHT, 0, 0));
    RECT client;
    GetClientRect(list, &client);
    int y = c.y == -1 ? -5 : c.y == 99 ? client.bottom + 5 : c.y * h + h / 2;
    LRESULT r = SendMessageA(list, LB_ITEMFROMPOINT, 0, MAKELPARAM(c.x, y));
    EXPECT_EQ(LOWORD(r), c.item);
    EXPECT_EQ(HIWORD(r), c.outside);
}

INSTANTIATE_TEST_SUITE_P(Points, ListBoxPointTest,
                         ::testing::Values(PointCase{"on_an_item", 10, 1, 1, 0},
                                           PointCase{"below_the_last_item", 10, 4, 2, 0},
                                           PointCase{"above_the_list", 10, -1, 0, 1},
                                           PointCase{"below_the_list", 10, 99, 2, 1},
                                           PointCase{"left_of_the_list", -4, 1, 1, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ListBoxTest, AnItemHeightSetLaterPlacesTheItems) {
    start_with(0, {"a", "b", "c"});
    ASSERT_EQ(SendMessageA(list, LB_SETITEMHEIGHT, 0, 24), LB_OKAY);
    EXPECT_EQ(SendMessageA(list, LB_GETITEMHEIGHT, 0, 0), 24);
    RECT r{};
    SendMessageA(list, LB_GETITEMRECT, 2, reinterpret_cast<LPARAM>(&r));
    EXPECT_EQ(r.top, 48);
    EXPECT_EQ(r.bottom, 72);
    EXPECT_EQ(LOWORD(SendMessageA(list, LB_ITEMFROMPOINT, 0, MAKELPARAM(10, 30))), 1);
}

}  // namespace
