// The owner-drawn combo box: what it and its list ask the parent (WM_MEASUREITEM, WM_DRAWITEM,
// WM_DELETEITEM, WM_COMPAREITEM), in which order, through mouse and keys; the items of a box
// without CBS_HASSTRINGS; the heights of the field and the items; redraw switched off.
#include <gtest/gtest.h>

#include <functional>

#include "lists_program.h"
#include "owner_steps.h"

using namespace lists_test;

namespace {

using Lines = std::vector<std::string>;

// The items' texts live in the box, so add() must be given a pointer to text with this style.
// Without CBS_HASSTRINGS the same message stores the number itself as the item.
constexpr DWORD kFixedList = CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS;

// Public, so that the steps of a table can act on it.
class OwnerDrawnComboTest : public ::testing::Test {
public:
    // A test calls this first, since the other helpers need the combo it leaves behind. The height
    // of 150 covers the field and the dropped list together. ASSERT_NE returns only from this
    // helper, not from the test that called it.
    void start_with(DWORD style, std::function<int(UINT, ULONG_PTR)> measure = {}) {
        // Set before start(), because the box asks for its heights while it is being created, too
        // early for a function set afterwards.
        program().measure = std::move(measure);
        Layout layout;
        layout.combo_style = style;
        layout.combo_height = 150;  // room for the dropped list's items
        start(harness, layout);
        combo = program().combo;
        ASSERT_NE(combo, nullptr);
    }
    // One message serves both kinds of box: the value is a text pointer when the box keeps
    // strings, and otherwise the item data that later comes back in the parent's requests.
    void add(LPARAM value) { SendMessageA(combo, CB_ADDSTRING, 0, value); }
    void add_texts(std::initializer_list<const char*> texts) {
        for (const char* t : texts) add(reinterpret_cast<LPARAM>(t));
    }
    // What the parent was asked since the last call.
    Lines taken() { return owner_requests_since(harness); }
    // The wait lets the repaints caused by the focus change happen here, so that their draw
    // requests count for the current step and not for the next one.
    void focus(HWND hwnd) {
        SetFocus(hwnd);
        harness.run_until_idle();
    }
    void press(UINT vk) { harness.press(vk); }
    void click_field() { harness.click_client(combo, 20, 8); }
    // Works only while the list is down. LB_GETITEMRECT answers in the list's client coordinates,
    // which click_client takes, and the click goes to the middle of the row: an item from 40 to 60
    // is clicked at 50.
    void click_list_item(int index) {
        HWND list = dropped_list();
        ASSERT_NE(list, nullptr);
        RECT r{};
        SendMessageA(list, LB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&r));
        harness.click_client(list, 10, (r.top + r.bottom) / 2);
    }
    // A simple box's list is a child that never drops, so dropped_list() does not find it and the
    // handle comes from GetComboBoxInfo instead.
    void click_simple_item(int index) {
        COMBOBOXINFO info{};
        // GetComboBoxInfo fails unless the size is filled in first.
        info.cbSize = sizeof info;
        ASSERT_TRUE(GetComboBoxInfo(combo, &info));
        RECT r{};
        SendMessageA(info.hwndList, LB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&r));
        harness.click_client(info.hwndList, 10, (r.top + r.bottom) / 2);
    }
    LPARAM data_of(int i) const { return SendMessageA(combo, CB_GETITEMDATA, static_cast<WPARAM>(i), 0); }
    int window_height(HWND hwnd) const {
        RECT r;
        GetWindowRect(hwnd, &r);
        return r.bottom - r.top;
    }

    w32::testing::Harness harness;
    HWND combo = nullptr;
};

// A style and the requests that must open the log when a box of that style is created. What
// follows them in the log is not compared.
struct CreationCase {
    const char* name;
    DWORD style;
    Lines asked;
};

class OwnerDrawnComboCreationTest : public OwnerDrawnComboTest, public ::testing::WithParamInterface<CreationCase> {};

