// The messages a window hears while it is made, in Windows' order: WM_GETMINMAXINFO first for
// an overlapped or sizing window; WM_SIZE and WM_MOVE at once for a child (then its parent's
// WM_PARENTNOTIFY), at the first show for a top-level window; the show of a WS_VISIBLE window
// inside the call.
#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "message_log.h"
#include "setup_resources.h"

namespace {

using message_log::create;

HWND parent;

struct CreationCase {
    const char* name;
    std::function<void()> prepare;  // windows made before the log starts
    std::function<void()> act;
    std::vector<std::string> expected;  // "returned" marks where the call returned
};

void PrintTo(const CreationCase& c, std::ostream* os) { *os << c.name; }

class CreationOrder : public ::testing::TestWithParam<CreationCase> {
protected:
    w32::testing::Harness harness;
};

TEST_P(CreationOrder, IsTheOneWindowsSends) {
    const CreationCase& c = GetParam();
    message_log::start(harness);
    if (c.prepare) c.prepare();
    harness.run_until_idle();
    message_log::clear();
    c.act();
    message_log::mark("returned");
    harness.run_until_idle();
    EXPECT_EQ(message_log::lines(), c.expected);
}

void hidden_parent() { parent = create("parent", 0, WS_POPUP, {0, 0, 300, 200}); }
void visible_parent() { parent = create("parent", 0, WS_POPUP | WS_VISIBLE, {0, 0, 300, 200}); }
void child_with(DWORD ex_style, DWORD style) { create("child", ex_style, WS_CHILD | style, {10, 20, 50, 30}, parent); }

const std::vector<std::string> hidden_popup = {"main WM_NCCREATE", "main WM_NCCALCSIZE 0", "main WM_CREATE",
                                               "returned"};
const std::vector<std::string> asking_limits = {"main WM_GETMINMAXINFO", "main WM_NCCREATE", "main WM_NCCALCSIZE 0",
                                                "main WM_CREATE", "returned"};
const std::vector<std::string> hidden_child = {"child WM_NCCREATE", "child WM_NCCALCSIZE 0", "child WM_CREATE",
                                               "child WM_SIZE 50x30",  "child WM_MOVE 10,20",  "parent WM_PARENTNOTIFY create",
                                               "returned"};

std::vector<std::string> without(std::vector<std::string> lines, const std::string& line) {
    std::erase(lines, line);
    return lines;
}

INSTANTIATE_TEST_SUITE_P(
    Table, CreationOrder,
    ::testing::Values(
        CreationCase{"HiddenOverlapped", nullptr, [] { create("main", 0, WS_OVERLAPPEDWINDOW, {10, 10, 200, 150}); },
                     asking_limits},
        CreationCase{"HiddenPopup", nullptr, [] { create("main", 0, WS_POPUP | WS_CAPTION, {10, 10, 200, 150}); },
                     hidden_popup},
        CreationCase{"HiddenSizingPopup", nullptr,
                     [] { create("main", 0, WS_POPUP | WS_THICKFRAME, {10, 10, 200, 150}); }, asking_limits},
        CreationCase{"HiddenChild", hidden_parent, [] { child_with(0, 0); }, hidden_child},
        CreationCase{"ChildWithoutParentNotify", hidden_parent, [] { child_with(WS_EX_NOPARENTNOTIFY, 0); },
                     without(hidden_child, "parent WM_PARENTNOTIFY create")},
        CreationCase{"VisibleChildOfHiddenParent", hidden_parent, [] { child_with(0, WS_VISIBLE); },
                     {"child WM_NCCREATE", "child WM_NCCALCSIZE 0", "child WM_CREATE", "child WM_SIZE 50x30",
                      "child WM_MOVE 10,20", "parent WM_PARENTNOTIFY create", "child WM_SHOWWINDOW 1",
                      "child WM_WINDOWPOSCHANGING",
                      "child WM_WINDOWPOSCHANGED NOSIZE NOMOVE NOZORDER NOACTIVATE SHOWWINDOW NOCLIENTSIZE NOCLIENTMOVE",
                      "returned"}},
        // Seen at once, it gets its frame and background before the call returns.
        CreationCase{"VisibleChildOfVisibleParent", visible_parent, [] { child_with(0, WS_VISIBLE); },
                     {"child WM_NCCREATE", "child WM_NCCALCSIZE 0", "child WM_CREATE", "child WM_SIZE 50x30",
                      "child WM_MOVE 10,20", "parent WM_PARENTNOTIFY create", "child WM_SHOWWINDOW 1",
                      "child WM_WINDOWPOSCHANGING", "child WM_NCPAINT", "child WM_ERASEBKGND",
                      "child WM_WINDOWPOSCHANGED NOSIZE NOMOVE NOZORDER NOACTIVATE SHOWWINDOW NOCLIENTSIZE NOCLIENTMOVE",
                      "returned", "child WM_PAINT"}},
        // The program's first window to be active: the program hears of its activation first.
        CreationCase{"VisiblePopup", nullptr, [] { create("main", 0, WS_POPUP | WS_VISIBLE, {100, 100, 200, 100}); },
                     {"main WM_NCCREATE", "main WM_NCCALCSIZE 0", "main WM_CREATE", "main WM_SHOWWINDOW 1",
                      "main WM_WINDOWPOSCHANGING", "main WM_ACTIVATEAPP 1", "main WM_NCACTIVATE 1", "main WM_ACTIVATE 1",
                      "main WM_SETFOCUS", "main WM_NCPAINT", "main WM_ERASEBKGND",
                      "main WM_WINDOWPOSCHANGED NOSIZE NOMOVE SHOWWINDOW", "main WM_MOVE 100,100",
                      "main WM_SIZE 200x100", "returned", "main WM_PAINT"}}),
    [](const ::testing::TestParamInfo<CreationCase>& info) { return std::string(info.param.name); });

// The size limits a window answers bound the size it is made with and every later size.
LRESULT CALLBACK small_limits_proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_GETMINMAXINFO) {
        auto* info = reinterpret_cast<MINMAXINFO*>(lp);
        info->ptMinTrackSize = POINT{150, 120};
        info->ptMaxTrackSize = POINT{300, 200};
        return 0;
    }
    return DefWindowProcA(hwnd, msg, wp, lp);
}

