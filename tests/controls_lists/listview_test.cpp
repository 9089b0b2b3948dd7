// The list view in list mode: items in insertion order, columns that wrap and scroll, selection
// by mouse and keys, the notifications of clicks and double clicks, and image list ownership.
#include <gtest/gtest.h>

#include <cstring>

#include "listview_fixture.h"
#include "picture_check.h"

using namespace lists_test;

namespace {

// Traces the order through the inserts: Windows; Windows, Data; Windows, Data, apps; then the dots
// go in at 0 and push the other three down by one. The refused insert at -1 must leave no trace,
// so the count is asserted as 4 before the loop reads items 0 to 3.
TEST_F(ListViewTest, InsertionReturnsTheIndexAndNothingIsSorted) {
    start_with();
    EXPECT_EQ(insert(0, "Windows"), 0);
    EXPECT_EQ(insert(1, "Data"), 1);
    EXPECT_EQ(insert(100, "apps"), 2) << "an index beyond the end appends";
    EXPECT_EQ(insert(0, "........"), 0);
    EXPECT_EQ(insert(-1, "bad"), -1);
    ASSERT_EQ(SendMessageA(list, LVM_GETITEMCOUNT, 0, 0), 4);
    std::vector<std::string> order;
    for (int i = 0; i < 4; ++i) order.push_back(text_of(i));
    EXPECT_EQ(order, (std::vector<std::string>{"........", "Windows", "Data", "apps"}));
}

TEST_F(ListViewTest, SortStylesSortAsTheyAreInserted) {
    start_with(kProgramStyle | LVS_SORTASCENDING);
    // Every item asks for index 100, which without sorting would append and give "bCa". The
    // expected "abC" shows that the sort order overrides the requested index and ignores case,
    // since a plain byte comparison would put the capital first and give "Cab".
    for (const char* t : {"b", "C", "a"}) insert(100, t);
    EXPECT_EQ(text_of(0) + text_of(1) + text_of(2), "abC");
}

struct FetchCase {
    const char* name;
    // Passed as cchTextMax, so it counts the terminating null: "Program Files" has 13 characters
    // and needs 14, and a size of 5 leaves room for "Prog" and the null.
    int buffer_size;
    const char* expected;
};

class ListViewFetchTest : public ListViewTest, public ::testing::WithParamInterface<FetchCase> {};

TEST_P(ListViewFetchTest, TheTextFitsTheCallersBuffer) {
    start_with();
    insert(0, "Program Files");
    // One byte larger than the largest case (31), so the check at index buffer_size below still
    // reads inside the array.
    char buffer[32];
    // A marker that occurs in none of the expected texts, so a byte the control writes beyond its
    // limit shows up as something other than '#'.
    std::memset(buffer, '#', sizeof buffer);
    LVITEMA item{};
    item.mask = LVIF_TEXT;
    item.pszText = buffer;
    item.cchTextMax = GetParam().buffer_size;
    ASSERT_TRUE(SendMessageA(list, LVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&item)));
    // With size 0 there is no room even for a terminator. The buffer then still holds nothing but
    // markers and a string comparison would run off its end.
    if (GetParam().buffer_size > 0) {
        EXPECT_STREQ(item.pszText, GetParam().expected);
    }
    // Checks the first byte after the allowed range: index 14 for the exact fit, index 0 when the
    // size is 0.
    EXPECT_EQ(buffer[std::max(GetParam().buffer_size, 0)], '#') << "nothing is written past the buffer";
}

INSTANTIATE_TEST_SUITE_P(Sizes, ListViewFetchTest,
                         ::testing::Values(FetchCase{"roomy", 31, "Program Files"}, FetchCase{"exact", 14, "Program Files"},
                                           FetchCase{"short", 5, "Prog"}, FetchCase{"one", 1, ""},
                                           FetchCase{"none", 0, ""}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ListViewTest, ImageAndParamComeBackAndBadIndicesFail) {
    start_with();
    insert(0, "a", 2);
    insert(1, "b", 1);
    LVITEMA item{};
    item.mask = LVIF_IMAGE | LVIF_PARAM | LVIF_STATE;
    item.iItem = 1;
    // The control reports just the state bits named here, so the zero expected below speaks for
    // the selection alone and not for the focus.
    item.stateMask = LVIS_SELECTED;
    ASSERT_TRUE(SendMessageA(list, LVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&item)));
    EXPECT_EQ(item.iImage, 1);
    // The item inserted at index 1 carries 1 << 16 = 65536 as its lParam, a value that cannot be
    // mistaken for its index or its image number, which are both 1.
    EXPECT_EQ(item.lParam, 1 << 16);
    EXPECT_EQ(item.state, 0u);
    // Two items were inserted, so 2 is the first index past the end and -1 the last one before the
    // start; both edges must fail.
    item.iItem = 2;
    EXPECT_FALSE(SendMessageA(list, LVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&item)));
    item.iItem = -1;
    EXPECT_FALSE(SendMessageA(list, LVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&item)));
}

TEST_F(ListViewTest, ItemsFillAColumnTopToBottomThenTheNext) {
    start_with();
    attach_folder_icons();
    // The test needs more items than one column holds, because it asks for the rectangle of item
    // r, the first of the second column.
    fill(30);
    int r = rows();
    // With a single row, item 1 would already stand in the second column and the comparison of
    // `below` with `first` would make no sense.
    ASSERT_GT(r, 1);
    RECT first = rect_of(0), below = rect_of(1), bottom = rect_of(r - 1), next_column = rect_of(r);
    EXPECT_EQ(below.left, first.left);
    EXPECT_EQ(below.top, first.bottom);
    EXPECT_EQ(bottom.left, first.left);
    EXPECT_EQ(next_column.top, first.top);
    EXPECT_GT(next_column.left, first.left);
    RECT icon = rect_of(0, LVIR_ICON), label = rect_of(0, LVIR_LABEL);
    EXPECT_EQ(icon.right - icon.left, 16);
    // Comparing with label.left + 1 allows the two rectangles to touch: icon.right may equal
    // label.left but may not go beyond it.
    EXPECT_LT(icon.right, label.left + 1) << "the icon stands left of the label";
    // A page is counted in whole columns, so the number of items on it is a multiple of the rows.
    EXPECT_EQ(SendMessageA(list, LVM_GETCOUNTPERPAGE, 0, 0) % r, 0);
}

// The width of a text in the list's font, as a program measures it.
struct FontMeasure {
    int text;
};

// A device context fresh from GetDC does not have the control's font selected, so the font is
// asked for with WM_GETFONT. The old font goes back in before the context is released, which
// leaves the list's font unselected and usable by the control.
FontMeasure measure(HWND list, const char* text) {
    HDC dc = GetDC(list);
    HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageA(list, WM_GETFONT, 0, 0)));
    SIZE size{};
    GetTextExtentPoint32A(dc, text, static_cast<int>(strlen(text)), &size);
    SelectObject(dc, old);
    ReleaseDC(list, dc);
    return FontMeasure{size.cx};
}

