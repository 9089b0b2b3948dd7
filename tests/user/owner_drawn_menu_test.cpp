// Owner-drawn menu items: the window that owns the menu hears WM_MEASUREITEM for each before the
// menu is first laid out, and WM_DRAWITEM whenever one must be drawn, whole (ODA_DRAWENTIRE) or
// as its highlight changes (ODA_SELECT), with the states its flags give; popups and the bar lay
// the items out at the size the owner asked for.
#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "message_log.h"

namespace {

constexpr UINT open_command = 11, save_command = 12, print_command = 13, quit_command = 14, help_command = 20;
constexpr int item_width = 60, item_height = 20;  // what the owner asks for each popup item
constexpr int bar_item_height = 30;               // taller than a bar row of text
constexpr COLORREF selected_colour = RGB(0, 0, 255), plain_colour = RGB(0, 255, 0);

WNDPROC logging_proc = nullptr;
// What the owner does besides answering as it is asked to measure an item.
std::function<void(const MEASUREITEMSTRUCT&)> while_measuring;

// The owner: sizes its items (taller on the bar, whose items have values from 200 on) and
// paints them in one colour when selected, another when not, after the log has heard the message.
LRESULT CALLBACK owner_proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    LRESULT result = CallWindowProcA(logging_proc, hwnd, msg, wp, lp);
    if (msg == WM_MEASUREITEM) {
        auto* mis = reinterpret_cast<MEASUREITEMSTRUCT*>(lp);
        if (while_measuring) while_measuring(*mis);
        mis->itemWidth = item_width;
        mis->itemHeight = mis->itemData >= 200 ? bar_item_height : item_height;
        return TRUE;
    }
    if (msg == WM_APP) {  // a shortcut menu: the menu in wParam, its bottom-right corner in lParam
        TrackPopupMenu(reinterpret_cast<HMENU>(wp), TPM_RIGHTALIGN | TPM_BOTTOMALIGN, LOWORD(lp), HIWORD(lp), 0, hwnd,
                       nullptr);
        return 0;
    }
    if (msg == WM_DRAWITEM) {
        const auto* dis = reinterpret_cast<const DRAWITEMSTRUCT*>(lp);
        HBRUSH brush = CreateSolidBrush((dis->itemState & ODS_SELECTED) ? selected_colour : plain_colour);
        FillRect(dis->hDC, &dis->rcItem, brush);
        DeleteObject(brush);
        return TRUE;
    }
    return result;
}

void add_owner_drawn(HMENU menu, UINT id, ULONG_PTR data, UINT state) {
    MENUITEMINFOA mi{};
    mi.cbSize = sizeof mi;
    mi.fMask = MIIM_TYPE | MIIM_STATE | MIIM_ID | MIIM_DATA;
    mi.fType = MFT_OWNERDRAW;
    mi.fState = state;
    mi.wID = id;
    mi.dwItemData = data;
    ASSERT_TRUE(InsertMenuItemA(menu, GetMenuItemCount(menu), TRUE, &mi));
}

class OwnerDrawnMenu : public ::testing::Test {
public:
    void SetUp() override {
        message_log::start(harness);
        main = message_log::create("main", 0, WS_OVERLAPPEDWINDOW | WS_VISIBLE, RECT{100, 100, 400, 300});
        logging_proc = reinterpret_cast<WNDPROC>(
            SetWindowLongPtrA(main, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(owner_proc)));
        bar = CreateMenu();
        file = CreatePopupMenu();
        // Each way in: AppendMenuA, InsertMenuItemA, InsertMenuA, and ModifyMenuA over a text item.
        AppendMenuA(file, MF_OWNERDRAW, open_command, reinterpret_cast<LPCSTR>(101));
        add_owner_drawn(file, save_command, 102, MFS_CHECKED);
        InsertMenuA(file, static_cast<UINT>(-1), MF_BYPOSITION | MF_OWNERDRAW | MF_GRAYED, print_command,
                    reinterpret_cast<LPCSTR>(103));
        AppendMenuA(file, MF_STRING, quit_command, "&Quit");
        ModifyMenuA(file, quit_command, MF_BYCOMMAND | MF_OWNERDRAW | MF_DISABLED, quit_command,
                    reinterpret_cast<LPCSTR>(104));
        AppendMenuA(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(file), "&File");
        AppendMenuA(bar, MF_OWNERDRAW, help_command, reinterpret_cast<LPCSTR>(200));
        message_log::name_menu(bar, "bar");
        message_log::name_menu(file, "file");
        message_log::clear(message_log::Paint::left_out);
        SetMenu(main, bar);
        harness.run_until_idle();
    }