struct LimitCase {
    const char* name;
    DWORD style;
    SIZE asked;
    SIZE made;
};

void PrintTo(const LimitCase& c, std::ostream* os) { *os << c.name; }

class SizeLimits : public ::testing::TestWithParam<LimitCase> {
protected:
    w32::testing::Harness harness;
};

TEST_P(SizeLimits, BoundTheSizeAtCreationAndLater) {
    const LimitCase& c = GetParam();
    HWND hwnd = nullptr;
    SIZE created{}, moved{};
    auto size_of = [](HWND h) {
        RECT r;
        GetWindowRect(h, &r);
        return SIZE{r.right - r.left, r.bottom - r.top};
    };
    harness.start(
        [&](HINSTANCE instance) {
            WNDCLASSA wc{};
            wc.lpfnWndProc = small_limits_proc;
            wc.hInstance = instance;
            wc.lpszClassName = "Limited";
            RegisterClassA(&wc);
            hwnd = CreateWindowExA(0, "Limited", "limited", c.style, 0, 0, c.asked.cx, c.asked.cy, nullptr, nullptr,
                                   instance, nullptr);
            created = size_of(hwnd);
            MoveWindow(hwnd, 0, 0, c.asked.cx, c.asked.cy, FALSE);
            moved = size_of(hwnd);
            return 0;
        },
        setup_resources());
    ASSERT_NE(hwnd, nullptr);
    EXPECT_EQ(created.cx, c.made.cx);
    EXPECT_EQ(created.cy, c.made.cy);
    EXPECT_EQ(moved.cx, c.made.cx);
    EXPECT_EQ(moved.cy, c.made.cy);
}

INSTANTIATE_TEST_SUITE_P(
    Table, SizeLimits,
    ::testing::Values(LimitCase{"OverlappedTooSmall", WS_OVERLAPPEDWINDOW, {20, 20}, {150, 120}},
                      LimitCase{"OverlappedTooLarge", WS_OVERLAPPEDWINDOW, {900, 700}, {300, 200}},
                      LimitCase{"SizingPopupTooLarge", WS_POPUP | WS_THICKFRAME, {900, 700}, {300, 200}},
                      LimitCase{"PopupIsNotAsked", WS_POPUP | WS_CAPTION, {20, 900}, {20, 900}}),
    [](const ::testing::TestParamInfo<LimitCase>& info) { return std::string(info.param.name); });

}  // namespace
