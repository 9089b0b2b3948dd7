// Submenus: an item of a popup that opens another popup to its right, with an arrow. Right and
// Enter open it with its first item lit, Left and Escape close it back to its item, the pointer
// resting on the item opens it after the menu show delay (a click at once), the pointer resting
// on another item closes it after the delay; the owner hears WM_INITMENUPOPUP with the item's
// position and WM_MENUSELECT with MF_POPUP.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "message_log.h"
#include "picture_check.h"

namespace {

constexpr UINT text_command = 101, picture_command = 102, exit_command = 103, undo_command = 201;
constexpr int border = 3, row = 17, separator = 9;

class Submenus : public ::testing::Test {
public:
    void SetUp() override {
        message_log::start(harness);
        main = message_log::create("main", 0, WS_OVERLAPPEDWINDOW | WS_VISIBLE, RECT{100, 100, 400, 300});
        HMENU bar = CreateMenu(), file = CreatePopupMenu(), fresh = CreatePopupMenu(), edit = CreatePopupMenu();
        AppendMenuA(fresh, MF_STRING, text_command, "&Text");
        AppendMenuA(fresh, MF_STRING, picture_command, "&Picture");
        AppendMenuA(file, MF_POPUP, reinterpret_cast<UINT_PTR>(fresh), "&New");
        AppendMenuA(file, MF_SEPARATOR, 0, nullptr);
        AppendMenuA(file, MF_STRING, exit_command, "E&xit");
        AppendMenuA(edit, MF_STRING, undo_command, "&Undo");
        AppendMenuA(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(file), "&File");
        AppendMenuA(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(edit), "&Edit");
        for (auto [menu, name] : {std::pair{bar, "bar"}, {file, "file"}, {fresh, "new"}, {edit, "edit"}})
            message_log::name_menu(menu, name);
        SetMenu(main, bar);
        harness.run_until_idle();
    }

    // The open popups, from the first to the deepest, which lies furthest right.
    std::vector<HWND> popups() const {
        std::vector<HWND> found;
        for (HWND w : harness.visible_top_level()) {
            char name[16];
            GetClassNameA(w, name, sizeof name);
            if (std::string(name) == "#32768") found.push_back(w);
        }
        std::sort(found.begin(), found.end(), [](HWND a, HWND b) { return left_of(a) < left_of(b); });
        return found;
    }
    static int left_of(HWND w) {
        RECT r;
        GetWindowRect(w, &r);
        return r.left;
    }
    // The middle of a popup's item, given the height of what lies above it.
    POINT item(size_t level, int above) const {
        RECT r;
        GetWindowRect(popups().at(level), &r);
        return POINT{r.left + 30, r.top + border + above + row / 2};
    }
    POINT file_on_bar() const {
        POINT p{0, 0};
        ClientToScreen(main, &p);
        return POINT{p.x + 12, p.y - GetSystemMetrics(SM_CYMENU) / 2};
    }
    void open_file_by_keyboard() {
        harness.press_with(VK_MENU, 'F');
        message_log::clear(message_log::Paint::left_out);
    }
    void open_file_by_mouse() {
        POINT p = file_on_bar();
        harness.click_at(p.x, p.y);
        message_log::clear(message_log::Paint::left_out);
    }
    void move_to(POINT p) { harness.mouse_move_to(p.x, p.y); }
    void click(POINT p) { harness.click_at(p.x, p.y); }