// Far wider than the default column, so it shows both where a label is cut off at the column's
// edge and how far a fitted column grows. kFittedWidth contains its measured width, so the two
// must change together.
constexpr const char* kLongName = "A much longer folder name than any column holds by default";

// The order matters: the test sends a width message for set_120 and everything after it. A step
// that only adds items has to stand before set_120.
enum class WidthStep { none, few_items, long_item, set_120, autosize, autosize_use_header, set_zero, set_negative };

// In the program's 8-point MS Sans Serif: the default is room for the small icon and sixteen
// average characters, 20 + 16 * 5; a fitted column holds the icon, the longest label (284
// pixels) with its margins of 2 and a gap of 12 before the next column.
constexpr int kDefaultWidth = 100;
// Adds up to 320. The 284 belongs to kLongName, the longest label in the autosize cases, not to
// the short names that fill() adds.
constexpr int kFittedWidth = 20 + 2 + 284 + 2 + 12;

struct ColumnWidthCase {
    const char* name;
    WidthStep step;
    int expected;
    // The expected answer to LVM_SETCOLUMNWIDTH. Steps that send no such message leave it unread.
    bool accepted;
};

class ListViewColumnWidthTest : public ListViewTest, public ::testing::WithParamInterface<ColumnWidthCase> {};

// Follows the column width through three points: before any item exists, after the items and the
// optional width message, and after one more item. The refused widths 0 and -5 must leave the
// default of 100 in place.
TEST_P(ListViewColumnWidthTest, TheWidthIsTheDefaultUntilTheProgramSetsIt) {
    const ColumnWidthCase& c = GetParam();
    start_with();
    attach_folder_icons();
    EXPECT_EQ(SendMessageA(list, LVM_GETCOLUMNWIDTH, 0, 0), kDefaultWidth) << "before any item";
    // The steps build on each other: `none` leaves the list empty, `few_items` adds three short
    // names, and each later step also adds the long name as item 3.
    if (c.step != WidthStep::none) fill(3);
    if (c.step != WidthStep::few_items && c.step != WidthStep::none) insert(3, kLongName);
    // The steps before set_120 fall through to -5 here, but the value is not sent for them.
    int message_width = c.step == WidthStep::set_120               ? 120
                        : c.step == WidthStep::autosize            ? LVSCW_AUTOSIZE
                        : c.step == WidthStep::autosize_use_header ? LVSCW_AUTOSIZE_USEHEADER
                        : c.step == WidthStep::set_zero            ? 0
                                                                   : -5;
    if (c.step >= WidthStep::set_120) {
        // MAKELPARAM keeps the low 16 bits, so LVSCW_AUTOSIZE (-1) travels as 0xFFFF and -5 as
        // 0xFFFB. The control has to read that word as a signed number to tell an autosize request
        // from a width of 65535.
        EXPECT_EQ(SendMessageA(list, LVM_SETCOLUMNWIDTH, 0, MAKELPARAM(message_width, 0)), c.accepted ? TRUE : FALSE);
    }
    EXPECT_EQ(SendMessageA(list, LVM_GETCOLUMNWIDTH, 0, 0), c.expected);
    // Goes in at the front and shifts the others. For the autosize cases this shows that fitting
    // happens once, when asked for, and is not repeated at each insertion.
    insert(0, "one more");
    EXPECT_EQ(SendMessageA(list, LVM_GETCOLUMNWIDTH, 0, 0), c.expected) << "an item added later changes nothing";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ListViewColumnWidthTest,
    ::testing::Values(ColumnWidthCase{"empty", WidthStep::none, kDefaultWidth, true},
                      ColumnWidthCase{"with_short_items", WidthStep::few_items, kDefaultWidth, true},
                      ColumnWidthCase{"with_a_long_item", WidthStep::long_item, kDefaultWidth, true},
                      ColumnWidthCase{"set", WidthStep::set_120, 120, true},
                      ColumnWidthCase{"autosize", WidthStep::autosize, kFittedWidth, true},
                      ColumnWidthCase{"autosize_use_header", WidthStep::autosize_use_header, kFittedWidth, true},
                      ColumnWidthCase{"zero_refused", WidthStep::set_zero, kDefaultWidth, false},
                      ColumnWidthCase{"negative_refused", WidthStep::set_negative, kDefaultWidth, false}),
    [](const auto& info) { return std::string(info.param.name); });

struct ItemRectCase {
    const char* name;
    bool icons;
    const char* label;
    // One of the LVIR_ values; it selects which of the rectangles computed in the test is
    // expected.
    int kind;
};

class ListViewItemRectTest : public ListViewTest, public ::testing::WithParamInterface<ItemRectCase> {};

// Item 3 stands in the second column's second row when a column holds two items.
TEST_P(ListViewItemRectTest, EachKindIsAPartOfTheItemsCell) {
    const ItemRectCase& c = GetParam();
    start_with();
    if (c.icons) attach_folder_icons();
    // A fixed width makes the expected positions plain numbers: the second column starts at 90 and
    // ends at 180. Both columns fit into the 400 pixels set below, so no horizontal scroll bar
    // takes height from the two rows.
    SendMessageA(list, LVM_SETCOLUMNWIDTH, 0, MAKELPARAM(90, 0));
    fill(3);
    insert(3, c.label);
    // Measured before the window is resized, because the new window height is worked out from it.
    int height = rect_of(0).bottom - rect_of(0).top;
    // Two rows, half a row to spare, and the border.
    SetWindowPos(list, nullptr, 0, 0, 400, 2 * height + height / 2 + 2, SWP_NOMOVE | SWP_NOZORDER);
    harness.run_until_idle();
    // With two rows, item 3 is in column 3 / 2 = 1 and row 3 % 2 = 1, hence one column width from
    // the left and one row height from the top.
    int cell_left = 90, cell_top = height, icon_width = c.icons ? 16 : 0;
    // The icon starts after a margin of 2, so it spans 92 to 108. Without an image list the
    // rectangle has no width and both edges are 92.
    RECT icon{cell_left + 2, cell_top, cell_left + 2 + icon_width, cell_top + height};
    // The label starts 2 pixels after the icon, at 110. Without icons that gap goes as well and
    // the label starts at 92.
    int label_left = icon.right + (c.icons ? 2 : 0);
    // The text gets 2 pixels of margin on each side, but the label stops at the column's edge. For
    // the long name 110 + 284 + 4 = 398 is cut to 180.
    int label_right = std::min(label_left + measure(list, c.label).text + 4, cell_left + 90);
    RECT label{label_left, cell_top, label_right, cell_top + height}, whole;
    // The union also covers the gap of 2 between icon and label, so the bounds are one unbroken
    // rectangle from 92 to the label's right edge.
    UnionRect(&whole, &icon, &label);
    // LVIR_BOUNDS and LVIR_SELECTBOUNDS both fall to the union.
    RECT expected = c.kind == LVIR_ICON ? icon : c.kind == LVIR_LABEL ? label : whole;
    RECT got = rect_of(3, c.kind);
    EXPECT_TRUE(EqualRect(&got, &expected)) << got.left << "," << got.top << "," << got.right << "," << got.bottom;
}

