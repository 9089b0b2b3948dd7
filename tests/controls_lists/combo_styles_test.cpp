// The combo box's kinds and geometry: the simple box with its list always shown, the dropped
// list's styles at rest and its height, the dropped width and rectangle, item heights that
// follow the font, the colour messages that pass to the parent, and the mouse messages'
// answers.
#include <gtest/gtest.h>

#include "lists_program.h"

using namespace lists_test;

namespace {

// Drives text-holding combo boxes through messages and simulated input, then compares window
// rectangles, styles, answers and the parent's logs. Each test begins with start_with, which
// creates and fills the box and finds the list and edit handles that the later steps use. Expected
// heights are mostly worked out from the item height or the font's metrics, so they hold for
// whatever font is in force. The logs of commands and colour requests keep growing, so a test
// clears them before the action it wants to observe.
class ComboStylesTest : public ::testing::Test {
protected:
    // The height is that of the whole control, so in a dropping box it sets the room for the list
    // and not the height of the closed box.
    void start_with(DWORD style, int items, int height = 65) {
        Layout layout;
        layout.combo_style = style | WS_VSCROLL;
        layout.combo_height = height;
        start(harness, layout);
        combo = program().combo;
        ASSERT_NE(combo, nullptr);
        for (int i = 0; i < items; ++i) {
            std::string text = "Item " + std::to_string(i);
            SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
        }
        COMBOBOXINFO info{sizeof info};
        GetComboBoxInfo(combo, &info);
        list = info.hwndList;
        // A box without an edit field names itself as its item window. The edit handle is then
        // null, and tests that use it need a style with an edit field.
        edit = info.hwndItem != combo ? info.hwndItem : nullptr;
        harness.run_until_idle();
    }
    RECT window_rect(HWND hwnd) const {
        RECT r;
        GetWindowRect(hwnd, &r);
        return r;
    }
    // Asks the list and not the box; the height is shared by all items, so it can be read even
    // when the list is empty.
    int item_height() const { return static_cast<int>(SendMessageA(list, LB_GETITEMHEIGHT, 0, 0)); }
    std::vector<std::string> codes() { return combo_codes(); }