// The field is measured first, then the list as an owner-drawn list box is: once for all its
// items when they share a height, not at all when each item has its own.
TEST_P(OwnerDrawnComboCreationTest, TheFieldIsMeasuredBeforeTheList) {
    // The item number arrives unsigned, so the field's -1 comes as the largest UINT and is cast
    // back before the comparison. The two heights differ so that the checks below can tell which
    // answer the box used for the field and which for the items.
    start_with(GetParam().style, [](UINT item, ULONG_PTR) { return static_cast<int>(item) == -1 ? 18 : 20; });
    Lines asked = program().owner_log;
    // Checked before the cut, since resize() would pad a shorter log with empty strings and blur
    // what is missing.
    ASSERT_GE(asked.size(), GetParam().asked.size());
    asked.resize(GetParam().asked.size());
    EXPECT_EQ(asked, GetParam().asked);
    EXPECT_EQ(SendMessageA(combo, CB_GETITEMHEIGHT, static_cast<WPARAM>(-1), 0), 18) << "the program's font leaves it";
    // A variable box has no shared item height, and this one has no items yet whose own height
    // could be read.
    if (!(GetParam().style & CBS_OWNERDRAWVARIABLE)) {
        EXPECT_EQ(SendMessageA(combo, CB_GETITEMHEIGHT, 0, 0), 20);
    }
    // The kind is a number in the two lowest bits, not a set of flags: CBS_DROPDOWNLIST is 3 and
    // contains the bit of CBS_SIMPLE, which is 1, so both bits are compared. A simple box is left
    // out because its window also holds the list.
    if ((GetParam().style & 3) != CBS_SIMPLE) {
        EXPECT_EQ(window_height(combo), 18 + 6) << "the field and its edges";
    }
}

// The name of each case becomes part of the test's name, so it must be unique and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Styles, OwnerDrawnComboCreationTest,
    ::testing::Values(CreationCase{"FixedDropList", kFixedList, {"combo measure -1 data=0", "combo measure 0 data=0"}},
                      CreationCase{"FixedWithoutStrings", CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED,
                                   {"combo measure -1 data=0", "combo measure 0 data=0"}},
                      CreationCase{"FixedDropDown", CBS_DROPDOWN | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS,
                                   {"combo measure -1 data=0", "combo measure 0 data=0"}},
                      CreationCase{"FixedSimple", CBS_SIMPLE | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS,
                                   {"combo measure -1 data=0", "combo measure 0 data=0"}},
                      CreationCase{"Variable", CBS_DROPDOWNLIST | CBS_OWNERDRAWVARIABLE, {"combo measure -1 data=0"}}),
    [](const auto& info) { return std::string(info.param.name); });

using Step = OwnerStep<OwnerDrawnComboTest>;

class OwnerDrawnComboStepsTest : public OwnerDrawnComboTest {
public:
    // The cast hands the runner the fixture type that Step names, which is also the type the
    // actions act on.
    void run_steps(const std::vector<Step>& steps) { run_owner_steps(static_cast<OwnerDrawnComboTest&>(*this), steps); }
};

