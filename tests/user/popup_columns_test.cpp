// How a popup draws what MENUITEMINFOA can ask for: MFT_MENUBREAK and MFT_MENUBARBREAK start a
// new column (the latter with an etched line), MFT_RADIOCHECK marks with a bullet, and the
// program's own check-mark bitmaps stand in for the standard marks, checked or not.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "message_log.h"
#include "picture_check.h"

namespace {

constexpr int border = 3, row = 17;

// A 13 x 13 mark: a hollow square, black on white, as check-mark bitmaps are.
HBITMAP square_mark() {
    HBITMAP mark = CreateBitmap(13, 13, 1, 32, nullptr);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, mark);
    RECT all{0, 0, 13, 13}, inner{3, 3, 10, 10};
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    FrameRect(dc, &inner, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    SelectObject(dc, old);
    DeleteDC(dc);
    return mark;
}

void add(HMENU menu, UINT id, const char* text, UINT type, UINT state, HBITMAP mark = nullptr) {
    MENUITEMINFOA mi{};
    mi.cbSize = sizeof mi;
    mi.fMask = MIIM_TYPE | MIIM_STATE | MIIM_ID | (mark ? MIIM_CHECKMARKS : 0);
    mi.fType = type;
    mi.fState = state;
    mi.wID = id;
    mi.dwTypeData = const_cast<LPSTR>(text);
    mi.hbmpChecked = mi.hbmpUnchecked = mark;
    ASSERT_TRUE(InsertMenuItemA(menu, GetMenuItemCount(menu), TRUE, &mi));
}

class PopupColumns : public ::testing::Test {
public:
    void SetUp() override {
        message_log::start(harness);
        main = message_log::create("main", 0, WS_OVERLAPPEDWINDOW | WS_VISIBLE, RECT{100, 100, 400, 300});
        HMENU bar = CreateMenu(), view = CreatePopupMenu();
        mark = square_mark();
        add(view, 1, "&Large", MFT_RADIOCHECK, MFS_CHECKED);
        add(view, 2, "&Small", MFT_RADIOCHECK, 0);
        add(view, 3, "&Grid", MFT_MENUBARBREAK, MFS_CHECKED, mark);
        add(view, 4, "&Ruler", MFT_STRING, 0, mark);
        add(view, 5, "&Zoom", MFT_MENUBREAK, 0);
        AppendMenuA(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(view), "&View");
        message_log::name_menu(view, "view");
        SetMenu(main, bar);
        harness.run_until_idle();
        harness.press_with(VK_MENU, 'V');
        message_log::clear(message_log::Paint::left_out);
    }
    void TearDown() override { DeleteObject(mark); }
    RECT popup() const {
        RECT r{};
        GetWindowRect(harness.window_of_class("#32768"), &r);
        return r;
    }

    w32::testing::Harness harness;
    HWND main = nullptr;
    HBITMAP mark = nullptr;
};

TEST_F(PopupColumns, DrawMarksAndColumns) {
    ASSERT_NE(harness.window_of_class("#32768"), nullptr);
    RECT r = popup();
    EXPECT_EQ(r.bottom - r.top, 2 * border + 2 * row) << "the tallest column, of two items";
    EXPECT_TRUE(picture_test::looks_as_before(harness, "popup_columns"));
}

// Down walks the items in order, column after column; the pointer finds an item in its column.
TEST_F(PopupColumns, KeysAndThePointerFindTheItemsWhereTheyAreDrawn) {
    for (int i = 0; i < 4; ++i) harness.press(VK_DOWN);
    RECT r = popup();
    harness.mouse_move_to(r.right - border - 5, r.top + border + row / 2);  // the last column's only item
    harness.mouse_move_to((r.left + r.right) / 2, r.top + border + row + row / 2);  // the middle one's second
    std::vector<std::string> expected{"main WM_MENUSELECT 2 HILITE view", "main WM_MENUSELECT 3 HILITE view",
                                      "main WM_MENUSELECT 4 HILITE view", "main WM_MENUSELECT 5 HILITE view",
                                      "main WM_MENUSELECT 4 HILITE MOUSE view"};
    EXPECT_EQ(message_log::lines(), expected);
}

// Left and Right move to the item beside the highlighted one in the next column, the nearest in
// height where that column is shorter; only past the outer columns do they leave the popup.
struct ColumnKeysCase {
    const char* name;
    std::vector<UINT> keys;
    std::vector<int> selected;  // the items WM_MENUSELECT names, one for each key
};

void PrintTo(const ColumnKeysCase& c, std::ostream* os) { *os << c.name; }

class ColumnKeys : public PopupColumns, public ::testing::WithParamInterface<ColumnKeysCase> {};

TEST_P(ColumnKeys, MoveBetweenColumns) {
    const ColumnKeysCase& c = GetParam();
    for (UINT key : c.keys) harness.press(key);
    std::vector<std::string> expected;
    for (int item : c.selected) expected.push_back("main WM_MENUSELECT " + std::to_string(item) + " HILITE view");
    EXPECT_EQ(message_log::lines(), expected);
    EXPECT_NE(harness.window_of_class("#32768"), nullptr) << "the popup stays open";
}

INSTANTIATE_TEST_SUITE_P(
    Table, ColumnKeys,
    ::testing::Values(ColumnKeysCase{"RightFromTheFirstRow", {VK_RIGHT, VK_RIGHT}, {3, 5}},
                      ColumnKeysCase{"RightFromTheSecondRow", {VK_DOWN, VK_RIGHT, VK_RIGHT}, {2, 4, 5}},
                      ColumnKeysCase{"LeftBackToTheFirstColumn", {VK_RIGHT, VK_RIGHT, VK_LEFT, VK_LEFT}, {3, 5, 3, 1}},
                      ColumnKeysCase{"LeftFromTheSecondRow", {VK_DOWN, VK_DOWN, VK_DOWN, VK_LEFT}, {2, 3, 4, 2}}),
    [](const ::testing::TestParamInfo<ColumnKeysCase>& info) { return std::string(info.param.name); });

}  // namespace