    w32::testing::Harness harness;
    HWND combo = nullptr, list = nullptr, edit = nullptr;
};

TEST_F(ComboStylesTest, ASimpleBoxShowsItsListAsItsOwnChildBelowTheField) {
    start_with(CBS_SIMPLE, 5, 120);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(GetParent(list), combo);
    EXPECT_TRUE(IsWindowVisible(list));
    EXPECT_TRUE(GetWindowLongA(list, GWL_EXSTYLE) & WS_EX_CLIENTEDGE);
    RECT box = window_rect(combo), shown = window_rect(list), field = window_rect(edit);
    EXPECT_EQ(box.bottom - box.top, 120) << "the box keeps the height it was made with";
    EXPECT_GE(shown.top, field.bottom);
    EXPECT_EQ(shown.bottom, box.bottom);
    EXPECT_EQ(shown.left, box.left);
    EXPECT_EQ(shown.right, box.right);
    EXPECT_EQ(dropped_list(), nullptr) << "nothing drops";
    SendMessageA(combo, CB_SHOWDROPDOWN, TRUE, 0);
    // The request to drop has no effect on a simple box, so the state stays FALSE although the
    // list is visible.
    EXPECT_EQ(SendMessageA(combo, CB_GETDROPPEDSTATE, 0, 0), FALSE);

    program().commands.clear();
    int h = item_height();
    // In screen coordinates, like the rectangle: 2 steps over the sunken edge, two rows are
    // skipped and half a row reaches the middle of the third. With rows of 16 that is 42 below the
    // top, inside item 2.
    harness.click_at((shown.left + shown.right) / 2, shown.top + 2 + 2 * h + h / 2);
    EXPECT_EQ(SendMessageA(combo, CB_GETCURSEL, 0, 0), 2);
    EXPECT_EQ(harness.text(edit), "Item 2");
    EXPECT_EQ(harness.focus(), edit) << "the keyboard goes to the field";
    EXPECT_EQ(codes(), (std::vector<std::string>{"SETFOCUS", "SELCHANGE"}));
    program().commands.clear();
    harness.press(VK_DOWN);
    EXPECT_EQ(harness.text(edit), "Item 3");
    // The arrow key reports SELENDOK before SELCHANGE, while the click above gave SELCHANGE alone
    // after the focus arrived.
    EXPECT_EQ(codes(), (std::vector<std::string>{"SELENDOK", "SELCHANGE"}));
}

TEST_F(ComboStylesTest, TheDroppedListKeepsItsBorderAndStaysTopmostAtRest) {
    start_with(CBS_DROPDOWNLIST, 3);
    EXPECT_TRUE(GetWindowLongA(list, GWL_STYLE) & WS_BORDER) << "before the first drop";
    // The second round drops a list that has already been hidden once, so styles lost on closing
    // or on reopening would show.
    for (int round = 0; round < 2; ++round) {
        SendMessageA(combo, CB_SHOWDROPDOWN, TRUE, 0);
        harness.run_until_idle();
        EXPECT_TRUE(IsWindowVisible(list));
        SendMessageA(combo, CB_SHOWDROPDOWN, FALSE, 0);
        harness.run_until_idle();
        EXPECT_FALSE(IsWindowVisible(list));
        EXPECT_TRUE(GetWindowLongA(list, GWL_STYLE) & WS_BORDER) << "round " << round;
        EXPECT_TRUE(GetWindowLongA(list, GWL_EXSTYLE) & WS_EX_TOPMOST) << "round " << round;
    }
}

// Pairs the height given at creation with a number of items, so that sometimes the room and
// sometimes the items set the limit.
struct HeightCase {
    const char* name;
    int created_height;
    int items;
};

class ComboDroppedHeightTest : public ComboStylesTest, public ::testing::WithParamInterface<HeightCase> {};

TEST_P(ComboDroppedHeightTest, TheListIsAsHighAsTheBoxWasMadeButNoHigherThanItsItems) {
    start_with(CBS_DROPDOWN, GetParam().items, GetParam().created_height);
    RECT field = window_rect(combo);
    SendMessageA(combo, CB_SHOWDROPDOWN, TRUE, 0);
    harness.run_until_idle();
    RECT shown = window_rect(list);
    int h = item_height(), field_height = field.bottom - field.top;
    // What is left below the field, less one pixel of border above and below, is cut to whole
    // rows. With items 13 high and a field of 21, a box made 65 high has 42 left, which is 3 rows
    // and a list of 41.
    int room = (GetParam().created_height - field_height - 2) / h;
    // An empty list still drops one row high.
    int rows = std::max(1, std::min(room, GetParam().items));
    EXPECT_EQ(shown.bottom - shown.top, rows * h + 2);
}

INSTANTIATE_TEST_SUITE_P(Cases, ComboDroppedHeightTest,
                         ::testing::Values(HeightCase{"room_for_three_has_many", 65, 12}, HeightCase{"room_for_three_has_one", 65, 1},
                                           HeightCase{"tall_has_five", 200, 5}, HeightCase{"tall_has_many", 200, 40},
                                           HeightCase{"empty", 65, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ComboStylesTest, SetDroppedWidthAnswersTheWidthInForce) {
    start_with(CBS_DROPDOWN, 3);
    RECT box = window_rect(combo);
    LRESULT width = box.right - box.left;
    struct Step {
        int asked;
        LRESULT answer;
    };
    // The order matters, as each answer depends on the widths set before. -1 only asks, 10 is less
    // than the box's own width and so gives that width, and -5 is refused without changing the
    // width in force.
    for (Step s : {Step{-1, width}, Step{10, width}, Step{static_cast<int>(width) + 40, width + 40}, Step{-1, width + 40}, Step{-5, CB_ERR}})
        EXPECT_EQ(SendMessageA(combo, CB_SETDROPPEDWIDTH, static_cast<WPARAM>(s.asked), 0), s.answer) << "asked " << s.asked;
    EXPECT_EQ(SendMessageA(combo, CB_GETDROPPEDWIDTH, 0, 0), width + 40);
}

TEST_F(ComboStylesTest, TheDroppedRectangleFollowsMoveWindow) {
    start_with(CBS_DROPDOWNLIST, 3);
    MoveWindow(combo, 40, 30, 180, 150, TRUE);
    harness.run_until_idle();
    RECT got{}, box = window_rect(combo);
    ASSERT_TRUE(SendMessageA(combo, CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(&got)));
    // MoveWindow takes the parent's client coordinates while the dropped rectangle is on the
    // screen, so the corner is converted before they are compared.
    POINT at{40, 30};
    ClientToScreen(program().main, &at);
    EXPECT_EQ(got.left, at.x);
    EXPECT_EQ(got.top, at.y);
    EXPECT_EQ(got.right, at.x + 180);
    EXPECT_EQ(got.bottom, at.y + 150) << "the height given is the dropped height";
    EXPECT_LT(box.bottom - box.top, 150) << "the box itself stays as high as its field";
}

TEST_F(ComboStylesTest, ItemHeightsFollowANewFont) {
    start_with(CBS_DROPDOWN, 3);
    // A negative height asks for the size of the characters without the internal leading, so the
    // line height is not 24 and is read from the metrics below.
    HFONT big = CreateFontA(-24, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, DEFAULT_QUALITY, VARIABLE_PITCH | FF_SWISS, "Arial");
    SendMessageA(combo, WM_SETFONT, reinterpret_cast<WPARAM>(big), TRUE);
    harness.run_until_idle();
    HDC dc = GetDC(combo);
    HGDIOBJ old = SelectObject(dc, big);
    TEXTMETRICA tm{};
    GetTextMetricsA(dc, &tm);
    // The old font goes back before the DC is released, since a font must not be deleted while it
    // is selected into a DC.
    SelectObject(dc, old);
    ReleaseDC(combo, dc);
    EXPECT_EQ(SendMessageA(combo, CB_GETITEMHEIGHT, 0, 0), tm.tmHeight) << "the list's items";
    EXPECT_EQ(SendMessageA(combo, CB_GETITEMHEIGHT, static_cast<WPARAM>(-1), 0), tm.tmHeight + 2) << "the field";
    RECT box = window_rect(combo);
    // The field's 2 extra pixels and 6 for the edges: a line height of 27 gives items of 27, a
    // field of 29 and a box of 35.
    EXPECT_EQ(box.bottom - box.top, tm.tmHeight + 8);
    DeleteObject(big);
}

TEST_F(ComboStylesTest, EveryColourMessageReachesTheParent) {
    start_with(CBS_DROPDOWN, 3);
    HDC dc = GetDC(combo);
    for (UINT message : {WM_CTLCOLORMSGBOX, WM_CTLCOLOREDIT, WM_CTLCOLORLISTBOX, WM_CTLCOLORBTN, WM_CTLCOLORDLG,
                         WM_CTLCOLORSCROLLBAR, WM_CTLCOLORSTATIC}) {
        // Cleared for each message, so that a count of one means this message was passed on
        // exactly once. The count is asserted before the entry is read.
        program().color_requests.clear();
        SendMessageA(combo, message, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(combo));
        ASSERT_EQ(program().color_requests.size(), 1u) << "message " << message;
        EXPECT_EQ(program().color_requests[0].message, message);
        EXPECT_EQ(program().color_requests[0].from, combo);
    }
    ReleaseDC(combo, dc);
}

TEST_F(ComboStylesTest, APressSentOnTheButtonDropsTheListAndFocusesTheField) {
    start_with(CBS_DROPDOWN, 3);
    RECT c;
    GetClientRect(combo, &c);
    // The press is sent straight to the window with no release after it, so the press alone must
    // drop the list. Four pixels in from the right edge is on the arrow button.
    SendMessageA(combo, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(c.right - 4, c.bottom / 2));
    harness.run_until_idle();
    EXPECT_TRUE(SendMessageA(combo, CB_GETDROPPEDSTATE, 0, 0));
    EXPECT_EQ(harness.focus(), edit);
}

}  // namespace