// The field shows the selection highlighted while the box has the focus and its list is up;
// the dropped list's chosen item has the focus rectangle.
TEST_F(OwnerDrawnComboStepsTest, TheFieldAndTheDroppedListAreDrawnByTheParent) {
    start_with(kFixedList);
    add_texts({"a", "b", "c"});
    // Drops the requests made by creating and filling the box, so that the first row sees only
    // what the focus causes.
    taken();
    // The rows run in order and each starts from the state the last one left: Down chooses item 0,
    // so F4 shows item 0 as the selected one. In a draw line the word after the index is the
    // action and the rest is the state. Moving from item 0 to 1 therefore takes the focus and then
    // the selection off item 0, before item 1 gets the selection and then the focus.
    run_steps({
        {"the focus comes", [](auto& t) { t.focus(t.combo); }, {"combo draw -1 entire selected focus field"}},
        {"Down in the closed box", [](auto& t) { t.press(VK_DOWN); }, {"combo draw 0 entire selected focus field"}},
        {"F4 drops the list",
         [](auto& t) { t.press(VK_F4); },
         {"combo draw 0 entire selected focus", "combo draw 1 entire", "combo draw 2 entire", "combo draw 0 entire field"}},
        {"Down in the dropped list",
         [](auto& t) { t.press(VK_DOWN); },
         {"combo draw 0 focus selected", "combo draw 0 select", "combo draw 1 select selected focus",
          "combo draw 1 focus selected focus", "combo draw 1 entire field"}},
        {"Return closes it", [](auto& t) { t.press(VK_RETURN); }, {"combo draw 1 entire selected focus field"}},
        {"a click on the field drops it",
         [](auto& t) { t.click_field(); },
         {"combo draw 0 entire", "combo draw 1 entire selected focus", "combo draw 2 entire", "combo draw 1 entire field"}},
        {"a click on the last item",
         [](auto& t) { t.click_list_item(2); },
         {"combo draw 1 focus selected", "combo draw 1 select", "combo draw 2 select selected focus",
          "combo draw 2 focus selected focus", "combo draw 2 entire selected focus field"}},
        {"the focus leaves", [](auto& t) { t.focus(program().other); }, {"combo draw 2 entire field"}},
        {"a disabled box says so",
         [](auto& t) {
             // The focus left in the row before, so the field is drawn with the disabled state but
             // neither selected nor focused.
             EnableWindow(t.combo, FALSE);
             t.harness.run_until_idle();
         },
         {"combo draw 2 entire disabled field"}},
    });
}

// A simple box's list is always shown: a click chooses at once, and the edit field shows the
// item's text.
TEST_F(OwnerDrawnComboStepsTest, ASimpleBoxsListIsDrawnByTheParent) {
    start_with(CBS_SIMPLE | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS);
    add_texts({"a", "b", "c"});
    // Nothing is taken beforehand, so the first row, whose action is empty, also collects the two
    // measure requests from creation. No line ends in "field", because here an edit control shows
    // the text in place of the parent.
    run_steps({
        {"the items come",
         [](auto&) {},
         {"combo measure -1 data=0", "combo measure 0 data=0", "combo draw 0 entire focus", "combo draw 1 entire",
          "combo draw 2 entire"}},
        {"a click on the second item",
         [](auto& t) { t.click_simple_item(1); },
         {"combo draw 0 focus", "combo draw 1 select selected focus", "combo draw 1 focus selected focus"}},
        {"Down in the field", [](auto& t) { t.press(VK_DOWN); },
         {"combo draw 1 focus selected", "combo draw 1 select", "combo draw 2 select selected focus",
          "combo draw 2 focus selected focus"}},
        {"the box disabled, its list says so",
         [](auto& t) {
             // The focus goes first, yet the list still draws item 2 as selected and focused: its
             // marks follow the chosen item, not the keyboard focus of the box.
             t.focus(program().other);
             EnableWindow(t.combo, FALSE);
         },
         {"combo draw 0 entire disabled", "combo draw 1 entire disabled", "combo draw 2 entire selected focus disabled"}},
        {"a click in the disabled list", [](auto& t) { t.click_simple_item(0); }, {}},
    });
    // Item 2 is still the choice. Had the click in the disabled list counted, the field would show
    // "a".
    EXPECT_EQ(harness.text(combo), "c");
}

