// A menu bar too long for its window wraps to more rows, each SM_CYMENU high: the non-client
// area grows by them (WM_NCCALCSIZE gives a smaller client area), hit testing and clicks find
// the items where they are drawn, MF_MENUBREAK starts a row and MF_RIGHTJUSTIFY moves an item
// to the right end, and DrawMenuBar lays the frame out again after items change.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "message_log.h"
#include "picture_check.h"

namespace {

constexpr int height = 200;
const char* const titles[] = {"&File", "&Edit", "&View", "&Window", "&Help"};

class MenuBarRows : public ::testing::Test {
public:
    void SetUp() override { message_log::start(harness); }

    HWND make(int width, UINT help_flags = 0) {
        main = message_log::create("main", 0, WS_OVERLAPPEDWINDOW | WS_VISIBLE, RECT{10, 10, width, height});
        HMENU bar = CreateMenu();
        message_log::name_menu(bar, "bar");
        for (int i = 0; i < 5; ++i) {
            HMENU popup = CreatePopupMenu();
            AppendMenuA(popup, MF_STRING, 100 + i, "&Item");
            AppendMenuA(bar, MF_POPUP | (i == 4 ? help_flags : 0), reinterpret_cast<UINT_PTR>(popup), titles[i]);
            message_log::name_menu(popup, titles[i] + 1);
        }
        SetMenu(main, bar);
        harness.run_until_idle();
        return main;
    }
    int frame() const {
        RECT wr;
        GetWindowRect(main, &wr);
        POINT origin{0, 0};
        ClientToScreen(main, &origin);
        return origin.x - wr.left;
    }
    // How far the client area begins below the window's top, less the frame and the caption.
    int bar_height() const {
        RECT wr;
        GetWindowRect(main, &wr);
        POINT origin{0, 0};
        ClientToScreen(main, &origin);
        return origin.y - wr.top - frame() - GetSystemMetrics(SM_CYCAPTION);
    }
    // A point of bar row `row`, x pixels right of the window's left edge.
    POINT on_row(int row, int x) const {
        RECT wr;
        GetWindowRect(main, &wr);
        POINT origin{0, 0};
        ClientToScreen(main, &origin);
        int top = origin.y - bar_height();
        return POINT{wr.left + x, top + row * GetSystemMetrics(SM_CYMENU) + GetSystemMetrics(SM_CYMENU) / 2};
    }
    LRESULT hit(POINT p) const { return SendMessageA(main, WM_NCHITTEST, 0, MAKELPARAM(p.x, p.y)); }

