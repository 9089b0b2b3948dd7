// The system menu of a window with WS_SYSMENU: opened by Alt+Space, Alt+minus and the caption's
// icon, its items greyed by the window's styles, driven by keys and the mouse, and the messages
// its owner sees on the way.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "setup_resources.h"
#include "testing/harness.h"
#include "testing/test_program.h"
#include "picture_check.h"

namespace {

constexpr DWORD kBackdropStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_VISIBLE;
constexpr DWORD kGreyed = MF_GRAYED | MF_DISABLED;

struct Seen {
    UINT message;
    WPARAM wparam;
    LPARAM lparam;
    bool operator==(const Seen& o) const { return message == o.message && wparam == o.wparam && lparam == o.lparam; }
};
std::vector<Seen> seen;
DWORD window_style = kBackdropStyle;
HWND main_window;
UINT box_type = 0;  // a message box the program opens over its window, when set
int box_answer = 0;

bool recorded(UINT message) {
    return message == WM_ENTERMENULOOP || message == WM_EXITMENULOOP || message == WM_INITMENU ||
           message == WM_INITMENUPOPUP || message == WM_MENUSELECT || message == WM_SYSCOMMAND;
}

LRESULT CALLBACK proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    if (recorded(msg)) seen.push_back(Seen{msg, msg == WM_INITMENU || msg == WM_INITMENUPOPUP ? 0 : wp, lp});
    if (msg == WM_DESTROY) PostQuitMessage(0);
    if (msg == WM_USER) box_answer = MessageBoxA(hwnd, "Are you sure?", "Question", box_type);
    return DefWindowProcA(hwnd, msg, wp, lp);
}

int run(HINSTANCE instance) {
    w32::testing::register_window_class(instance, "Backdrop", proc, GetSysColorBrush(COLOR_BACKGROUND));
    main_window = CreateWindowExA(0, "Backdrop", "SETUP", window_style, 0, 0, 640, 480, nullptr, nullptr, instance,
                                  nullptr);
    if (box_type) PostMessageA(main_window, WM_USER, 0, 0);
    return w32::testing::run_message_loop();
}

uint32_t screen_colour(int index) {
    COLORREF c = GetSysColor(index);
    return (static_cast<uint32_t>(GetRValue(c)) << 16) | (GetGValue(c) << 8) | GetBValue(c);
}

Seen selected(UINT command, UINT flags) {
    return Seen{WM_MENUSELECT, MAKEWPARAM(command, MF_SYSMENU | MF_HILITE | flags), 0};
}

class SystemMenuTest : public ::testing::Test {
protected:
    void start(DWORD style = kBackdropStyle, UINT box = 0) {
        seen.clear();
        window_style = style;
        box_type = box;
        box_answer = 0;
        harness.start(run, setup_resources());
    }

    // The open menu's window, or null.
    HWND menu() const {
        return harness.window_of_class("#32768");
    }
    // The WM_MENUSELECT reports, without their menu handles; and the command that was posted.
    std::vector<Seen> selections() const {
        std::vector<Seen> out;
        for (Seen s : seen)
            if (s.message == WM_MENUSELECT) out.push_back(Seen{s.message, s.wparam, 0});
        return out;
    }
    WPARAM command() const {
        for (const Seen& s : seen)
            if (s.message == WM_SYSCOMMAND && (s.wparam & 0xFFF0) != SC_KEYMENU && (s.wparam & 0xFFF0) != SC_MOUSEMENU)
                return s.wparam & 0xFFF0;
        return 0;
    }
    POINT icon() const {
        RECT r;
        GetWindowRect(main_window, &r);
        return POINT{r.left + 8, r.top + 10};
    }
    // The centre of the menu's n-th row of 17 pixels below its 3-pixel border.
    POINT row(int n) const {
        RECT r;
        GetWindowRect(menu(), &r);
        return POINT{(r.left + r.right) / 2, r.top + 3 + 17 * n + 8};
    }

    w32::testing::Harness harness;
};

TEST_F(SystemMenuTest, AltSpaceOpensItWithTheFirstItemSelectedAndEscapeClosesIt) {
    start();
    harness.press_with(VK_MENU, VK_SPACE);
    ASSERT_NE(menu(), nullptr);
    std::vector<UINT> order;
    for (const Seen& s : seen) order.push_back(s.message);
    EXPECT_EQ(order, (std::vector<UINT>{WM_SYSCOMMAND, WM_ENTERMENULOOP, WM_INITMENU, WM_INITMENUPOPUP,
                                        WM_MENUSELECT}));
    ASSERT_EQ(seen.size(), 5u);
    EXPECT_EQ(seen[0], (Seen{WM_SYSCOMMAND, SC_KEYMENU, ' '}));
    EXPECT_EQ(seen[1], (Seen{WM_ENTERMENULOOP, FALSE, 0}));
    EXPECT_EQ(HIWORD(seen[3].lparam), TRUE) << "WM_INITMENUPOPUP says it is the system menu";
    EXPECT_EQ(selections(), (std::vector<Seen>{selected(SC_RESTORE, kGreyed)}));
    EXPECT_EQ(GetActiveWindow(), main_window) << "the menu does not take the activation";

    seen.clear();
    harness.press(VK_ESCAPE);
    EXPECT_EQ(menu(), nullptr);
    EXPECT_EQ(seen, (std::vector<Seen>{Seen{WM_MENUSELECT, MAKEWPARAM(0, 0xFFFF), 0}, Seen{WM_EXITMENULOOP, FALSE, 0}}));
    EXPECT_EQ(command(), 0u);
    EXPECT_TRUE(IsWindow(main_window));
}