// The item data may point to something the parent owns, and WM_DELETEITEM is its chance to release
// it, so each way of losing an item is tried. Deleting index 1 moves 30 down to that index, which
// is why the reset then reports 1 with 30 before 0 with 10: it goes from the last item to the
// first.
TEST_F(OwnerDrawnComboStepsTest, WithoutStringsTheParentHearsOfEveryItemThatGoes) {
    start_with(CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED);
    auto fill = [](OwnerDrawnComboTest& t) {
        for (LPARAM data : {10, 20, 30}) t.add(data);
    };
    fill(*this);
    taken();
    run_steps({
        {"one deleted", [](auto& t) { SendMessageA(t.combo, CB_DELETESTRING, 1, 0); }, {"combo delete 1 data=20"}},
        {"all reset",
         [](auto& t) { SendMessageA(t.combo, CB_RESETCONTENT, 0, 0); },
         {"combo delete 1 data=30", "combo delete 0 data=10", "combo draw -1 entire field"}},
        {"the box destroyed",
         [fill](auto& t) {
             // The reset emptied the box, so it is filled again and the requests of the filling
             // are dropped, leaving only those of the destruction. This row has to be the last,
             // since the combo handle is dead after it.
             fill(t);
             t.taken();
             DestroyWindow(t.combo);
         },
         {"combo delete 2 data=30", "combo delete 1 data=20", "combo delete 0 data=10"}},
    });
}

TEST_F(OwnerDrawnComboTest, WithoutStringsAnItemIsItsData) {
    start_with(CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED);
    add(7);
    add(9);
    EXPECT_EQ(data_of(1), 9);
    ULONG_PTR copied = 0;
    // The buffer must hold a ULONG_PTR, since the box copies the data there and answers its size,
    // not the length of a text.
    EXPECT_EQ(SendMessageA(combo, CB_GETLBTEXT, 1, reinterpret_cast<LPARAM>(&copied)), static_cast<LRESULT>(sizeof copied));
    EXPECT_EQ(copied, 9u) << "the text asked for is the item data";
    // Starting from -1 searches from the first item, and the 9 is compared as data, not used as a
    // pointer to text.
    EXPECT_EQ(SendMessageA(combo, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), 9), 1);
    taken();
    SendMessageA(combo, CB_SETCURSEL, 1, 0);
    EXPECT_EQ(taken(), (Lines{"combo draw 1 entire field"})) << "the field shows the item by its data";
    char text[16] = "x";
    EXPECT_EQ(GetWindowTextA(combo, text, sizeof text), 0) << "the field has no text to give";
    EXPECT_EQ(SendMessageA(combo, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("9")), CB_ERR);
}

// Text typed into the edit field of a box whose items are only data matches none of them: the
// parent is never asked to compare the text as if it were an item.
TEST_F(OwnerDrawnComboTest, TypedTextIsNotComparedWithItemsThatAreOnlyData) {
    // One item's data is 5 and the text typed is "5", so a box that mixed up the two would have
    // something to find.
    start_with(CBS_DROPDOWN | CBS_OWNERDRAWFIXED | CBS_SORT);
    for (LPARAM data : {5, 2}) add(data);
    // 1001 is the control ID of the edit field inside a combo box.
    SetFocus(GetDlgItem(combo, 1001));
    harness.type("5");
    // Adding to a sorted box makes compare requests of its own. They are dropped here, so that a
    // compare line found below can only come from dropping the list.
    taken();
    harness.press_with(VK_MENU, VK_DOWN);
    ASSERT_NE(dropped_list(), nullptr);
    for (const std::string& line : taken()) EXPECT_EQ(line.find("compare"), std::string::npos) << line;
    EXPECT_EQ(SendMessageA(combo, CB_GETCURSEL, 0, 0), CB_ERR);
}

TEST_F(OwnerDrawnComboTest, ASortedBoxWithoutStringsAsksItsParentWhereEachItemGoes) {
    // With CBS_SORT but no strings the box has nothing of its own to order by, so the parent must
    // compare. The helper is told the combo's messages and log prefix, and the requests from
    // creation are dropped before it starts.
    start_with(CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_SORT);
    taken();
    expect_placed_by_parent(combo, CB_ADDSTRING, CB_GETITEMDATA, "combo ");
}

