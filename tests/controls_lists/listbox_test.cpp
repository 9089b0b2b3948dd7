// The plain list box: strings with data, single selection by mouse and keys, and its
// notifications with LBS_NOTIFY.
#include <gtest/gtest.h>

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
    EXPECT_EQ(SendMessageA(list, LB_SETITEMDATA, 2, 42), LB_OKAY);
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

}  // namespace