TEST_F(SystemMenuTest, TheArrowsWalkTheItemsGreyedAsTheStylesAllow) {
    start();
    harness.press_with(VK_MENU, VK_SPACE);
    for (int i = 0; i < 6; ++i) harness.press(VK_DOWN);
    harness.press(VK_UP);
    EXPECT_EQ(selections(), (std::vector<Seen>{selected(SC_RESTORE, kGreyed), selected(SC_MOVE, 0),
                                               selected(SC_SIZE, kGreyed), selected(SC_MINIMIZE, 0),
                                               selected(SC_MAXIMIZE, kGreyed), selected(SC_CLOSE, 0),
                                               selected(SC_RESTORE, kGreyed), selected(SC_CLOSE, 0)}))
        << "the separator is skipped and the walk goes round";
}

struct ChoiceCase {
    const char* name;
    std::vector<UINT> keys;  // after Alt+Space
    const char* typed;
    WPARAM command;  // 0: nothing chosen
    bool stays_open;
};

class SystemMenuChoice : public SystemMenuTest, public ::testing::WithParamInterface<ChoiceCase> {};

TEST_P(SystemMenuChoice, PostsTheCommandOfTheChosenItem) {
    start();
    harness.press_with(VK_MENU, VK_SPACE);
    for (UINT vk : GetParam().keys) harness.press(vk);
    harness.type(GetParam().typed);
    EXPECT_EQ(command(), GetParam().command);
    EXPECT_EQ(menu() != nullptr, GetParam().stays_open);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, SystemMenuChoice,
    ::testing::Values(ChoiceCase{"EnterOnMinimize", {VK_DOWN, VK_DOWN, VK_DOWN, VK_RETURN}, "", SC_MINIMIZE, false},
                      ChoiceCase{"MnemonicOfClose", {}, "c", SC_CLOSE, false},
                      ChoiceCase{"MnemonicOfMinimize", {}, "N", SC_MINIMIZE, false},
                      ChoiceCase{"EnterOnGreyedRestore", {VK_RETURN}, "", 0, true},
                      ChoiceCase{"MnemonicOfGreyedMaximize", {}, "x", 0, true},
                      ChoiceCase{"UnknownLetter", {}, "q", 0, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SystemMenuTest, ChosenMinimizeMinimisesTheHostWindow) {
    start();
    harness.press_with(VK_MENU, VK_SPACE);
    harness.type("n");
    EXPECT_EQ(harness.host_minimized(), 1);
}

TEST_F(SystemMenuTest, TheIconOpensItForTheMouseAndAClickChooses) {
    start();
    POINT p = icon();
    harness.click_at(p.x, p.y);
    ASSERT_NE(menu(), nullptr) << "releasing over the icon leaves it open";
    EXPECT_TRUE(selections().empty()) << "nothing is selected yet";
    POINT close = row(5);
    close.y += 9;  // below the separator
    harness.mouse_move_to(close.x, close.y);
    EXPECT_EQ(selections().back(), selected(SC_CLOSE, MF_MOUSESELECT));
    harness.click_at(close.x, close.y);
    EXPECT_EQ(command(), static_cast<WPARAM>(SC_CLOSE));
    EXPECT_FALSE(IsWindow(main_window));
}

TEST_F(SystemMenuTest, AClickOutsideClosesItAndADoubleClickOnTheIconCloses) {
    start();
    POINT p = icon();
    harness.click_at(p.x, p.y);
    harness.click_at(400, 300);
    EXPECT_EQ(menu(), nullptr);
    EXPECT_EQ(command(), 0u);
    ScreenToClient(main_window, &p);
    harness.double_click_client(main_window, p.x, p.y);
    EXPECT_EQ(command(), static_cast<WPARAM>(SC_CLOSE));
}

TEST_F(SystemMenuTest, IsDrawnAsAClassicPopup) {
    start();
    harness.press_with(VK_MENU, VK_SPACE);
    harness.press(VK_DOWN);  // Move
    HWND m = menu();
    ASSERT_NE(m, nullptr);
    RECT r;
    GetWindowRect(m, &r);
    RECT caption;
    GetWindowRect(main_window, &caption);
    EXPECT_EQ(r.top, caption.top + 3 + 18) << "just under the caption";
    EXPECT_EQ(harness.pixel(r.left, r.top), screen_colour(COLOR_3DLIGHT)) << "a raised edge";
    EXPECT_EQ(harness.pixel(r.left + 1, r.top + 1), screen_colour(COLOR_3DHILIGHT));
    EXPECT_EQ(harness.pixel(r.right - 1, r.bottom - 1), screen_colour(COLOR_3DDKSHADOW));
    POINT move = row(1), restore = row(0);
    EXPECT_EQ(harness.pixel(r.right - 5, move.y), screen_colour(COLOR_HIGHLIGHT)) << "the selected row";
    EXPECT_EQ(harness.pixel(r.right - 5, restore.y), screen_colour(COLOR_MENU));
    int embossed = 0;
    for (int x = r.left + 3; x < r.right - 3; ++x)
        for (int y = restore.y - 6; y < restore.y + 7; ++y) embossed += harness.pixel(x, y) == screen_colour(COLOR_3DHILIGHT);
    EXPECT_GT(embossed, 10) << "the greyed Restore is embossed";
    EXPECT_TRUE(picture_test::looks_as_before(harness, "system-menu"));
}

TEST_F(SystemMenuTest, MoveFromTheMenuFollowsTheArrowsUntilEnter) {
    start();
    harness.press_with(VK_MENU, VK_SPACE);
    harness.type("m");
    EXPECT_EQ(menu(), nullptr);
    harness.press(VK_RIGHT);
    harness.press(VK_DOWN);
    harness.press(VK_DOWN);
    harness.press(VK_RETURN);
    RECT r;
    GetWindowRect(main_window, &r);
    EXPECT_EQ(r.left, 8);
    EXPECT_EQ(r.top, 16);
    harness.press_with(VK_MENU, VK_SPACE);
    harness.type("m");
    harness.press(VK_LEFT);
    harness.press(VK_ESCAPE);
    GetWindowRect(main_window, &r);
    EXPECT_EQ(r.left, 8) << "Escape puts it back";
}

TEST_F(SystemMenuTest, TimersRunWhileItIsOpenAndItEndsWithItsWindow) {
    start();
    harness.press_with(VK_MENU, VK_SPACE);
    ASSERT_NE(menu(), nullptr);
    SetTimer(main_window, 1, 100, [](HWND hwnd, UINT, UINT_PTR, DWORD) { DestroyWindow(hwnd); });
    harness.advance(100);
    EXPECT_EQ(menu(), nullptr);
    EXPECT_TRUE(harness.finished());
}

// A window that cannot be sized, minimised or maximised, as a dialog, has only Move and Close.
TEST_F(SystemMenuTest, AFixedWindowHasTheShortMenuAndAltMinusOpensIt) {
    start(WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE);
    harness.press_with(VK_MENU, VK_OEM_MINUS);
    ASSERT_NE(menu(), nullptr);
    harness.press(VK_DOWN);
    harness.press(VK_DOWN);
    EXPECT_EQ(selections(), (std::vector<Seen>{selected(SC_MOVE, 0), selected(SC_CLOSE, 0), selected(SC_MOVE, 0)}));
}

TEST_F(SystemMenuTest, WithoutWsSysmenuAltSpaceOnlyBeeps) {
    start(WS_POPUP | WS_CAPTION | WS_VISIBLE);
    harness.press_with(VK_MENU, VK_SPACE);
    EXPECT_EQ(menu(), nullptr);
    EXPECT_EQ(harness.beeps(), 1);
}

// A message box that cannot be cancelled greys Close in its menu as in its caption.
struct BoxCase {
    const char* name;
    UINT type;
    int answer;  // after Alt+Space and C; 0: the box is still open
};

class MessageBoxMenu : public SystemMenuTest, public ::testing::WithParamInterface<BoxCase> {};

TEST_P(MessageBoxMenu, CloseIsCancelUnlessTheBoxCannotBeCancelled) {
    start(kBackdropStyle, GetParam().type);
    ASSERT_NE(harness.window("Question"), nullptr);
    harness.press_with(VK_MENU, VK_SPACE);
    ASSERT_NE(menu(), nullptr);
    harness.type("c");
    EXPECT_EQ(box_answer, GetParam().answer);
    EXPECT_EQ(harness.window("Question") != nullptr, GetParam().answer == 0);
}

INSTANTIATE_TEST_SUITE_P(Types, MessageBoxMenu,
                         ::testing::Values(BoxCase{"OkCancel", MB_OKCANCEL, IDCANCEL}, BoxCase{"YesNo", MB_YESNO, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