// Each item of a box of varying heights is measured as it comes, and the dropped list is as
// high as its items, not cut to a multiple of one.
TEST_F(OwnerDrawnComboTest, AVariableBoxMeasuresEachItemAndDropsToTheirHeights) {
    // Each item's data serves as its height, so an expected height can be read straight from the
    // values added.
    start_with(CBS_DROPDOWNLIST | CBS_OWNERDRAWVARIABLE,
               [](UINT item, ULONG_PTR data) { return static_cast<int>(item) == -1 ? 16 : static_cast<int>(data); });
    taken();
    for (LPARAM h : {12, 7, 9}) add(h);
    EXPECT_EQ(taken(), (Lines{"combo measure 0 data=12", "combo measure 1 data=7", "combo measure 2 data=9"}));
    EXPECT_EQ(SendMessageA(combo, CB_GETITEMHEIGHT, 1, 0), 7);
    // There are three items, so index 5 is out of range and gives CB_ERR instead of a height.
    EXPECT_EQ(SendMessageA(combo, CB_GETITEMHEIGHT, 5, 0), CB_ERR);
    EXPECT_EQ(SendMessageA(combo, CB_SETITEMHEIGHT, 1, 11), 0);
    EXPECT_EQ(SendMessageA(combo, CB_GETITEMHEIGHT, 1, 0), 11);
    // Index -1 means the field, and the closed box is resized at once: 25 and 6 for the edges make
    // 31.
    EXPECT_EQ(SendMessageA(combo, CB_SETITEMHEIGHT, static_cast<WPARAM>(-1), 25), 0);
    EXPECT_EQ(window_height(combo), 25 + 6);
    SendMessageA(combo, CB_SHOWDROPDOWN, TRUE, 0);
    harness.run_until_idle();
    HWND list = dropped_list();
    ASSERT_NE(list, nullptr);
    RECT client;
    GetClientRect(list, &client);
    // The client area leaves out the border, so it is exactly the sum of the rows: 12, the changed
    // 11 and 9 make 32. That is well within the 150 given at creation, so the room available does
    // not cut it.
    EXPECT_EQ(client.bottom, 12 + 11 + 9);
}

// The drop flag tells whether the list must be opened before it is on screen; a simple box's list
// is there already.
struct RedrawCase {
    const char* name;
    DWORD style;
    bool drop;
};

class OwnerDrawnComboRedrawTest : public OwnerDrawnComboTest, public ::testing::WithParamInterface<RedrawCase> {};

// The list heeds the box's WM_SETREDRAW: nothing of it is drawn until redraw is on again and
// the program invalidates.
TEST_P(OwnerDrawnComboRedrawTest, TheListIsNotDrawnWhileTheBoxsRedrawIsOff) {
    start_with(GetParam().style);
    add_texts({"a", "b", "c"});
    if (GetParam().drop) SendMessageA(combo, CB_SHOWDROPDOWN, TRUE, 0);
    COMBOBOXINFO info{};
    info.cbSize = sizeof info;
    ASSERT_TRUE(GetComboBoxInfo(combo, &info));
    HWND list = info.hwndList;
    taken();
    SendMessageA(combo, WM_SETREDRAW, FALSE, 0);
    // Both changes, a new selection sent straight to the list and a fourth item, would normally
    // cause drawing, so an empty log shows that redraw is really off.
    SendMessageA(list, LB_SETCURSEL, 2, 0);
    SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("d"));
    EXPECT_EQ(taken(), (Lines{}));
    SendMessageA(combo, WM_SETREDRAW, TRUE, 0);
    // Turning redraw on does not repaint what was missed, so the program invalidates the list
    // itself.
    InvalidateRect(list, nullptr, TRUE);
    Lines asked = taken();
    // The whole list is drawn again, so the line is searched for among the others. Item 2 being
    // selected shows that the change made while redraw was off was kept.
    EXPECT_NE(std::find(asked.begin(), asked.end(), "combo draw 2 entire selected focus"), asked.end())
        << "drawn again once redraw is back";
}

INSTANTIATE_TEST_SUITE_P(Styles, OwnerDrawnComboRedrawTest,
                         ::testing::Values(RedrawCase{"Simple", CBS_SIMPLE | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS, false},
                                           RedrawCase{"Dropped", kFixedList, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
