// The owner-drawn list box: what it asks its parent (WM_MEASUREITEM, WM_DRAWITEM,
// WM_DELETEITEM, WM_COMPAREITEM) and in which order, and the items of a list without strings.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "lists_program.h"
#include "owner_steps.h"

using namespace lists_test;

namespace {

using Lines = std::vector<std::string>;

// Public, so that the steps of a table can act on it.
class OwnerDrawnListTest : public ::testing::Test {
public:
    void start_with(DWORD style, std::function<int(UINT, ULONG_PTR)> measure = {}) {
        program().measure = std::move(measure);
        Layout layout;
        layout.list_box_style = style;
        start(harness, layout);
        list = program().list_box;
        ASSERT_NE(list, nullptr);
    }
    void add(LPARAM value) { SendMessageA(list, LB_ADDSTRING, 0, value); }
    void add_text(const char* text) { add(reinterpret_cast<LPARAM>(text)); }
    // What the parent was asked since the last call.
    Lines taken() { return owner_requests_since(harness); }
    void focus(HWND hwnd) {
        SetFocus(hwnd);
        harness.run_until_idle();
    }
    RECT rect_of(int i) const {
        RECT r{};
        SendMessageA(list, LB_GETITEMRECT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&r));
        return r;
    }
    void click_item(int i) {
        RECT r = rect_of(i);
        harness.click_client(list, 10, (r.top + r.bottom) / 2);
    }
    LPARAM data_of(int i) const { return SendMessageA(list, LB_GETITEMDATA, static_cast<WPARAM>(i), 0); }
    void press(UINT vk) { harness.press(vk); }

    w32::testing::Harness harness;
    HWND list = nullptr;
};

TEST_F(OwnerDrawnListTest, AFixedListMeasuresOnceWhenCreated) {
    start_with(LBS_OWNERDRAWFIXED | LBS_HASSTRINGS, [](UINT, ULONG_PTR) { return 20; });
    EXPECT_EQ(taken(), (Lines{"measure 0 data=0"}));
    for (const char* t : {"a", "b", "c"}) add_text(t);
    SendMessageA(list, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(SYSTEM_FONT)), TRUE);
    EXPECT_EQ(taken(), (Lines{"draw 0 entire", "draw 1 entire", "draw 2 entire"})) << "no more measuring";
    EXPECT_EQ(SendMessageA(list, LB_GETITEMHEIGHT, 0, 0), 20) << "the font leaves the height the parent gave";
    EXPECT_EQ(rect_of(2).top, 40);
}

TEST_F(OwnerDrawnListTest, AVariableListMeasuresEachItemAsItComes) {
    start_with(LBS_OWNERDRAWVARIABLE, [](UINT, ULONG_PTR data) { return static_cast<int>(10 + 4 * data); });
    EXPECT_EQ(taken(), Lines{}) << "nothing to measure at creation";
    for (LPARAM data : {1, 2, 3}) add(data);
    SendMessageA(list, LB_INSERTSTRING, 1, 5);
    EXPECT_EQ(taken(), (Lines{"measure 0 data=1", "measure 1 data=2", "measure 2 data=3", "measure 1 data=5",
                              "draw 0 entire", "draw 1 entire", "draw 2 entire", "draw 3 entire"}));
    // Heights 14, 30, 18, 22, one below the other.
    EXPECT_EQ(SendMessageA(list, LB_GETITEMHEIGHT, 1, 0), 30);
    EXPECT_EQ(SendMessageA(list, LB_GETITEMHEIGHT, 9, 0), LB_ERR);
    RECT r = rect_of(3);
    EXPECT_EQ(r.top, 62);
    EXPECT_EQ(r.bottom, 84);
    EXPECT_EQ(LOWORD(SendMessageA(list, LB_ITEMFROMPOINT, 0, MAKELPARAM(5, 45))), 2);
    EXPECT_EQ(SendMessageA(list, LB_SETITEMHEIGHT, 0, MAKELPARAM(40, 0)), LB_OKAY);
    EXPECT_EQ(rect_of(3).top, 88) << "an item's new height moves the items below it";
}

