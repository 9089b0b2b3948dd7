// The list view's four views side by side: what a page holds in each, where the icon views put
// their items and let the program move them, their origin and view rectangle, and the change of
// view while items are shown.
#include <gtest/gtest.h>

#include "listview_fixture.h"
#include "picture_check.h"

using namespace lists_test;

namespace {

// Starts a list view in a chosen style, fills it through window messages and compares what it
// reports with geometry worked out here. Each test calls start_with first, because the helpers
// send to the window it leaves in list, and image lists go in before the items. The helpers that
// move an item, switch the view or attach images run the program until idle, so later reads see a
// settled layout. Parameterised suites run one body over several views, splitting those that let
// items be moved from those that refuse.
class ListViewViewsTest : public ListViewTest {
protected:
    // A refused message gives -99, -99, while -1, -1 means the message succeeded but wrote
    // nothing, so the two failures can be told apart.
    POINT position_of(int index) {
        POINT p{-1, -1};
        if (!SendMessageA(list, LVM_GETITEMPOSITION, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&p))) return POINT{-99, -99};
        return p;
    }
    BOOL move(int index, int x, int y) {
        // MAKELPARAM packs x and y into 16 bits each, so larger coordinates would be cut off.
        BOOL moved = static_cast<BOOL>(SendMessageA(list, LVM_SETITEMPOSITION, static_cast<WPARAM>(index), MAKELPARAM(x, y)));
        harness.run_until_idle();
        return moved;
    }
    void switch_view(DWORD view) {
        DWORD style = static_cast<DWORD>(GetWindowLongA(list, GWL_STYLE));
        // The view is a number in the type bits, not a set of flags: LVS_ICON is 0, so the old
        // bits must be cleared before the new view is merged in. Other styles stay as they were.
        SetWindowLongA(list, GWL_STYLE, static_cast<LONG>((style & ~LVS_TYPEMASK) | view));
        harness.run_until_idle();
    }
    void attach_large_icons() {
        HIMAGELIST images = ImageList_Create(32, 32, ILC_MASK, 3, 0);
        // Index -1 appends, so icons 201, 202 and 203 become images 0, 1 and 2.
        for (int id : {201, 202, 203}) ImageList_ReplaceIcon(images, -1, LoadIconA(program().instance, MAKEINTRESOURCE(id)));
        SendMessageA(list, LVM_SETIMAGELIST, LVSIL_NORMAL, reinterpret_cast<LPARAM>(images));
        harness.run_until_idle();
    }
};

struct PageCase {
    const char* name;
    DWORD view;
    int items;
    bool all_items;  // the icon views: a page is every item
};

class ListViewPageTest : public ListViewViewsTest, public ::testing::WithParamInterface<PageCase> {};

TEST_P(ListViewPageTest, APageHoldsWhatTheViewShowsAtOnce) {
    start_with(GetParam().view | WS_BORDER);
    // Report rows need a column to be shown in, so it is inserted before the items.
    if (GetParam().view == LVS_REPORT) {
        LVCOLUMNA column{};
        column.mask = LVCF_WIDTH;
        column.cx = 100;
        SendMessageA(list, LVM_INSERTCOLUMNA, 0, reinterpret_cast<LPARAM>(&column));
    }
    fill(GetParam().items);
    int per_page = static_cast<int>(SendMessageA(list, LVM_GETCOUNTPERPAGE, 0, 0));
    // Icon views answer with the item count whatever the window shows, so two items give 2 even
    // where more would fit.
    if (GetParam().all_items) {
        EXPECT_EQ(per_page, GetParam().items);
        return;
    }
    // Counted independently: the items whose bounds lie wholly inside the client area.
    RECT c;
    GetClientRect(list, &c);
    int whole = 0;
    for (int i = 0; i < GetParam().items; ++i) {
        RECT r = rect_of(i);
        // An item ending exactly on the client's bottom edge counts as whole, since bottom is
        // exclusive: with a height of 100, a row from 84 to 100 counts and one from 100 to 116
        // does not.
        if (r.top >= 0 && r.bottom <= c.bottom) ++whole;
    }
    EXPECT_EQ(per_page, whole);
}

INSTANTIATE_TEST_SUITE_P(Views, ListViewPageTest,
                         ::testing::Values(PageCase{"report", LVS_REPORT, 40, false},
                                           PageCase{"icon", LVS_ICON, 40, true}, PageCase{"small_icon", LVS_SMALLICON, 40, true},
                                           PageCase{"icon_few", LVS_ICON, 2, true}),
                         [](const auto& info) { return std::string(info.param.name); });

struct IconViewCase {
    const char* name;
    DWORD view;
};

class IconViewTest : public ListViewViewsTest, public ::testing::WithParamInterface<IconViewCase> {};