    w32::testing::Harness harness;
    HWND main = nullptr;
};

struct RowsCase {
    const char* name;
    int width;
    int rows;
};

void PrintTo(const RowsCase& c, std::ostream* os) { *os << c.name; }

class BarWidths : public MenuBarRows, public ::testing::WithParamInterface<RowsCase> {};

TEST_P(BarWidths, TakeAsManyRowsAsTheItemsNeed) {
    const RowsCase& c = GetParam();
    make(c.width);
    int cy = GetSystemMetrics(SM_CYMENU);
    EXPECT_EQ(bar_height(), c.rows * cy);
    EXPECT_EQ(hit(on_row(c.rows - 1, 12)), HTMENU) << "the last row is the bar's";
    EXPECT_EQ(hit(on_row(c.rows, 12)), HTCLIENT) << "the client area begins under it";
    RECT client;
    GetClientRect(main, &client);
    EXPECT_EQ(client.bottom, height - 2 * frame() - GetSystemMetrics(SM_CYCAPTION) - c.rows * cy);
}

// Wide enough for all, for all but Help, and for three only.
INSTANTIATE_TEST_SUITE_P(Widths, BarWidths,
                         ::testing::Values(RowsCase{"wide", 400, 1}, RowsCase{"all_but_help", 190, 2},
                                           RowsCase{"two_on_the_second_row", 150, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

// The client area moves down as well as shrinking: the window hears WM_MOVE too.
TEST_F(MenuBarRows, ResizingLaysTheFrameOutAgain) {
    make(400);
    message_log::clear(message_log::Paint::left_out);
    SetWindowPos(main, nullptr, 0, 0, 150, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    harness.run_until_idle();
    RECT client;
    GetClientRect(main, &client);
    POINT origin{0, 0};
    ClientToScreen(main, &origin);
    std::vector<std::string> expected{
        "main WM_WINDOWPOSCHANGING", "main WM_GETMINMAXINFO", "main WM_NCCALCSIZE 1",
        "main WM_WINDOWPOSCHANGED NOMOVE NOZORDER NOACTIVATE",
        "main WM_MOVE " + std::to_string(origin.x) + "," + std::to_string(origin.y),
        "main WM_SIZE " + std::to_string(client.right) + "x" + std::to_string(client.bottom)};
    EXPECT_EQ(message_log::lines(), expected);
    EXPECT_EQ(bar_height(), 2 * GetSystemMetrics(SM_CYMENU));
    EXPECT_EQ(client.bottom, height - 2 * frame() - GetSystemMetrics(SM_CYCAPTION) - 2 * GetSystemMetrics(SM_CYMENU));
}

TEST_F(MenuBarRows, AClickOnALowerRowOpensThatItem) {
    make(190);
    message_log::clear(message_log::Paint::left_out);
    POINT help = on_row(1, 12);
    harness.click_at(help.x, help.y);
    ASSERT_NE(harness.window_of_class("#32768"), nullptr);
    std::vector<std::string> lines = message_log::lines();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "main WM_INITMENUPOPUP Help 4"), lines.end());
    RECT popup;
    GetWindowRect(harness.window_of_class("#32768"), &popup);
    EXPECT_EQ(popup.top, help.y - GetSystemMetrics(SM_CYMENU) / 2 + GetSystemMetrics(SM_CYMENU))
        << "the popup opens under its own row";
}

TEST_F(MenuBarRows, DrawMenuBarMakesRoomForNewItems) {
    make(200);
    HMENU bar = GetMenu(main);
    RemoveMenu(bar, 4, MF_BYPOSITION);
    DrawMenuBar(main);
    harness.run_until_idle();
    EXPECT_EQ(bar_height(), GetSystemMetrics(SM_CYMENU));
    AppendMenuA(bar, MF_STRING, 300, "&Longer item");
    DrawMenuBar(main);
    harness.run_until_idle();
    EXPECT_EQ(bar_height(), 2 * GetSystemMetrics(SM_CYMENU));
}

// MF_RIGHTJUSTIFY puts Help at the bar's right end, MF_MENUBREAK on a row of its own.
TEST_F(MenuBarRows, BreaksAndRightJustifiedItemsPlaceTheirItems) {
    make(400, MF_RIGHTJUSTIFY);
    EXPECT_EQ(bar_height(), GetSystemMetrics(SM_CYMENU));
    RECT wr;
    GetWindowRect(main, &wr);
    POINT help = on_row(0, wr.right - wr.left - 12);
    harness.click_at(help.x, help.y);
    ASSERT_NE(harness.window_of_class("#32768"), nullptr);
    EXPECT_EQ(GetMenuItemID(GetSubMenu(GetMenu(main), 4), 0), 104u);
    EXPECT_TRUE(picture_test::looks_as_before(harness, "menu_bar_right_justified", main));
    harness.press(VK_ESCAPE);
    harness.press(VK_ESCAPE);
    ModifyMenuA(GetMenu(main), 4, MF_BYPOSITION | MF_POPUP | MF_MENUBREAK,
                reinterpret_cast<UINT_PTR>(GetSubMenu(GetMenu(main), 4)), "&Help");
    DrawMenuBar(main);
    harness.run_until_idle();
    EXPECT_EQ(bar_height(), 2 * GetSystemMetrics(SM_CYMENU));
    EXPECT_TRUE(picture_test::looks_as_before(harness, "menu_bar_two_rows", main));
}

}  // namespace