    void TearDown() override { while_measuring = nullptr; }

    HWND popup() const { return harness.window_of_class("#32768"); }
    // The middle of popup item `index`, on the screen.
    POINT popup_item(int index) const {
        RECT r{};
        GetWindowRect(popup(), &r);
        return POINT{r.left + 3 + item_width / 2, r.top + 3 + index * item_height + item_height / 2};
    }
    std::vector<std::string> lines_of(UINT message) const {
        std::vector<std::string> found;
        std::string name = std::string(" ") + message_log::message_name(message) + " ";
        for (const std::string& line : message_log::lines())
            if (line.find(name) != std::string::npos) found.push_back(line);
        return found;
    }

    w32::testing::Harness harness;
    HWND main = nullptr;
    HMENU bar = nullptr, file = nullptr;
};

// The bar is measured when it is set, once, and its row grows to the owner's height.
TEST_F(OwnerDrawnMenu, TheBarIsMeasuredOnceAndItsRowTakesTheOwnersHeight) {
    EXPECT_EQ(lines_of(WM_MEASUREITEM), std::vector<std::string>{"main WM_MEASUREITEM 20 data 200"});
    RECT window{}, client{};
    GetWindowRect(main, &window);
    GetClientRect(main, &client);
    POINT corner{0, 0};
    ClientToScreen(main, &corner);
    int caption_bottom = window.top + GetSystemMetrics(SM_CYFRAME) + GetSystemMetrics(SM_CYCAPTION);
    EXPECT_EQ(corner.y - caption_bottom, bar_item_height + 1) << "the row: the item and the line below it";
    int drawn = 0;  // across the row, the owner's colour is as wide as it asked
    for (int x = window.left; x < window.right; ++x)
        drawn += (harness.pixel(x, corner.y - 1 - bar_item_height / 2) & 0xFFFFFF) == 0x00FF00u;
    EXPECT_EQ(drawn, item_width);
}

// What the owner hears, in order, as the menu is driven by the keys and the mouse.
struct SequenceCase {
    const char* name;
    std::function<void(OwnerDrawnMenu&)> drive;
    std::vector<std::string> expected;  // the WM_MEASUREITEM, WM_DRAWITEM and WM_MENUSELECT lines
};

void PrintTo(const SequenceCase& c, std::ostream* os) { *os << c.name; }

class OwnerDrawnSequence : public OwnerDrawnMenu, public ::testing::WithParamInterface<SequenceCase> {};

TEST_P(OwnerDrawnSequence, OwnerHearsWhatToMeasureAndDraw) {
    message_log::clear(message_log::Paint::left_out);
    GetParam().drive(*this);
    std::vector<std::string> seen;
    for (const std::string& line : message_log::lines())
        if (line.find("ITEM ") != std::string::npos || line.find("WM_MENUSELECT") != std::string::npos)
            seen.push_back(line);
    EXPECT_EQ(seen, GetParam().expected);
}

const std::vector<std::string> opened_by_keys{
    "main WM_MENUSELECT 0 POPUP HILITE bar",
    "main WM_MEASUREITEM 11 data 101",
    "main WM_MEASUREITEM 12 data 102",
    "main WM_MEASUREITEM 13 data 103",
    "main WM_MEASUREITEM 14 data 104",
    "main WM_MENUSELECT 11 HILITE file",
    "main WM_DRAWITEM 11 ENTIRE SELECTED file data 101",
    "main WM_DRAWITEM 12 ENTIRE CHECKED file data 102",
    "main WM_DRAWITEM 13 ENTIRE GRAYED file data 103",
    "main WM_DRAWITEM 14 ENTIRE DISABLED file data 104",
};