TEST_F(OwnerDrawnListTest, AVariableListScrollsByItsOwnHeights) {
    start_with(LBS_OWNERDRAWVARIABLE | WS_VSCROLL, [](UINT, ULONG_PTR data) { return static_cast<int>(data); });
    RECT client;
    GetClientRect(list, &client);
    // Items of 40, 40, 10, 10, 10, 10, 10 in a list about 96 high.
    for (LPARAM h : {40, 40, 10, 10, 10, 10, 10}) add(h);
    SendMessageA(list, LB_SETTOPINDEX, 6, 0);
    int top = static_cast<int>(SendMessageA(list, LB_GETTOPINDEX, 0, 0));
    int below = 0;
    for (int i = top; i < 7; ++i) below += static_cast<int>(SendMessageA(list, LB_GETITEMHEIGHT, static_cast<WPARAM>(i), 0));
    EXPECT_LE(below, client.bottom) << "the last item shows whole at the bottom";
    EXPECT_GT(below + SendMessageA(list, LB_GETITEMHEIGHT, static_cast<WPARAM>(top - 1), 0), client.bottom)
        << "and the list scrolls no further than that";
}

using Step = OwnerStep<OwnerDrawnListTest>;

class OwnerDrawnStepsTest : public OwnerDrawnListTest {
public:
    void run_steps(const std::vector<Step>& steps) { run_owner_steps(static_cast<OwnerDrawnListTest&>(*this), steps); }
};

// Each change draws only what changed: the focus leaves the old caret first, then the selection
// moves, then the focus comes to the new caret.
TEST_F(OwnerDrawnStepsTest, SelectionAndFocusDrawOnlyTheItemsTheyChange) {
    start_with(LBS_OWNERDRAWFIXED | LBS_HASSTRINGS | LBS_NOTIFY);
    for (const char* t : {"a", "b", "c"}) add_text(t);
    taken();
    run_steps({
        {"the focus comes", [](auto& t) { t.focus(t.list); }, {"draw 0 focus focus"}},
        {"Down chooses the caret's item", [](auto& t) { t.press(VK_DOWN); }, {"draw 0 select selected focus"}},
        {"Down moves on",
         [](auto& t) { t.press(VK_DOWN); },
         {"draw 0 focus selected", "draw 0 select", "draw 1 select selected focus", "draw 1 focus selected focus"}},
        {"a click on the last item",
         [](auto& t) { t.click_item(2); },
         {"draw 1 focus selected", "draw 1 select", "draw 2 select selected focus", "draw 2 focus selected focus"}},
        {"the focus leaves", [](auto& t) { t.focus(program().other); }, {"draw 2 focus selected"}},
        {"a repaint draws each item whole",
         [](auto& t) { InvalidateRect(t.list, nullptr, TRUE); },
         {"draw 0 entire", "draw 1 entire", "draw 2 entire selected"}},
        {"the program selects without the focus",
         [](auto& t) { SendMessageA(t.list, LB_SETCURSEL, 0, 0); },
         {"draw 2 select", "draw 0 select selected"}},
        {"a disabled list says so", [](auto& t) { EnableWindow(t.list, FALSE); InvalidateRect(t.list, nullptr, TRUE); },
         {"draw 0 entire selected disabled", "draw 1 entire disabled", "draw 2 entire disabled"}},
    });
}

TEST_F(OwnerDrawnStepsTest, ManySelectionsDrawEachItemTheyTurn) {
    start_with(LBS_OWNERDRAWFIXED | LBS_HASSTRINGS | LBS_EXTENDEDSEL);
    for (const char* t : {"a", "b", "c", "d"}) add_text(t);
    taken();
    run_steps({
        {"a click",
         [](auto& t) { t.click_item(1); },
         {"draw 0 focus focus", "draw 1 select selected", "draw 0 focus", "draw 1 focus selected focus"}},
        {"Shift+click stretches the range",
         [](auto& t) {
             t.harness.hold(VK_SHIFT, true);
             t.click_item(3);
             t.harness.hold(VK_SHIFT, false);
         },
         {"draw 2 select selected", "draw 3 select selected", "draw 1 focus selected", "draw 3 focus selected focus"}},
        {"Ctrl+Up moves only the caret",
         [](auto& t) { t.harness.press_with(VK_CONTROL, VK_UP); },
         {"draw 3 focus selected", "draw 2 focus selected focus"}},
    });
}

TEST_F(OwnerDrawnStepsTest, AnEmptyListStillDrawsItsFocus) {
    start_with(LBS_OWNERDRAWFIXED);
    taken();
    run_steps({
        {"the focus comes", [](auto& t) { t.focus(t.list); }, {"draw -1 focus focus"}},
        {"a repaint", [](auto& t) { InvalidateRect(t.list, nullptr, TRUE); }, {"draw -1 focus focus"}},
        {"the focus leaves", [](auto& t) { t.focus(program().other); }, {"draw -1 focus"}},
    });
}

