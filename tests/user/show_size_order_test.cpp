// What showing, hiding, moving, sizing and destroying send, in Windows' order, paint left out:
// nothing when nothing changes; WM_SIZE and WM_MOVE from WM_WINDOWPOSCHANGED only for what the
// client area changed, and at a top-level window's first show; the activation handed over once
// a hidden window heard WM_WINDOWPOSCHANGED.
#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "message_log.h"

namespace {

using message_log::create;

HWND main_window;
HWND child;
HWND other;   // hidden, never shown yet
HWND framed;  // hidden, with a sizing border

// An active window with a child, and two hidden windows.
void prepare_windows() {
    framed = create("framed", 0, WS_POPUP | WS_THICKFRAME, {500, 100, 200, 150});
    other = create("other", 0, WS_POPUP, {400, 300, 120, 80});
    main_window = create("main", 0, WS_POPUP | WS_VISIBLE, {100, 100, 400, 300});
    child = create("child", 0, WS_CHILD | WS_VISIBLE, {10, 20, 50, 30}, main_window);
}

struct ShowCase {
    const char* name;
    std::function<void()> before;  // more to do before the log starts
    std::function<void()> act;
    std::vector<std::string> expected;  // "returned" marks where the call returned
};

void PrintTo(const ShowCase& c, std::ostream* os) { *os << c.name; }

class ShowSizeOrder : public ::testing::TestWithParam<ShowCase> {
protected:
    w32::testing::Harness harness;
};

TEST_P(ShowSizeOrder, IsTheOneWindowsSends) {
    const ShowCase& c = GetParam();
    message_log::start(harness);
    prepare_windows();
    if (c.before) c.before();
    harness.run_until_idle();
    if (!c.before) ASSERT_EQ(GetActiveWindow(), main_window);
    message_log::clear(message_log::Paint::left_out);
    c.act();
    message_log::mark("returned");
    harness.run_until_idle();
    EXPECT_EQ(message_log::lines(), c.expected);
}

void show_other() { ShowWindow(other, SW_SHOW); }

std::vector<std::string> then_returned(std::initializer_list<const char*> lines) {
    std::vector<std::string> out(lines.begin(), lines.end());
    out.push_back("returned");
    return out;
}

INSTANTIATE_TEST_SUITE_P(
    Table, ShowSizeOrder,
    ::testing::Values(
        ShowCase{"ShowingAVisibleWindow", nullptr, [] { ShowWindow(main_window, SW_SHOW); }, {"returned"}},
        ShowCase{"ShowingAVisibleChild", nullptr, [] { ShowWindow(child, SW_SHOWNORMAL); }, {"returned"}},
        ShowCase{"HidingAHiddenWindow", nullptr, [] { ShowWindow(other, SW_HIDE); }, {"returned"}},
        ShowCase{"FirstShowOfAHiddenWindow", nullptr, show_other,
                 then_returned({"other WM_SHOWWINDOW 1", "other WM_WINDOWPOSCHANGING", "main WM_NCACTIVATE 0",
                                "main WM_ACTIVATE 0", "other WM_NCACTIVATE 1", "other WM_ACTIVATE 1",
                                "main WM_KILLFOCUS", "other WM_SETFOCUS",
                                "other WM_WINDOWPOSCHANGED NOSIZE NOMOVE SHOWWINDOW", "other WM_MOVE 400,300",
                                "other WM_SIZE 120x80"})},
        // Shown again, its client area is where and as large as it was: no WM_SIZE or WM_MOVE.
        ShowCase{"SecondShowWithoutActivation",
                 [] {
                     ShowWindow(other, SW_SHOWNA);
                     ShowWindow(other, SW_HIDE);
                 },
                 [] { ShowWindow(other, SW_SHOWNA); },
                 then_returned({"other WM_SHOWWINDOW 1", "other WM_WINDOWPOSCHANGING",
                                "other WM_WINDOWPOSCHANGED NOSIZE NOMOVE NOZORDER NOACTIVATE SHOWWINDOW NOCLIENTSIZE "
                                "NOCLIENTMOVE"})},
        ShowCase{"Moved", nullptr, [] { SetWindowPos(main_window, nullptr, 120, 130, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE); },
                 then_returned({"main WM_WINDOWPOSCHANGING",
                                "main WM_WINDOWPOSCHANGED NOSIZE NOZORDER NOACTIVATE NOCLIENTSIZE", "main WM_MOVE 120,130"})},
        ShowCase{"Sized", nullptr, [] { SetWindowPos(main_window, nullptr, 0, 0, 300, 200, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE); },
                 then_returned({"main WM_WINDOWPOSCHANGING", "main WM_NCCALCSIZE 1",
                                "main WM_WINDOWPOSCHANGED NOMOVE NOZORDER NOACTIVATE NOCLIENTMOVE", "main WM_SIZE 300x200"})},
        // A sizing border makes the window ask for its limits whenever its size is to change.
        ShowCase{"SizedWithASizingBorder", nullptr,
                 [] { SetWindowPos(framed, nullptr, 0, 0, 300, 200, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE); },
                 then_returned({"framed WM_WINDOWPOSCHANGING", "framed WM_GETMINMAXINFO", "framed WM_NCCALCSIZE 1",
                                "framed WM_WINDOWPOSCHANGED NOMOVE NOZORDER NOACTIVATE NOCLIENTMOVE",
                                "framed WM_SIZE 292x192"})},
        ShowCase{"PlacedWhereItIs", nullptr,
                 [] { SetWindowPos(main_window, nullptr, 100, 100, 400, 300, SWP_NOZORDER | SWP_NOACTIVATE); },
                 then_returned({"main WM_WINDOWPOSCHANGING",
                                "main WM_WINDOWPOSCHANGED NOZORDER NOACTIVATE NOCLIENTSIZE NOCLIENTMOVE"})},
        // A new frame moves the client area inside the window rectangle.
        ShowCase{"FrameChanged",
                 [] { SetWindowLongA(main_window, GWL_STYLE, WS_POPUP | WS_VISIBLE | WS_DLGFRAME); },
                 [] { SetWindowPos(main_window, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED); },
                 then_returned({"main WM_WINDOWPOSCHANGING", "main WM_NCCALCSIZE 1",
                                "main WM_WINDOWPOSCHANGED NOSIZE NOMOVE NOZORDER NOACTIVATE FRAMECHANGED",
                                "main WM_MOVE 103,103", "main WM_SIZE 394x294"})},
        ShowCase{"ChildActivatedAndMoved", nullptr,
                 [] { SetWindowPos(child, nullptr, 15, 25, 0, 0, SWP_NOSIZE | SWP_NOZORDER); },
                 then_returned({"child WM_WINDOWPOSCHANGING", "child WM_CHILDACTIVATE",
                                "child WM_WINDOWPOSCHANGED NOSIZE NOZORDER NOCLIENTSIZE", "child WM_MOVE 15,25"})},
        ShowCase{"ChildMovedWithMoveWindow", nullptr, [] { MoveWindow(child, 15, 25, 50, 30, TRUE); },
                 then_returned({"child WM_WINDOWPOSCHANGING",
                                "child WM_WINDOWPOSCHANGED NOZORDER NOACTIVATE NOCLIENTSIZE", "child WM_MOVE 15,25"})},
        ShowCase{"HidingTheChild", nullptr, [] { ShowWindow(child, SW_HIDE); },
                 then_returned({"child WM_SHOWWINDOW 0", "child WM_WINDOWPOSCHANGING",
                                "child WM_WINDOWPOSCHANGED NOSIZE NOMOVE NOZORDER NOACTIVATE HIDEWINDOW NOCLIENTSIZE "
                                "NOCLIENTMOVE"})},
        // A visible child hears that it is hidden; its parent heard of it first.
        ShowCase{"DestroyingTheChild", nullptr, [] { DestroyWindow(child); },
                 then_returned({"main WM_PARENTNOTIFY destroy", "child WM_SHOWWINDOW 0", "child WM_WINDOWPOSCHANGING",
                                "child WM_WINDOWPOSCHANGED NOSIZE NOMOVE NOZORDER NOACTIVATE HIDEWINDOW NOCLIENTSIZE "
                                "NOCLIENTMOVE",
                                "child WM_DESTROY", "child WM_NCDESTROY"})},
        // The last active window hidden: the program loses the activation, all its windows hear it.
        ShowCase{"HidingTheOnlyActiveWindow", nullptr, [] { ShowWindow(main_window, SW_HIDE); },
                 then_returned({"main WM_SHOWWINDOW 0", "main WM_WINDOWPOSCHANGING",
                                "main WM_WINDOWPOSCHANGED NOSIZE NOMOVE HIDEWINDOW NOCLIENTSIZE NOCLIENTMOVE",
                                "main WM_NCACTIVATE 0", "main WM_ACTIVATE 0", "main WM_ACTIVATEAPP 0",
                                "other WM_ACTIVATEAPP 0", "framed WM_ACTIVATEAPP 0", "main WM_KILLFOCUS"})},
        // A top-level window destroyed hears no WM_SHOWWINDOW; the activation goes back first.
        ShowCase{"DestroyingTheActiveWindow", show_other, [] { DestroyWindow(other); },
                 then_returned({"other WM_WINDOWPOSCHANGING",
                                "other WM_WINDOWPOSCHANGED NOSIZE NOMOVE NOZORDER NOACTIVATE HIDEWINDOW NOCLIENTSIZE "
                                "NOCLIENTMOVE",
                                "other WM_NCACTIVATE 0", "other WM_ACTIVATE 0", "main WM_WINDOWPOSCHANGING",
                                "main WM_WINDOWPOSCHANGED NOSIZE NOMOVE NOACTIVATE NOCLIENTSIZE NOCLIENTMOVE",
                                "main WM_NCACTIVATE 1", "main WM_ACTIVATE 1", "other WM_KILLFOCUS", "main WM_SETFOCUS",
                                "other WM_DESTROY", "other WM_NCDESTROY"})}),
    [](const ::testing::TestParamInfo<ShowCase>& info) { return std::string(info.param.name); });

}  // namespace