TEST_P(IconViewTest, ItemsAreArrangedInRowsAndTheProgramMovesThem) {
    start_with(GetParam().view | WS_BORDER);
    attach_folder_icons();
    attach_large_icons();
    fill(4);
    POINT first = position_of(0), second = position_of(1);
    EXPECT_EQ(first.x, 0);
    EXPECT_EQ(first.y, 0);
    EXPECT_EQ(second.y, 0) << "the arrangement fills a row first";
    EXPECT_GT(second.x, 0);
    RECT c;
    GetClientRect(list, &c);
    // The first item sits at 0, so the second one's x is the step between items. With a width of
    // 250 and a step of 75 this gives 3, and item 3 would start the second row.
    int per_row = c.right / second.x;
    // Only four items exist, so the index per_row must stay below 4 for the next query to name a
    // real item.
    ASSERT_LT(per_row, 4);
    POINT next_row = position_of(per_row);
    EXPECT_EQ(next_row.x, 0);
    EXPECT_GT(next_row.y, 0);

    ASSERT_TRUE(move(3, 150, 90));
    POINT moved = position_of(3);
    EXPECT_EQ(moved.x, 150);
    EXPECT_EQ(moved.y, 90);
    RECT bounds = rect_of(3);
    // Only lower limits are checked, because the item's rectangle may begin a little right of and
    // below its position.
    EXPECT_GE(bounds.left, 150);
    EXPECT_GE(bounds.top, 90);
    LVHITTESTINFO hit{};
    RECT icon = rect_of(3, LVIR_ICON);
    // The centre of the icon is tested so that the answer must be the icon flag and not the
    // label's.
    hit.pt = POINT{(icon.left + icon.right) / 2, (icon.top + icon.bottom) / 2};
    EXPECT_EQ(SendMessageA(list, LVM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)), 3);
    EXPECT_EQ(hit.flags, static_cast<UINT>(LVHT_ONITEMICON));

    // Starting from -1 shows that the zeros below were written by the control.
    POINT origin{-1, -1};
    EXPECT_TRUE(SendMessageA(list, LVM_GETORIGIN, 0, reinterpret_cast<LPARAM>(&origin)));
    EXPECT_EQ(origin.x, 0);
    EXPECT_EQ(origin.y, 0);
    RECT view{};
    ASSERT_TRUE(SendMessageA(list, LVM_GETVIEWRECT, 0, reinterpret_cast<LPARAM>(&view)));
    for (int i = 0; i < 4; ++i) {
        RECT r = rect_of(i), inside;
        // The intersection equals the item's rectangle only when no part of it sticks out. Item 3
        // is included after its move, so the view rectangle has to cover its new place as well.
        IntersectRect(&inside, &r, &view);
        EXPECT_TRUE(EqualRect(&inside, &r)) << "item " << i << " lies inside the view rectangle";
    }
}

INSTANTIATE_TEST_SUITE_P(Views, IconViewTest,
                         ::testing::Values(IconViewCase{"icon", LVS_ICON}, IconViewCase{"small_icon", LVS_SMALLICON}),
                         [](const auto& info) { return std::string(info.param.name); });

class LaidOutViewTest : public ListViewViewsTest, public ::testing::WithParamInterface<IconViewCase> {};

TEST_P(LaidOutViewTest, TheViewLaysOutItsItemsItselfAndHasNoOrigin) {
    start_with(GetParam().view | WS_BORDER);
    LVCOLUMNA column{};
    column.mask = LVCF_WIDTH;
    column.cx = 100;
    SendMessageA(list, LVM_INSERTCOLUMNA, 0, reinterpret_cast<LPARAM>(&column));
    fill(3);
    // The move is refused, and the position read next must still agree with the item's bounds.
    EXPECT_FALSE(move(1, 150, 90));
    POINT p = position_of(1);
    RECT r = rect_of(1, LVIR_BOUNDS);
    EXPECT_EQ(p.x, r.left) << "the position is where the layout put the item";
    EXPECT_EQ(p.y, r.top);
    POINT origin{-1, -1};
    EXPECT_FALSE(SendMessageA(list, LVM_GETORIGIN, 0, reinterpret_cast<LPARAM>(&origin)));
    RECT view_rect;
    EXPECT_FALSE(SendMessageA(list, LVM_GETVIEWRECT, 0, reinterpret_cast<LPARAM>(&view_rect)));
}

INSTANTIATE_TEST_SUITE_P(Views, LaidOutViewTest,
                         ::testing::Values(IconViewCase{"list", LVS_LIST}, IconViewCase{"report", LVS_REPORT}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ListViewViewsTest, AChangeOfViewKeepsTheItemsAndTheSelection) {
    start_with();
    attach_folder_icons();
    attach_large_icons();
    fill(6);
    select(4);
    // Each round starts from the view the previous one left, so a loss in one change would also
    // show in the rounds after it. The selection is made once, before the loop.
    for (DWORD view : {LVS_ICON, LVS_SMALLICON, LVS_REPORT, LVS_LIST}) {
        switch_view(view);
        EXPECT_EQ(SendMessageA(list, LVM_GETITEMCOUNT, 0, 0), 6) << "view " << view;
        EXPECT_EQ(selected(), 4) << "view " << view;
        EXPECT_EQ(text_of(4), "Folder 4") << "view " << view;
    }
}

TEST_F(ListViewViewsTest, IconViewLooksLikeAClassicFolderWindow) {
    start_with(LVS_ICON | LVS_SINGLESEL | WS_BORDER);
    attach_large_icons();
    const char* names[] = {"Program Files", "WINDOWS", "Data", "Games", "Quenvale"};
    for (int i = 0; i < 5; ++i) insert(i, names[i], i == 4 ? 2 : 0);
    // The click comes before the comparison, so the picture includes the state it leaves on the
    // third item.
    click_item(2);
    EXPECT_TRUE(picture_test::looks_as_before(harness, "listview_icons", list));
}

}  // namespace