TEST_F(OwnerDrawnStepsTest, TheParentHearsOfEveryItemThatGoes) {
    start_with(LBS_OWNERDRAWFIXED);
    auto fill = [](OwnerDrawnListTest& t) {
        for (LPARAM data : {10, 20, 30}) t.add(data);
    };
    fill(*this);
    taken();
    run_steps({
        {"one deleted", [](auto& t) { SendMessageA(t.list, LB_DELETESTRING, 1, 0); }, {"delete 1 data=20", "draw 0 entire", "draw 1 entire"}},
        {"all reset", [](auto& t) { SendMessageA(t.list, LB_RESETCONTENT, 0, 0); }, {"delete 1 data=30", "delete 0 data=10"}},
        {"the list destroyed",
         [fill](auto& t) {
             fill(t);
             t.taken();
             DestroyWindow(t.list);
         },
         {"delete 2 data=30", "delete 1 data=20", "delete 0 data=10"}},
    });
}

TEST_F(OwnerDrawnListTest, AListOfStringsNotOwnerDrawnDeletesQuietly) {
    start_with(LBS_HASSTRINGS);
    add_text("a");
    SendMessageA(list, LB_SETITEMDATA, 0, 5);
    SendMessageA(list, LB_RESETCONTENT, 0, 0);
    EXPECT_EQ(taken(), Lines{});
}

TEST_F(OwnerDrawnListTest, WithoutStringsAnItemIsItsData) {
    start_with(LBS_OWNERDRAWFIXED);
    add(7);
    add(9);
    EXPECT_EQ(data_of(1), 9);
    EXPECT_EQ(SendMessageA(list, LB_GETTEXTLEN, 1, 0), static_cast<LRESULT>(sizeof(ULONG_PTR)));
    ULONG_PTR copied = 0;
    EXPECT_EQ(SendMessageA(list, LB_GETTEXT, 1, reinterpret_cast<LPARAM>(&copied)), static_cast<LRESULT>(sizeof copied));
    EXPECT_EQ(copied, 9u) << "the text asked for is the item data";
    EXPECT_EQ(SendMessageA(list, LB_FINDSTRING, static_cast<WPARAM>(-1), 9), 1);
    EXPECT_EQ(SendMessageA(list, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), 8), LB_ERR);
}

TEST_F(OwnerDrawnListTest, ASortedListWithoutStringsAsksItsParentWhereEachItemGoes) {
    start_with(LBS_OWNERDRAWFIXED | LBS_SORT);
    taken();
    expect_placed_by_parent(list, LB_ADDSTRING, LB_GETITEMDATA, "");
    EXPECT_EQ(SendMessageA(list, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), 7), 2) << "found by the parent's order";
}

// A dialog procedure answers WM_COMPAREITEM with its return value, not through DWLP_MSGRESULT.
INT_PTR CALLBACK ordering_dialog_proc(HWND, UINT msg, WPARAM, LPARAM lp) {
    if (msg != WM_COMPAREITEM) return FALSE;
    const auto* cis = reinterpret_cast<const COMPAREITEMSTRUCT*>(lp);
    return cis->itemData1 < cis->itemData2 ? -1 : cis->itemData1 > cis->itemData2 ? 1 : 0;
}

TEST_F(OwnerDrawnListTest, ADialogOrdersASortedListWithItsProceduresAnswer) {
    start_with(LBS_HASSTRINGS);
    HWND dialog = CreateWindowExA(0, "#32770", "", WS_POPUP, 0, 0, 200, 200, program().main, nullptr, nullptr, nullptr);
    SetWindowLongPtrA(dialog, DWLP_DLGPROC, reinterpret_cast<LONG_PTR>(ordering_dialog_proc));
    list = CreateWindowExA(0, "LISTBOX", "", WS_CHILD | LBS_OWNERDRAWFIXED | LBS_SORT, 0, 0, 100, 100, dialog,
                           reinterpret_cast<HMENU>(static_cast<INT_PTR>(7)), nullptr, nullptr);
    for (LPARAM data : {5, 2, 9}) add(data);
    EXPECT_EQ(std::vector<LPARAM>({data_of(0), data_of(1), data_of(2)}), std::vector<LPARAM>({2, 5, 9}));
    DestroyWindow(dialog);
}

}  // namespace