INSTANTIATE_TEST_SUITE_P(Cases, ListViewItemRectTest,
                         ::testing::Values(ItemRectCase{"icon", true, "Data", LVIR_ICON},
                                           ItemRectCase{"label", true, "Data", LVIR_LABEL},
                                           ItemRectCase{"bounds", true, "Data", LVIR_BOUNDS},
                                           ItemRectCase{"select_bounds", true, "Data", LVIR_SELECTBOUNDS},
                                           ItemRectCase{"long_label_ends_at_the_column", true, kLongName, LVIR_LABEL},
                                           ItemRectCase{"long_bounds_end_at_the_column", true, kLongName, LVIR_BOUNDS},
                                           ItemRectCase{"no_icons_no_icon_room", false, "Data", LVIR_ICON},
                                           ItemRectCase{"no_icons_label_at_the_left", false, "Data", LVIR_LABEL}),
                         [](const auto& info) { return std::string(info.param.name); });

struct ViewChangeCase {
    const char* name;
    int width;  // set before the change; 0 leaves the default
    DWORD passing_style;  // the style the list passes through, then it keeps LVS_LIST | `final_style`
    DWORD final_style;
    bool scroll_bar_after;
};

class ListViewViewChangeTest : public ListViewTest, public ::testing::WithParamInterface<ViewChangeCase> {};