    w32::testing::Harness harness;
    HWND main = nullptr;
};

struct SubmenuCase {
    const char* name;
    bool by_mouse;  // the File menu opened by a click on the bar, else by Alt+F
    std::function<void(Submenus&)> act;
    std::vector<std::string> expected;
    size_t popups_left;  // how many popups are open at the end
};

void PrintTo(const SubmenuCase& c, std::ostream* os) { *os << c.name; }

class SubmenuMessages : public Submenus, public ::testing::WithParamInterface<SubmenuCase> {};

TEST_P(SubmenuMessages, AreTheOnesWindowsSends) {
    const SubmenuCase& c = GetParam();
    if (c.by_mouse) open_file_by_mouse();
    else open_file_by_keyboard();
    c.act(*this);
    EXPECT_EQ(message_log::lines(), c.expected);
    EXPECT_EQ(popups().size(), c.popups_left);
}

const std::vector<std::string> closing{"main WM_MENUSELECT closed", "main WM_EXITMENULOOP"};

std::vector<std::string> then(std::vector<std::string> lines, const std::vector<std::string>& more) {
    lines.insert(lines.end(), more.begin(), more.end());
    return lines;
}

const std::vector<std::string> new_opened_by_key{"main WM_INITMENUPOPUP new 0", "main WM_MENUSELECT 101 HILITE new"};

INSTANTIATE_TEST_SUITE_P(
    Cases, SubmenuMessages,
    ::testing::Values(
        SubmenuCase{"right_opens_it_with_its_first_item_lit", false, [](Submenus& s) { s.harness.press(VK_RIGHT); },
                    new_opened_by_key, 2},
        SubmenuCase{"enter_opens_it_too", false, [](Submenus& s) { s.harness.press(VK_RETURN); }, new_opened_by_key, 2},
        SubmenuCase{"its_mnemonic_opens_it",
                    false, [](Submenus& s) { s.harness.type("n"); }, new_opened_by_key, 2},
        SubmenuCase{"left_closes_it_back_to_its_item", false,
                    [](Submenus& s) {
                        s.harness.press(VK_RIGHT);
                        s.harness.press(VK_LEFT);
                    },
                    then(new_opened_by_key, {"main WM_MENUSELECT 0 POPUP HILITE file"}), 1},
        SubmenuCase{"escape_closes_only_it", false,
                    [](Submenus& s) {
                        s.harness.press(VK_RIGHT);
                        s.harness.press(VK_ESCAPE);
                    },
                    then(new_opened_by_key, {"main WM_MENUSELECT 0 POPUP HILITE file"}), 1},
        SubmenuCase{"enter_in_it_chooses_its_command", false,
                    [](Submenus& s) {
                        s.harness.press(VK_RIGHT);
                        s.harness.press(VK_DOWN);
                        s.harness.press(VK_RETURN);
                    },
                    then(new_opened_by_key,
                         then({"main WM_MENUSELECT 102 HILITE new"},
                              then(closing, {"main WM_COMMAND 102", "main WM_KEYUP 0x0d"}))),
                    0},
        // The key that chose lets go after the menu has closed: the window hears that.
        SubmenuCase{"mnemonics_walk_down_the_chain", false, [](Submenus& s) { s.harness.type("np"); },
                    then(new_opened_by_key,
                         then({"main WM_MENUSELECT 102 HILITE new"},
                              then(closing, {"main WM_COMMAND 102", "main WM_KEYUP 0x50"}))),
                    0},
        SubmenuCase{"right_in_it_goes_on_to_the_next_bar_menu", false,
                    [](Submenus& s) {
                        s.harness.press(VK_RIGHT);
                        s.harness.press(VK_RIGHT);
                    },
                    then(new_opened_by_key,
                         {"main WM_MENUSELECT 1 POPUP HILITE bar", "main WM_INITMENUPOPUP edit 1",
                          "main WM_MENUSELECT 201 HILITE edit"}),
                    1},
        SubmenuCase{"the_pointer_resting_on_the_item_opens_it_after_the_delay", true,
                    [](Submenus& s) {
                        s.move_to(s.item(0, 0));
                        s.harness.advance(399);
                        message_log::mark("399 ms");
                        s.harness.advance(1);
                    },
                    {"main WM_MENUSELECT 0 POPUP HILITE MOUSE file", "399 ms", "main WM_INITMENUPOPUP new 0"}, 2},
        SubmenuCase{"the_pointer_leaving_before_the_delay_opens_nothing", true,
                    [](Submenus& s) {
                        s.move_to(s.item(0, 0));
                        s.harness.advance(200);
                        s.move_to(s.item(0, row + separator));
                        s.harness.advance(400);
                    },
                    {"main WM_MENUSELECT 0 POPUP HILITE MOUSE file", "main WM_MENUSELECT 103 HILITE MOUSE file"}, 1},
        SubmenuCase{"a_click_opens_it_at_once", true, [](Submenus& s) { s.click(s.item(0, 0)); },
                    {"main WM_MENUSELECT 0 POPUP HILITE MOUSE file", "main WM_INITMENUPOPUP new 0"}, 2},
        // The submenu stays while the pointer merely crosses other items on its way there.
        SubmenuCase{"another_item_closes_it_after_the_delay", true,
                    [](Submenus& s) {
                        s.click(s.item(0, 0));
                        s.move_to(s.item(0, row + separator));
                        s.harness.advance(399);
                        message_log::mark(std::to_string(s.popups().size()) + " open at 399 ms");
                        s.harness.advance(1);
                    },
                    {"main WM_MENUSELECT 0 POPUP HILITE MOUSE file", "main WM_INITMENUPOPUP new 0",
                     "main WM_MENUSELECT 103 HILITE MOUSE file", "2 open at 399 ms"},
                    1},
        SubmenuCase{"coming_back_before_the_delay_keeps_it", true,
                    [](Submenus& s) {
                        s.click(s.item(0, 0));
                        s.move_to(s.item(0, row + separator));
                        s.harness.advance(200);
                        s.move_to(s.item(0, 0));
                        s.harness.advance(400);
                    },
                    {"main WM_MENUSELECT 0 POPUP HILITE MOUSE file", "main WM_INITMENUPOPUP new 0",
                     "main WM_MENUSELECT 103 HILITE MOUSE file", "main WM_MENUSELECT 0 POPUP HILITE MOUSE file"},
                    2},
        SubmenuCase{"going_on_into_it_keeps_it", true,
                    [](Submenus& s) {
                        s.click(s.item(0, 0));
                        s.move_to(s.item(0, row + separator));
                        s.move_to(s.item(1, row));
                        s.harness.advance(400);
                    },
                    {"main WM_MENUSELECT 0 POPUP HILITE MOUSE file", "main WM_INITMENUPOPUP new 0",
                     "main WM_MENUSELECT 103 HILITE MOUSE file", "main WM_MENUSELECT 102 HILITE MOUSE new"},
                    2},
        SubmenuCase{"a_click_in_it_chooses", true,
                    [](Submenus& s) {
                        s.click(s.item(0, 0));
                        s.click(s.item(1, row));
                    },
                    then({"main WM_MENUSELECT 0 POPUP HILITE MOUSE file", "main WM_INITMENUPOPUP new 0",
                          "main WM_MENUSELECT 102 HILITE MOUSE new"},
                         then(closing, {"main WM_COMMAND 102"})),
                    0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Submenus, OpensToTheRightOfItsItemWithAnArrow) {
    open_file_by_keyboard();
    harness.press(VK_RIGHT);
    std::vector<HWND> open = popups();
    ASSERT_EQ(open.size(), 2u);
    RECT parent, child;
    GetWindowRect(open[0], &parent);
    GetWindowRect(open[1], &child);
    EXPECT_EQ(child.left, parent.right - border) << "its border lies over its parent's";
    EXPECT_EQ(child.top, parent.top) << "its first item beside the item that opened it";
    EXPECT_TRUE(picture_test::looks_as_before(harness, "submenu"));
}

// A submenu that would run off the screen's right edge opens to its parent's left instead.
TEST_F(Submenus, OpensLeftwardsAtTheScreensRightEdge) {
    SetWindowPos(main, nullptr, GetSystemMetrics(SM_CXSCREEN) - 120, 100, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    harness.run_until_idle();
    open_file_by_keyboard();
    harness.press(VK_RIGHT);
    std::vector<HWND> open = popups();
    ASSERT_EQ(open.size(), 2u);
    RECT child, parent;
    GetWindowRect(open[0], &child);  // the leftmost is the submenu now
    GetWindowRect(open[1], &parent);
    EXPECT_EQ(child.right, parent.left + border);
}

// A greyed submenu item is lit but opens nothing, by key or by pointer.
TEST_F(Submenus, AGreyedItemOpensNothing) {
    EnableMenuItem(GetSubMenu(GetMenu(main), 0), 0, MF_BYPOSITION | MF_GRAYED);
    open_file_by_keyboard();
    harness.press(VK_RETURN);
    EXPECT_EQ(popups().size(), 1u);
    harness.press(VK_ESCAPE);
    harness.press(VK_ESCAPE);
    ASSERT_EQ(popups().size(), 0u);
    open_file_by_mouse();
    move_to(item(0, 0));
    harness.advance(1000);
    click(item(0, 0));
    EXPECT_EQ(popups().size(), 1u);
}

}  // namespace