std::vector<std::string> joined(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

INSTANTIATE_TEST_SUITE_P(
    Table, OwnerDrawnSequence,
    ::testing::Values(
        SequenceCase{"OpenedByTheKeys", [](OwnerDrawnMenu& m) { m.harness.press_with(VK_MENU, 'F'); }, opened_by_keys},
        SequenceCase{"DownMovesTheHighlight",
                     [](OwnerDrawnMenu& m) {
                         m.harness.press_with(VK_MENU, 'F');
                         m.harness.press(VK_DOWN);
                     },
                     joined(opened_by_keys, {"main WM_DRAWITEM 11 SELECT file data 101",
                                             "main WM_DRAWITEM 12 SELECT SELECTED CHECKED file data 102",
                                             "main WM_MENUSELECT 12 HILITE file"})},
        SequenceCase{"MeasuredOnlyTheFirstTime",
                     [](OwnerDrawnMenu& m) {
                         m.harness.press_with(VK_MENU, 'F');
                         m.harness.press(VK_ESCAPE);
                         m.harness.press(VK_ESCAPE);
                         message_log::clear(message_log::Paint::left_out);
                         m.harness.press_with(VK_MENU, 'F');
                     },
                     joined({opened_by_keys.front()},
                            std::vector<std::string>(opened_by_keys.begin() + 5, opened_by_keys.end()))},
        SequenceCase{"AChangedItemIsMeasuredAgain",
                     [](OwnerDrawnMenu& m) {
                         MENUITEMINFOA mi{};
                         mi.cbSize = sizeof mi;
                         mi.fMask = MIIM_DATA;
                         mi.dwItemData = 105;
                         m.harness.press_with(VK_MENU, 'F');
                         m.harness.press(VK_ESCAPE);
                         m.harness.press(VK_ESCAPE);
                         SetMenuItemInfoA(m.file, print_command, FALSE, &mi);
                         message_log::clear(message_log::Paint::left_out);
                         m.harness.press_with(VK_MENU, 'F');
                     },
                     {"main WM_MENUSELECT 0 POPUP HILITE bar", "main WM_MEASUREITEM 13 data 105",
                      "main WM_MENUSELECT 11 HILITE file", "main WM_DRAWITEM 11 ENTIRE SELECTED file data 101",
                      "main WM_DRAWITEM 12 ENTIRE CHECKED file data 102",
                      "main WM_DRAWITEM 13 ENTIRE GRAYED file data 105",
                      "main WM_DRAWITEM 14 ENTIRE DISABLED file data 104"}},
        SequenceCase{"ThePointerMovesTheHighlight",
                     [](OwnerDrawnMenu& m) {
                         m.harness.press_with(VK_MENU, 'F');
                         message_log::clear(message_log::Paint::left_out);
                         POINT p = m.popup_item(1);
                         m.harness.mouse_move_to(p.x, p.y);
                     },
                     {"main WM_DRAWITEM 11 SELECT file data 101",
                      "main WM_DRAWITEM 12 SELECT SELECTED CHECKED file data 102",
                      "main WM_MENUSELECT 12 HILITE MOUSE file"}},
        SequenceCase{"TheBarItemIsDrawnAsItsHighlightChanges",
                     [](OwnerDrawnMenu& m) {
                         m.harness.press(VK_MENU);
                         m.harness.press(VK_RIGHT);
                         m.harness.press(VK_LEFT);
                         m.harness.press(VK_ESCAPE);
                     },
                     {"main WM_DRAWITEM 20 SELECT SELECTED bar data 200", "main WM_DRAWITEM 20 SELECT bar data 200",
                      "main WM_MENUSELECT closed"}}),
    [](const ::testing::TestParamInfo<SequenceCase>& info) { return std::string(info.param.name); });

// The owner's items are where the popup says, at the owner's size, and a click chooses one.
TEST_F(OwnerDrawnMenu, PopupItemsTakeTheOwnersSizeAndAClickChoosesOne) {
    harness.press_with(VK_MENU, 'F');
    RECT r{};
    GetWindowRect(popup(), &r);
    EXPECT_EQ(r.bottom - r.top, 2 * 3 + 4 * item_height);
    POINT save = popup_item(1);
    EXPECT_EQ(harness.pixel(save.x, save.y) & 0xFFFFFF, 0x00FF00u) << "the owner drew the item";
    message_log::clear(message_log::Paint::left_out);
    harness.click_at(save.x, save.y);
    EXPECT_EQ(lines_of(WM_COMMAND), std::vector<std::string>{"main WM_COMMAND 12"});
}

// The owner may change the menu as it answers: the items left are laid out at the sizes asked.
TEST_F(OwnerDrawnMenu, TheOwnerMayChangeTheMenuWhileMeasuring) {
    while_measuring = [this](const MEASUREITEMSTRUCT& mis) {
        if (mis.itemID == open_command) DeleteMenu(file, 0, MF_BYPOSITION);
        if (mis.itemID == save_command) AppendMenuA(file, MF_OWNERDRAW, 15, reinterpret_cast<LPCSTR>(105));
    };
    message_log::clear(message_log::Paint::left_out);
    harness.press_with(VK_MENU, 'F');
    std::vector<std::string> expected{"main WM_MEASUREITEM 11 data 101", "main WM_MEASUREITEM 12 data 102",
                                      "main WM_MEASUREITEM 13 data 103", "main WM_MEASUREITEM 14 data 104",
                                      "main WM_MEASUREITEM 15 data 105"};
    EXPECT_EQ(lines_of(WM_MEASUREITEM), expected);
    RECT r{};
    GetWindowRect(popup(), &r);
    EXPECT_EQ(r.bottom - r.top, 2 * 3 + 4 * item_height) << "save, print, quit and the one added";
}

// A shortcut menu is measured once its owner has heard WM_INITMENUPOPUP, and placed by the sizes
// the owner gave.
TEST_F(OwnerDrawnMenu, AShortcutMenuIsMeasuredAfterItsOwnerPreparesIt) {
    message_log::clear(message_log::Paint::left_out);
    PostMessageA(main, WM_APP, reinterpret_cast<WPARAM>(file), MAKELPARAM(300, 250));
    harness.run_until_idle();
    std::vector<std::string> seen;
    for (const std::string& line : message_log::lines())
        if (line.find("WM_INITMENUPOPUP") != std::string::npos || line.find("WM_MEASUREITEM") != std::string::npos)
            seen.push_back(line);
    std::vector<std::string> expected{"main WM_INITMENUPOPUP file 0", "main WM_MEASUREITEM 11 data 101",
                                      "main WM_MEASUREITEM 12 data 102", "main WM_MEASUREITEM 13 data 103",
                                      "main WM_MEASUREITEM 14 data 104"};
    EXPECT_EQ(seen, expected);
    RECT r{};
    GetWindowRect(popup(), &r);
    EXPECT_EQ(r.right, 300);
    EXPECT_EQ(r.bottom, 250);
    EXPECT_EQ(r.bottom - r.top, 2 * 3 + 4 * item_height);
    harness.press(VK_ESCAPE);
}

// What GetMenuItemInfoA tells of an owner-drawn item, made by each of the calls that make one.
struct ReportCase {
    const char* name;
    UINT command;
    ULONG_PTR data;
    UINT state;
};

void PrintTo(const ReportCase& c, std::ostream* os) { *os << c.name; }

class OwnerDrawnReport : public OwnerDrawnMenu, public ::testing::WithParamInterface<ReportCase> {};

TEST_P(OwnerDrawnReport, GetMenuItemInfoTellsTheTypeAndTheValue) {
    const ReportCase& c = GetParam();
    MENUITEMINFOA mi{};
    mi.cbSize = sizeof mi;
    mi.fMask = MIIM_TYPE | MIIM_STATE | MIIM_DATA;
    ASSERT_TRUE(GetMenuItemInfoA(file, c.command, FALSE, &mi));
    EXPECT_EQ(mi.fType, static_cast<UINT>(MFT_OWNERDRAW));
    EXPECT_EQ(mi.dwItemData, c.data);
    EXPECT_EQ(reinterpret_cast<ULONG_PTR>(mi.dwTypeData), c.data) << "the value in the text's place";
    EXPECT_EQ(mi.fState, c.state);
    EXPECT_EQ(GetMenuState(file, c.command, MF_BYCOMMAND) & MF_OWNERDRAW, static_cast<UINT>(MF_OWNERDRAW));
}

INSTANTIATE_TEST_SUITE_P(Table, OwnerDrawnReport,
                         ::testing::Values(ReportCase{"AppendMenu", open_command, 101, 0},
                                           ReportCase{"InsertMenuItem", save_command, 102, MFS_CHECKED},
                                           ReportCase{"InsertMenu", print_command, 103, MF_GRAYED},
                                           ReportCase{"ModifyMenu", quit_command, 104, MF_DISABLED}),
                         [](const ::testing::TestParamInfo<ReportCase>& info) { return std::string(info.param.name); });

// MENUITEMINFOA's refusal of both is among the refusals of menu_item_info_test.cpp.
TEST(OwnerDrawnItems, AnItemIsABitmapOrOwnerDrawnNotBoth) {
    HMENU menu = CreatePopupMenu();
    AppendMenuA(menu, MF_STRING, 1, "&Text");
    EXPECT_FALSE(AppendMenuA(menu, MF_OWNERDRAW | MF_BITMAP, 2, nullptr));
    EXPECT_FALSE(ModifyMenuA(menu, 1, MF_BYCOMMAND | MF_OWNERDRAW | MF_BITMAP, 1, nullptr));
    EXPECT_EQ(GetMenuItemCount(menu), 1);
    EXPECT_EQ(GetMenuState(menu, 1, MF_BYCOMMAND), 0u) << "the text item is as it was";
    DestroyMenu(menu);
}

}  // namespace