// Sends the list through a second style and back, or adds a style to it, and checks that the
// column width survives while scroll bar and rows are worked out anew. The width is compared with
// the one read before the change, so the same code serves the default and the set width.
TEST_P(ListViewViewChangeTest, AChangeOfStyleLaysTheListOutAgainWithTheSameColumnWidth) {
    const ViewChangeCase& c = GetParam();
    start_with();
    attach_folder_icons();
    if (c.width) SendMessageA(list, LVM_SETCOLUMNWIDTH, 0, MAKELPARAM(c.width, 0));
    fill(60);
    // Sixty items must overflow the window at the start, otherwise the state of the scroll bar
    // after the change would prove nothing.
    ASSERT_TRUE(GetWindowLongA(list, GWL_STYLE) & WS_HSCROLL);
    LRESULT width = SendMessageA(list, LVM_GETCOLUMNWIDTH, 0, 0);
    DWORD list_style = static_cast<DWORD>(GetWindowLongA(list, GWL_STYLE));
    // The view type is a number in the bits of LVS_TYPEMASK, not a set of separate flags. Without
    // clearing them first, LVS_LIST (3) combined with LVS_REPORT (1) would still be 3, and the
    // list would not leave list mode.
    SetWindowLongA(list, GWL_STYLE, static_cast<LONG>((list_style & ~LVS_TYPEMASK) | c.passing_style));
    // list_style was read while the scroll bar was showing, so it still contains WS_HSCROLL. In
    // the LVS_NOSCROLL case the control itself has to take that bit away again.
    SetWindowLongA(list, GWL_STYLE, static_cast<LONG>(list_style | c.final_style));
    harness.run_until_idle();
    EXPECT_EQ(SendMessageA(list, LVM_GETCOLUMNWIDTH, 0, 0), width);
    EXPECT_EQ((GetWindowLongA(list, GWL_STYLE) & WS_HSCROLL) != 0, c.scroll_bar_after);
    RECT c_rect;
    GetClientRect(list, &c_rect);
    // Item rows() is the first of the second column, so its distance from item 0 is one column
    // width. rows() is asked again here because the scroll bar's presence changes the height left
    // for rows.
    EXPECT_EQ(rect_of(rows()).left - rect_of(0).left, width) << "the columns are laid out for the client area";
    EXPECT_LE(rect_of(rows() - 1).bottom, c_rect.bottom);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ListViewViewChangeTest,
    ::testing::Values(ViewChangeCase{"report_and_back", 0, LVS_REPORT, 0, true},
                      ViewChangeCase{"report_and_back_set_width", 120, LVS_REPORT, 0, true},
                      ViewChangeCase{"no_scroll_later", 0, LVS_LIST, LVS_NOSCROLL, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ListViewTest, APageHoldsAsManyItemsHoweverManyThereAre) {
    start_with();
    attach_folder_icons();
    // Read while the list is empty; each count in the loop must equal it, so neither the number of
    // items nor the long label at index 1 may influence the size of a page.
    LRESULT empty = SendMessageA(list, LVM_GETCOUNTPERPAGE, 0, 0);
    EXPECT_GT(empty, 0);
    for (int i = 0; i < static_cast<int>(empty); ++i) {
        insert(i, i == 1 ? kLongName : "Folder " + std::to_string(i));
        EXPECT_EQ(SendMessageA(list, LVM_GETCOUNTPERPAGE, 0, 0), empty) << i + 1 << " items";
    }
    // The loop stopped at exactly one page, the largest number of items that must still do without
    // a scroll bar.
    EXPECT_FALSE(GetWindowLongA(list, GWL_STYLE) & WS_HSCROLL) << "a page of items needs no scroll bar";
}

TEST_F(ListViewTest, AHorizontalScrollBarAppearsOnlyWhenTheColumnsDoNotFit) {
    start_with();
    fill(3);
    EXPECT_FALSE(GetWindowLongA(list, GWL_STYLE) & WS_HSCROLL);
    fill(60);
    EXPECT_TRUE(GetWindowLongA(list, GWL_STYLE) & WS_HSCROLL);
    RECT c;
    GetClientRect(list, &c);
    // The scroll bar takes height from the client area, so the bottom row is compared with the
    // client rectangle read after the bar appeared.
    EXPECT_LE(rect_of(rows() - 1).bottom, c.bottom) << "the rows fit above the scroll bar";
    SendMessageA(list, LVM_DELETEALLITEMS, 0, 0);
    // Removing the items must also take the scroll bar away; the style is read again once the
    // window has caught up.
    harness.run_until_idle();
    EXPECT_FALSE(GetWindowLongA(list, GWL_STYLE) & WS_HSCROLL);
    EXPECT_EQ(SendMessageA(list, LVM_GETITEMCOUNT, 0, 0), 0);
    EXPECT_EQ(selected(), -1);
}

TEST_F(ListViewTest, ScrollingMovesWholeColumns) {
    start_with();
    fill(60);
    int width = static_cast<int>(SendMessageA(list, LVM_GETCOLUMNWIDTH, 0, 0));
    RECT before = rect_of(0);
    SendMessageA(list, WM_HSCROLL, SB_LINERIGHT, 0);
    EXPECT_EQ(rect_of(0).left, before.left - width);
    // After one step to the right the first visible item is the top of the second column, whose
    // index equals the number of rows.
    EXPECT_EQ(SendMessageA(list, LVM_GETTOPINDEX, 0, 0), rows());
    SendMessageA(list, WM_HSCROLL, SB_LEFT, 0);
    EXPECT_EQ(rect_of(0).left, before.left);
}

TEST_F(ListViewTest, ClickSelectsAndEmptySpaceClears) {
    start_with();
    fill(5);
    click_item(2);
    EXPECT_EQ(selected(), 2);
    EXPECT_EQ(focused_item(), 2);
    EXPECT_EQ(GetFocus(), list);
    click_item(4);
    EXPECT_EQ(selected(), 4);
    // The search starts after item 4, the last one, and so must come back empty.
    EXPECT_EQ(SendMessageA(list, LVM_GETNEXTITEM, 4, LVNI_SELECTED), -1) << "one selection only";
    RECT c;
    GetClientRect(list, &c);
    // A point 5 pixels inside the lower right corner, which five short names do not reach.
    harness.click_client(list, c.right - 5, c.bottom - 5);
    EXPECT_EQ(selected(), -1);
    EXPECT_EQ(focused_item(), 4) << "the focus stays where it was";
    RECT label = rect_of(0, LVIR_LABEL);
    // Three pixels to the right of the label, still in the item's row and cell. The whole cell is
    // therefore not clickable, just the icon and the label.
    harness.click_client(list, label.right + 3, (label.top + label.bottom) / 2);
    EXPECT_EQ(selected(), -1) << "beside a short label is empty space";
    // Clicks on empty space are reported as well: two on items and two beside them make four.
    EXPECT_EQ(notify_codes(), (std::vector<std::string>{"CLICK", "CLICK", "CLICK", "CLICK"}));
}

// Here the selection is moved by state messages instead of the mouse. Selecting item 3 must take
// both the selection and the focus from item 1, so both of its bits are read back as 0.
TEST_F(ListViewTest, SettingTheStateKeepsASingleSelection) {
    start_with();
    fill(5);
    select(1);
    select(3);
    EXPECT_EQ(selected(), 3);
    EXPECT_EQ(SendMessageA(list, LVM_GETSELECTEDCOUNT, 0, 0), 1);
    EXPECT_EQ(SendMessageA(list, LVM_GETITEMSTATE, 1, LVIS_SELECTED | LVIS_FOCUSED), 0);
    EXPECT_EQ(SendMessageA(list, LVM_GETITEMSTATE, 3, LVIS_SELECTED | LVIS_FOCUSED), LVIS_SELECTED | LVIS_FOCUSED);
}

TEST_F(ListViewTest, StateChangesAreReportedItemByItem) {
    start_with();
    fill(4);
    select(1);
    std::vector<std::string> changes;
    program().on_notify = [&](const NMHDR& header) {
        // The cast below is valid for this code, because its header is the first member of an
        // NMLISTVIEW. Other notifications may carry a different structure.
        if (header.code != LVN_ITEMCHANGED) return;
        const auto& nm = reinterpret_cast<const NMLISTVIEW&>(header);
        // Written as "item:old>new" with the state bits as numbers: LVIS_FOCUSED is 1 and
        // LVIS_SELECTED is 2, so 3 means both. A trailing "?" marks a notification whose uChanged
        // is not exactly LVIF_STATE and makes the comparison fail.
        changes.push_back(std::to_string(nm.iItem) + ":" + std::to_string(nm.uOldState) + ">" +
                          std::to_string(nm.uNewState) + (nm.uChanged == LVIF_STATE ? "" : "?"));
    };
    click_item(3);
    // The handler writes into the local vector `changes`, so it is taken off before the function
    // ends and the list is torn down.
    program().on_notify = nullptr;
    // Item 1 loses the selection, then the focus; item 3 gains both at once.
    EXPECT_EQ(changes, (std::vector<std::string>{"1:3>1", "1:1>0", "3:0>3"}));
}

// Positions that depend on the number of rows are written as negative codes, since the parameters
// are built before a window exists that could be asked.
struct KeyCase {
    const char* name;
    int start;   // -1: rows - 1 (the bottom of the first column); -2: the last item
    UINT vk;
    int expected;  // same codes as start, and -3: rows (the top of the second column)
};

class ListViewKeyTest : public ListViewTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(ListViewKeyTest, ArrowsMoveAlongAndAcrossColumns) {
    start_with();
    fill(20);
    int r = rows();
    // With 8 rows, for example, -1 becomes 7, -3 becomes 8 and -2 becomes 19, the last of the
    // twenty items. Codes from 0 upwards are plain indices. A column must hold fewer than twenty
    // items for -3 to name a real one.
    auto resolve = [&](int code) { return code == -1 ? r - 1 : code == -2 ? 19 : code == -3 ? r : code; };
    select(resolve(GetParam().start));
    SetFocus(list);
    harness.run_until_idle();
    harness.press(GetParam().vk);
    // Selection and focus must move together. At an edge both stay put: up from 0, left from the
    // first column and down from the last item.
    EXPECT_EQ(selected(), resolve(GetParam().expected));
    EXPECT_EQ(focused_item(), resolve(GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(Keys, ListViewKeyTest,
                         ::testing::Values(KeyCase{"down", 0, VK_DOWN, 1}, KeyCase{"up", 1, VK_UP, 0},
                                           KeyCase{"up_at_the_top", 0, VK_UP, 0},
                                           KeyCase{"down_wraps_to_the_next_column", -1, VK_DOWN, -3},
                                           KeyCase{"right", 0, VK_RIGHT, -3}, KeyCase{"left", -3, VK_LEFT, 0},
                                           KeyCase{"left_in_the_first_column", 1, VK_LEFT, 1},
                                           KeyCase{"home", 5, VK_HOME, 0}, KeyCase{"end", 0, VK_END, -2},
                                           KeyCase{"down_at_the_end", -2, VK_DOWN, -2}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ListViewTest, KeysScrollTheChosenItemIntoView) {
    start_with();
    fill(60);
    SetFocus(list);
    harness.press(VK_END);
    // Item rectangles are in client coordinates and move with scrolling, so this is read after the
    // key. A left edge of at least 0 and a right edge within the client area mean that the item is
    // in full view.
    RECT c, last = rect_of(59);
    GetClientRect(list, &c);
    EXPECT_GE(last.left, 0);
    EXPECT_LE(last.right, c.right);
    // Item 0 has been pushed out to the left, which proves that the list scrolled and did not
    // simply have room for everything.
    EXPECT_LT(rect_of(0).left, 0);
}

struct DoubleClickCase {
    const char* name;
    bool on_item;
    int expected_selection;
};

class ListViewDoubleClickTest : public ListViewTest, public ::testing::WithParamInterface<DoubleClickCase> {};

TEST_P(ListViewDoubleClickTest, ADoubleClickTellsTheParentWithAHeaderFromTheList) {
    start_with();
    fill(3);
    // Starts from item 1, so both expected results, item 2 and no selection, differ from the
    // starting state.
    select(1);
    RECT c;
    GetClientRect(list, &c);
    RECT label = rect_of(2, LVIR_LABEL);
    POINT at = GetParam().on_item ? POINT{(label.left + label.right) / 2, (label.top + label.bottom) / 2}
                                  : POINT{c.right - 5, c.bottom - 5};
    // Drops whatever the preparation reported, so that the codes compared below stem from the
    // double click.
    program().notifies.clear();
    harness.double_click_client(list, at.x, at.y);
    // Asserted rather than expected, because back() below must not be called on an empty vector.
    ASSERT_EQ(notify_codes(), (std::vector<std::string>{"CLICK", "DBLCLK"}));
    const Notification& n = program().notifies.back();
    EXPECT_EQ(n.from, list);
    EXPECT_EQ(n.id, static_cast<UINT_PTR>(kListViewId));
    EXPECT_EQ(n.selected_then, GetParam().expected_selection);
}

INSTANTIATE_TEST_SUITE_P(Where, ListViewDoubleClickTest,
                         ::testing::Values(DoubleClickCase{"on_an_item", true, 2},
                                           DoubleClickCase{"on_empty_space", false, -1}),
                         [](const auto& info) { return std::string(info.param.name); });

// The handler deletes the item under the pointer while the control is still busy with the double
// click. After the notification returns, index 2 no longer exists, so the control must not go on
// using it or select anything in the new content.
TEST_F(ListViewTest, TheParentMayRefillTheListInsideTheDoubleClick) {
    start_with();
    fill(3);
    program().on_notify = [&](const NMHDR& header) {
        if (header.code != NM_DBLCLK) return;
        SendMessageA(list, LVM_DELETEALLITEMS, 0, 0);
        // Zero-initialised, so iItem is 0 and the new item becomes the first in the emptied list.
        LVITEMA item{};
        item.mask = LVIF_TEXT;
        // pszText is not const in LVITEMA, as the same structure also receives text; for an
        // insertion the control just reads it.
        item.pszText = const_cast<LPSTR>("Sub");
        SendMessageA(list, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item));
    };
    RECT label = rect_of(2, LVIR_LABEL);
    harness.double_click_client(list, (label.left + label.right) / 2, (label.top + label.bottom) / 2);
    program().on_notify = nullptr;
    EXPECT_EQ(SendMessageA(list, LVM_GETITEMCOUNT, 0, 0), 1);
    EXPECT_EQ(text_of(0), "Sub");
    EXPECT_EQ(selected(), -1) << "a refilled list has nothing selected";
}

struct OwnershipCase {
    const char* name;
    DWORD extra_style;
    bool destroyed_with_the_control;
};

class ListViewOwnershipTest : public ListViewTest, public ::testing::WithParamInterface<OwnershipCase> {};

// Ownership is tested through the result of ImageList_Destroy: success means that the handle was
// still valid, failure that someone had already destroyed it.
TEST_P(ListViewOwnershipTest, TheControlOwnsItsImageListsUnlessShared) {
    start_with(kProgramStyle | GetParam().extra_style);
    HIMAGELIST first = ImageList_Create(16, 16, ILC_MASK, 3, 0);
    HIMAGELIST second = ImageList_Create(16, 16, ILC_MASK, 3, 0);
    // Nothing was set before, so the previous list returned is null. The second call returns
    // `first`, which thereby leaves the control.
    EXPECT_EQ(SendMessageA(list, LVM_SETIMAGELIST, LVSIL_SMALL, reinterpret_cast<LPARAM>(first)), 0);
    EXPECT_EQ(SendMessageA(list, LVM_SETIMAGELIST, LVSIL_SMALL, reinterpret_cast<LPARAM>(second)),
              reinterpret_cast<LRESULT>(first));
    EXPECT_EQ(SendMessageA(list, LVM_GETIMAGELIST, LVSIL_SMALL, 0), reinterpret_cast<LRESULT>(second));
    DestroyWindow(list);
    harness.run_until_idle();
    // Must succeed with either style: the control may not destroy the replaced list, neither at
    // the exchange nor when its window goes.
    EXPECT_TRUE(ImageList_Destroy(first)) << "a list handed back belongs to the caller again";
    // In the shared case this call succeeds and at the same time frees the list that the control
    // left alone.
    EXPECT_EQ(ImageList_Destroy(second) == FALSE, GetParam().destroyed_with_the_control);
}

INSTANTIATE_TEST_SUITE_P(Styles, ListViewOwnershipTest,
                         ::testing::Values(OwnershipCase{"owned", 0, true},
                                           OwnershipCase{"shared", LVS_SHAREIMAGELISTS, false}),
                         [](const auto& info) { return std::string(info.param.name); });

struct SelectionLookCase {
    const char* name;
    DWORD extra_style;
    bool focused;
    // A system colour index such as COLOR_HIGHLIGHT; screen_colour() turns it into the value
    // compared with a pixel.
    int expected_colour;
    bool icon_blended;  // half the icon's colour, half the highlight
};

class ListViewSelectionLookTest : public ListViewTest, public ::testing::WithParamInterface<SelectionLookCase> {};

TEST_P(ListViewSelectionLookTest, TheSelectionShowsAsWindowsShowsIt) {
    start_with(kProgramStyle | GetParam().extra_style);
    attach_folder_icons();
    fill(4);  // items 0 and 3 show the same icon
    click_item(3);
    if (!GetParam().focused) {
        // The selection stays on item 3 while another window gets the focus, so the two unfocused
        // cases differ just in LVS_SHOWSELALWAYS.
        SetFocus(program().other);
        harness.run_until_idle();
    }
    // Reads the screen at `dx` from the icon's left edge and `dy` from the row's vertical middle.
    // Item rectangles are client coordinates, so the point is converted before the pixel is
    // fetched.
    auto at = [&](int index, int dx, int dy) {
        RECT r = rect_of(index, LVIR_ICON);
        POINT p{r.left + dx, (r.top + r.bottom) / 2 + dy};
        ClientToScreen(list, &p);
        return harness.pixel(p.x, p.y);
    };
    RECT label = rect_of(3, LVIR_LABEL);
    // Two pixels in from the upper right corner lies in the label's margin, where the background
    // shows and no letter does.
    POINT p{label.right - 2, label.top + 2};
    ClientToScreen(list, &p);
    EXPECT_EQ(harness.pixel(p.x, p.y), screen_colour(GetParam().expected_colour));

    // The icon is 16 wide, so 8 is its middle. Item 0 is not selected and supplies the icon's own
    // colour, against which the same spot on item 3 is compared.
    uint32_t plain = at(0, 8, 0), shown = at(3, 8, 0), highlight = screen_colour(COLOR_HIGHLIGHT);
    ASSERT_NE(plain, screen_colour(COLOR_WINDOW)) << "the icon's middle is opaque";
    for (int shift : {0, 8, 16}) {
        int icon = (plain >> shift) & 0xFF, blended = (highlight >> shift) & 0xFF;
        // The average is taken for each colour channel on its own: 255 and 0 give 127. The
        // tolerance of 1 also accepts 128, so the direction of rounding does not matter.
        int expected = GetParam().icon_blended ? (icon + blended) / 2 : icon;
        EXPECT_NEAR(int((shown >> shift) & 0xFF), expected, 1) << "channel at bit " << shift;
    }
    // Eight above the middle and at the left edge is the icon's upper left corner, which the mask
    // leaves transparent even on a selected item.
    EXPECT_EQ(at(3, 0, -8), screen_colour(COLOR_WINDOW)) << "the mask keeps the background, unblended";
}

INSTANTIATE_TEST_SUITE_P(Cases, ListViewSelectionLookTest,
                         ::testing::Values(SelectionLookCase{"focused", 0, true, COLOR_HIGHLIGHT, true},
                                           SelectionLookCase{"unfocused_hidden", 0, false, COLOR_WINDOW, false},
                                           SelectionLookCase{"unfocused_shown", LVS_SHOWSELALWAYS, false, COLOR_3DFACE,
                                                             false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ListViewTest, LooksLikeAClassicFolderList) {
    start_with();
    attach_folder_icons();
    insert(0, "........", 1);
    const char* names[] = {"Program Files", "WINDOWS", "My Documents", "Data", "Games", "Temp", "Utilities",
                           "Projects", "Music", "Pictures", "Backup"};
    // The names land at 1 to 11, after the dots at 0. Item 3, clicked below, is therefore "My
    // Documents".
    for (int i = 0; i < 11; ++i) insert(i + 1, names[i], 0);
    insert(12, "Quenvale", 2);
    click_item(3);
    EXPECT_TRUE(picture_test::looks_as_before(harness, "listview_folders"));
    RECT icon = rect_of(1, LVIR_ICON);
    // The corner of item 1 is used because it is not selected; 8 up from the middle is the top row
    // of a 16-pixel icon.
    int transparent_corner_x = icon.left, transparent_corner_y = (icon.top + icon.bottom) / 2 - 8;
    POINT p{transparent_corner_x, transparent_corner_y};
    ClientToScreen(list, &p);
    EXPECT_EQ(harness.pixel(p.x, p.y), screen_colour(COLOR_WINDOW)) << "the icon's mask lets the background show";
}

struct ChangeCase {
    const char* name;
    UINT mask;  // LVM_SETITEM of item 1; 0: a click on item 2
    const char* text;
    LPARAM param;
    bool refused;  // the parent answers TRUE to LVN_ITEMCHANGING
    std::vector<std::string> log;
    const char* outcome;  // item 1's text and lParam, and the selection
};

class ListViewChangeTest : public ListViewTest, public ::testing::WithParamInterface<ChangeCase> {};

// Runs one change, by LVM_SETITEM or by a click, and compares the notifications, the resulting
// state and the message's answer. A refusal leaves the "changing" entry without its "changed"
// partner. Setting the text an item already has succeeds without any notification.
TEST_P(ListViewChangeTest, TheParentIsAskedBeforeAChangeAndToldAfterIt) {
    const ChangeCase& c = GetParam();
    start_with();
    fill(3);
    SetFocus(list);  // which focuses the first item
    harness.run_until_idle();
    // Recording begins after the focus has arrived, so that focus change is not in the log. It
    // explains why a click on item 2 starts with entries for item 0, which loses the focus.
    std::vector<std::string>& log = record_item_notifications();
    program().answer_notify = [&](const NMHDR& header) { return header.code == LVN_ITEMCHANGING && c.refused; };
    // A click has no message result to check, so `result` starts with the expected value and the
    // last comparison matters for LVM_SETITEM alone.
    BOOL result = !c.refused;
    if (c.mask) {
        LVITEMA item{};
        // Only the members named in the mask count, which is why the lParam case can leave the
        // text null.
        item.mask = c.mask;
        item.iItem = 1;
        item.pszText = const_cast<LPSTR>(c.text);
        item.lParam = c.param;
        result = static_cast<BOOL>(SendMessageA(list, LVM_SETITEMA, 0, reinterpret_cast<LPARAM>(&item)));
    } else {
        // When refused, the parent is still asked for both items, 0 and then 2, and neither
        // changes: the selection stays at -1.
        click_item(2);
    }
    EXPECT_EQ(log, c.log);
    // Joins text, lParam and selection into one string. "New 65536 -1" means a new text, the
    // untouched lParam 1 << 16 and nothing selected.
    EXPECT_EQ(text_of(1) + " " + std::to_string(param_of(1)) + " " + std::to_string(selected()), c.outcome);
    EXPECT_EQ(result, c.refused ? FALSE : TRUE);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, ListViewChangeTest,
    ::testing::Values(
        ChangeCase{"text", LVIF_TEXT, "New", 0, false, {"changing 1 T", "changed 1 T"}, "New 65536 -1"},
        ChangeCase{"text_refused", LVIF_TEXT, "New", 0, true, {"changing 1 T"}, "Folder 1 65536 -1"},
        ChangeCase{"same_text", LVIF_TEXT, "Folder 1", 0, false, {}, "Folder 1 65536 -1"},
        ChangeCase{"param", LVIF_PARAM, nullptr, 7, false, {"changing 1 P", "changed 1 P"}, "Folder 1 7 -1"},
        ChangeCase{"text_and_param", LVIF_TEXT | LVIF_PARAM, "New", 7, false, {"changing 1 TP", "changed 1 TP"},
                   "New 7 -1"},
        ChangeCase{"click", 0, nullptr, 0, false, {"changing 0 S", "changed 0 S", "changing 2 S", "changed 2 S"},
                   "Folder 1 65536 2"},
        ChangeCase{"click_refused", 0, nullptr, 0, true, {"changing 0 S", "changing 2 S"}, "Folder 1 65536 -1"}),
    [](const auto& info) { return std::string(info.param.name); });

struct DeletionCase {
    const char* name;
    int action;  // 0: LVM_DELETEITEM 1, 1: LVM_DELETEALLITEMS, 2: DestroyWindow
    bool decline_each;  // the parent answers TRUE to LVN_DELETEALLITEMS
    std::vector<std::string> log;
};

class ListViewDeletionTest : public ListViewTest, public ::testing::WithParamInterface<DeletionCase> {};

// The log gives the order: for the whole list first one "deleteall" with index -1, then each item
// from 0 upwards. Destroying the window must produce the same sequence as LVM_DELETEALLITEMS, so a
// parent can free its per-item data in one place.
TEST_P(ListViewDeletionTest, TheParentHearsOfEachItemBeforeItGoes) {
    const DeletionCase& c = GetParam();
    start_with();
    fill(3);
    std::vector<std::string>& log = record_item_notifications();
    std::vector<LPARAM> params;
    program().answer_notify = [&](const NMHDR& header) -> LRESULT {
        // The lParam is taken from the notification itself, which is where a parent finds its own
        // data for the item that is going.
        if (header.code == LVN_DELETEITEM) params.push_back(reinterpret_cast<const NMLISTVIEW&>(header).lParam);
        // A TRUE answer declines the notifications for the single items, not the deletion, which
        // still reports success.
        return header.code == LVN_DELETEALLITEMS && c.decline_each;
    };
    if (c.action == 0) {
        EXPECT_TRUE(SendMessageA(list, LVM_DELETEITEM, 1, 0));
    } else if (c.action == 1) {
        EXPECT_TRUE(SendMessageA(list, LVM_DELETEALLITEMS, 0, 0));
    } else {
        DestroyWindow(list);
    }
    EXPECT_EQ(log, c.log);
    // For a single deletion the one value is 1 << 16 = 65536; otherwise the values are 0, 65536
    // and 131072 in item order. When the parent declined, `params` is empty and the loop does not
    // run.
    for (size_t i = 0; i < params.size(); ++i)
        EXPECT_EQ(params[i], (c.action == 0 ? 1 : static_cast<LPARAM>(i)) << 16) << "each names its item's lParam";
}

INSTANTIATE_TEST_SUITE_P(
    Deletions, ListViewDeletionTest,
    ::testing::Values(DeletionCase{"one", 0, false, {"delete 1"}},
                      DeletionCase{"all", 1, false, {"deleteall -1", "delete 0", "delete 1", "delete 2"}},
                      DeletionCase{"all_declined", 1, true, {"deleteall -1"}},
                      DeletionCase{"destroyed", 2, false, {"deleteall -1", "delete 0", "delete 1", "delete 2"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ListViewTest, AnInsertedItemKeepsItsStateAndTakesTheFocusFromTheOthers) {
    start_with();
    fill(2);
    // Gives item 0 both the selection and the focus, so that the insertion has something to take
    // away.
    select(0);
    std::vector<std::string>& log = record_item_notifications();
    LVITEMA item{};
    item.mask = LVIF_TEXT | LVIF_STATE;
    item.iItem = 1;
    item.pszText = const_cast<LPSTR>("New");
    item.state = LVIS_SELECTED | LVIS_FOCUSED | LVIS_CUT;
    // LVIS_DROPHILITED is in the mask but not in the state, so it must read back as 0, while the
    // three bits in both are kept.
    item.stateMask = LVIS_SELECTED | LVIS_FOCUSED | LVIS_CUT | LVIS_DROPHILITED;
    ASSERT_EQ(SendMessageA(list, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item)), 1);
    EXPECT_EQ(state_of(1), static_cast<UINT>(LVIS_SELECTED | LVIS_FOCUSED | LVIS_CUT));
    EXPECT_EQ(state_of(0), 0u) << "the single selection and the focus moved to the new item";
    // Item 0 loses the selection and the focus in two separate changes, both before the insertion
    // is reported. The new item's own state arrives with it and causes no change notification.
    EXPECT_EQ(log, (std::vector<std::string>{"changing 0 S", "changed 0 S", "changing 0 S", "changed 0 S", "insert 1"}));
}

struct SingleSelectionCase {
    const char* name;
    bool single;  // LVS_SINGLESEL, set after creation
    int selected_after_two;
    BOOL select_all;
    int selected_after_all;
};

class ListViewSingleSelectionTest : public ListViewTest, public ::testing::WithParamInterface<SingleSelectionCase> {};

TEST_P(ListViewSingleSelectionTest, TheStyleCountsFromWhenItIsSet) {
    const SingleSelectionCase& c = GetParam();
    // Created without LVS_SINGLESEL, so the control has to look at the style when a selection is
    // made and cannot rely on what it saw at creation.
    start_with(LVS_LIST | WS_BORDER);
    fill(4);
    if (c.single) SetWindowLongA(list, GWL_STYLE, GetWindowLongA(list, GWL_STYLE) | LVS_SINGLESEL);
    // With multiple selection both items stay selected; with LVS_SINGLESEL the second call takes
    // the selection from item 1.
    select(1);
    select(3);
    EXPECT_EQ(SendMessageA(list, LVM_GETSELECTEDCOUNT, 0, 0), c.selected_after_two);
    LVITEMA all{};
    all.state = all.stateMask = LVIS_SELECTED;
    // Index -1 addresses all items at once. A single-selection list must refuse to select them all
    // and keep the one item it had.
    EXPECT_EQ(SendMessageA(list, LVM_SETITEMSTATE, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&all)), c.select_all);
    EXPECT_EQ(SendMessageA(list, LVM_GETSELECTEDCOUNT, 0, 0), c.selected_after_all);
}

INSTANTIATE_TEST_SUITE_P(Styles, ListViewSingleSelectionTest,
                         ::testing::Values(SingleSelectionCase{"multiple", false, 2, TRUE, 4},
                                           SingleSelectionCase{"single", true, 1, FALSE, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

struct FocusDeletionCase {
    const char* name;
    int items;
    int focused;
    int deleted;
    int focused_after;
};

class ListViewFocusDeletionTest : public ListViewTest, public ::testing::WithParamInterface<FocusDeletionCase> {};

// Deletion shifts the indices behind it. Removing item 0 turns a focus on 2 into 1, still the same
// item. Removing the focused item 1 hands the focus to its successor, which now has index 1; with
// no successor it goes to the one before, from 3 to 2.
TEST_P(ListViewFocusDeletionTest, DeletingAnItemKeepsTheFocusInTheList) {
    const FocusDeletionCase& c = GetParam();
    start_with();
    fill(c.items);
    select(c.focused);
    SendMessageA(list, LVM_DELETEITEM, static_cast<WPARAM>(c.deleted), 0);
    EXPECT_EQ(focused_item(), c.focused_after);
    // The focused index and the item's own state bit are checked against each other, except when
    // the list has become empty and there is no item to ask.
    if (c.focused_after >= 0) {
        EXPECT_EQ(state_of(c.focused_after) & LVIS_FOCUSED, static_cast<UINT>(LVIS_FOCUSED));
    }
    // select() gave one item both selection and focus. If that item survives, both still share an
    // index; if it was deleted, its neighbour inherits the focus but not the selection.
    EXPECT_EQ(selected(), c.focused == c.deleted ? -1 : c.focused_after) << "the selection does not move";
}

INSTANTIATE_TEST_SUITE_P(Cases, ListViewFocusDeletionTest,
                         ::testing::Values(FocusDeletionCase{"focused_to_the_next", 4, 1, 1, 1},
                                           FocusDeletionCase{"focused_last_to_the_one_before", 4, 3, 3, 2},
                                           FocusDeletionCase{"one_before_the_focus", 4, 2, 0, 1},
                                           FocusDeletionCase{"one_after_the_focus", 4, 1, 3, 1},
                                           FocusDeletionCase{"the_only_item", 1, 0, 0, -1}),
                         [](const auto& info) { return std::string(info.param.name); });

enum class Spot { icon, label, beside_label, below_last, above, below, left, right };

struct HitCase {
    const char* name;
    Spot spot;
    UINT flags;
    int item;  // -1: none, else item 2 (the last of three)
};

class ListViewHitTest : public ListViewTest, public ::testing::WithParamInterface<HitCase> {
protected:
    // Works from the rectangles of item 2, so the list must exist and hold three items before the
    // call. The last four spots lie 3 pixels outside the client area, each beyond a different
    // edge.
    POINT point_at(Spot spot) {
        RECT c, icon = rect_of(2, LVIR_ICON), label = rect_of(2, LVIR_LABEL);
        GetClientRect(list, &c);
        int y = (label.top + label.bottom) / 2;
        switch (spot) {
        case Spot::icon: return POINT{(icon.left + icon.right) / 2, y};
        case Spot::label: return POINT{(label.left + label.right) / 2, y};
        case Spot::beside_label: return POINT{label.right + 3, y};
        case Spot::below_last: return POINT{(label.left + label.right) / 2, label.bottom + 3};
        case Spot::above: return POINT{5, -3};
        case Spot::below: return POINT{5, c.bottom + 3};
        case Spot::left: return POINT{-3, y};
        default: return POINT{c.right + 3, y};
        }
    }
};

TEST_P(ListViewHitTest, TheIconAndTheLabelAreTheItemAndBesideThemIsNowhere) {
    const HitCase& c = GetParam();
    start_with();
    attach_folder_icons();
    fill(3);
    // Starts with 99 as the item, which is no valid result here, so the checks show that the
    // control wrote the member even when it found nothing.
    LVHITTESTINFO info{point_at(c.spot), 0, 99};
    EXPECT_EQ(SendMessageA(list, LVM_HITTEST, 0, reinterpret_cast<LPARAM>(&info)), c.item);
    EXPECT_EQ(info.iItem, c.item);
    EXPECT_EQ(info.flags, c.flags);
}

INSTANTIATE_TEST_SUITE_P(Spots, ListViewHitTest,
                         ::testing::Values(HitCase{"icon", Spot::icon, LVHT_ONITEMICON, 2},
                                           HitCase{"label", Spot::label, LVHT_ONITEMLABEL, 2},
                                           HitCase{"beside_the_label", Spot::beside_label, LVHT_NOWHERE, -1},
                                           HitCase{"below_the_last_item", Spot::below_last, LVHT_NOWHERE, -1},
                                           HitCase{"above", Spot::above, LVHT_ABOVE, -1},
                                           HitCase{"below", Spot::below, LVHT_BELOW, -1},
                                           HitCase{"to_the_left", Spot::left, LVHT_TOLEFT, -1},
                                           HitCase{"to_the_right", Spot::right, LVHT_TORIGHT, -1}),
                         [](const auto& info) { return std::string(info.param.name); });

// Derived from the hit test to share its points and case type. The suite has its own values,
// limited to spots inside the client area, where a click reaches the list.
class ListViewActivationTest : public ListViewHitTest {};

TEST_P(ListViewActivationTest, ClicksNameTheItemUnderThePointer) {
    const HitCase& c = GetParam();
    start_with();
    attach_folder_icons();
    fill(3);
    std::vector<std::string> seen;
    program().on_notify = [&](const NMHDR& header) {
        // These two codes come with an NMITEMACTIVATE; the cast below would misread others.
        if (header.code != NM_CLICK && header.code != NM_DBLCLK) return;
        const auto& nm = reinterpret_cast<const NMITEMACTIVATE&>(header);
        seen.push_back(std::string(header.code == NM_CLICK ? "click " : "dblclk ") + std::to_string(nm.iItem) + " " +
                       std::to_string(nm.ptAction.x) + "," + std::to_string(nm.ptAction.y) + " " +
                       std::to_string(nm.lParam));
    };
    POINT p = point_at(c.spot);
    harness.double_click_client(list, p.x, p.y);
    // Item 2 carries 2 << 16 = 131072, and a click beside the items reports 0. With the pointer at
    // 40,20 on the item the entries are "click 2 40,20 131072" and "dblclk 2 40,20 131072".
    std::string tail = " " + std::to_string(p.x) + "," + std::to_string(p.y) + " " + (c.item >= 0 ? "131072" : "0");
    EXPECT_EQ(seen, (std::vector<std::string>{"click " + std::to_string(c.item) + tail,
                                              "dblclk " + std::to_string(c.item) + tail}));
}

INSTANTIATE_TEST_SUITE_P(Spots, ListViewActivationTest,
                         ::testing::Values(HitCase{"icon", Spot::icon, 0, 2}, HitCase{"label", Spot::label, 0, 2},
                                           HitCase{"beside_the_label", Spot::beside_label, 0, -1},
                                           HitCase{"below_the_last_item", Spot::below_last, 0, -1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ListViewTest, AnUnknownRectangleKindFails) {
    start_with();
    fill(2);
    for (int kind : {LVIR_BOUNDS, LVIR_ICON, LVIR_LABEL, LVIR_SELECTBOUNDS}) {
        // LVM_GETITEMRECT takes the requested kind in the `left` member and overwrites it with the
        // result, so a fresh rectangle is needed for each request.
        RECT r{kind, 0, 0, 0};
        EXPECT_TRUE(SendMessageA(list, LVM_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&r))) << kind;
    }
    RECT bounds = rect_of(1), select_bounds = rect_of(1, LVIR_SELECTBOUNDS);
    EXPECT_TRUE(EqualRect(&bounds, &select_bounds)) << "in list mode the icon and label are both selectable";
    // The valid kinds are 0 to 3, so 7 names none of them.
    RECT bad{7, 0, 0, 0};
    EXPECT_FALSE(SendMessageA(list, LVM_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&bad)));
}

TEST_F(ListViewTest, TheProgramSetsTheWidthOfEveryColumnThroughColumnZero) {
    start_with();
    fill(30);
    // In list mode there is no column 1 to address. The width read next shows that the refused
    // call did not change the shared width by accident.
    EXPECT_FALSE(SendMessageA(list, LVM_SETCOLUMNWIDTH, 1, MAKELPARAM(120, 0)));
    EXPECT_NE(SendMessageA(list, LVM_GETCOLUMNWIDTH, 0, 0), 120);
    EXPECT_TRUE(SendMessageA(list, LVM_SETCOLUMNWIDTH, 0, MAKELPARAM(120, 0)));
    EXPECT_EQ(SendMessageA(list, LVM_GETCOLUMNWIDTH, 0, 0), 120);
    EXPECT_EQ(rect_of(rows()).left - rect_of(0).left, 120) << "the second column starts a width further on";
}

struct KeyFlagCase {
    const char* name;
    UINT held;  // 0: none
    UINT flags;
};

class ListViewKeyFlagTest : public ListViewTest, public ::testing::WithParamInterface<KeyFlagCase> {};

TEST_P(ListViewKeyFlagTest, AClickCarriesTheModifierKeysHeld) {
    start_with();
    fill(3);
    // Expected in none of the cases, so a click notification that never arrives fails even where
    // the right answer is 0.
    UINT flags = 99;
    program().on_notify = [&](const NMHDR& header) {
        if (header.code == NM_CLICK) flags = reinterpret_cast<const NMITEMACTIVATE&>(header).uKeyFlags;
    };
    // The key has to be down before the click for the notification to carry it, and it is released
    // afterwards so that it does not affect later input.
    if (GetParam().held) harness.hold(GetParam().held, true);
    click_item(1);
    if (GetParam().held) harness.hold(GetParam().held, false);
    EXPECT_EQ(flags, GetParam().flags);
}

INSTANTIATE_TEST_SUITE_P(Keys, ListViewKeyFlagTest,
                         ::testing::Values(KeyFlagCase{"none", 0, 0}, KeyFlagCase{"shift", VK_SHIFT, LVKF_SHIFT},
                                           KeyFlagCase{"control", VK_CONTROL, LVKF_CONTROL},
                                           KeyFlagCase{"alt", VK_MENU, LVKF_ALT}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
