// When a window gets its frame, its background and its paint: what the window manager shows,
// moves or uncovers is erased before the call returns, what the program invalidates is erased
// in BeginPaint.
#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "setup_resources.h"
#include "testing/harness.h"
#include "testing/test_program.h"

namespace {

std::vector<std::string> events;
HWND parent;
HWND child;
HWND cover;

LRESULT CALLBACK recording_proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    const char* what = msg == WM_NCPAINT      ? "ncpaint"
                       : msg == WM_ERASEBKGND ? "erase"
                       : msg == WM_PAINT      ? "paint"
                                              : nullptr;
    const char* who = hwnd == parent ? "parent" : hwnd == child ? "child" : nullptr;
    if (what && who) events.push_back(std::string(who) + " " + what);
    return DefWindowProcA(hwnd, msg, wp, lp);
}

// A captioned window that does not clip its children, a bordered child in its client area, and
// a window that can cover both; nothing shown yet.
int create_windows(HINSTANCE instance) {
    w32::testing::register_window_class(instance, "Painted", recording_proc, GetSysColorBrush(COLOR_3DFACE));
    parent = CreateWindowExA(0, "Painted", "parent", WS_POPUP | WS_CAPTION, 100, 100, 300, 200, nullptr, nullptr,
                             instance, nullptr);
    child = CreateWindowExA(0, "Painted", "child", WS_CHILD | WS_VISIBLE | WS_BORDER, 20, 20, 100, 60, parent,
                            nullptr, instance, nullptr);
    cover = CreateWindowExA(0, "Painted", "cover", WS_POPUP, 110, 130, 100, 80, nullptr, nullptr, instance, nullptr);
    return w32::testing::run_message_loop();
}

void show(HWND hwnd) { ShowWindow(hwnd, SW_SHOWNOACTIVATE); }

struct PaintCase {
    const char* name;
    bool shown_before;  // the parent is on the screen, painted, beforehand
    std::function<void()> act;
    std::vector<std::string> expected;  // "returned" marks where the call returned
};

void PrintTo(const PaintCase& c, std::ostream* os) { *os << c.name; }

class PaintOrder : public ::testing::TestWithParam<PaintCase> {
protected:
    w32::testing::Harness harness;
};

TEST_P(PaintOrder, IsTheOneWindowsSends) {
    const PaintCase& c = GetParam();
    harness.start(create_windows, setup_resources());
    if (c.shown_before) {
        show(parent);
        harness.run_until_idle();
    }
    events.clear();
    c.act();
    events.push_back("returned");
    harness.run_until_idle();
    EXPECT_EQ(events, c.expected);
}

const std::vector<std::string> erased_at_once = {"parent ncpaint", "parent erase", "child ncpaint", "child erase",
                                                 "returned",       "parent paint", "child paint"};

// A child's border lies in its parent's client area, so what the parent repaints there gives the
// child its frame again.
INSTANTIATE_TEST_SUITE_P(
    Table, PaintOrder,
    ::testing::Values(
        PaintCase{"Shown", false, [] { show(parent); }, erased_at_once},
        PaintCase{"Moved", true, [] { SetWindowPos(parent, nullptr, 150, 120, 0, 0, SWP_NOSIZE | SWP_NOZORDER); },
                  erased_at_once},
        // The cover lay over the parent's client area and the child's lower border.
        PaintCase{"Uncovered", true,
                  [] {
                      show(cover);
                      UpdateWindow(cover);
                      ShowWindow(cover, SW_HIDE);
                  },
                  {"parent erase", "child ncpaint", "child erase", "returned", "parent paint", "child paint"}},
        PaintCase{"BroughtToTopInView", true,
                  [] { SetWindowPos(parent, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE); },
                  {"returned"}},
        PaintCase{"InvalidatedWithErase", true, [] { InvalidateRect(parent, nullptr, TRUE); },
                  {"returned", "parent paint", "parent erase", "child ncpaint", "child paint", "child erase"}},
        PaintCase{"InvalidatedWithoutErase", true, [] { InvalidateRect(parent, nullptr, FALSE); },
                  {"returned", "parent paint", "child ncpaint", "child paint"}},
        PaintCase{"RedrawnWithEraseNow", true,
                  [] { RedrawWindow(parent, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ERASENOW); },
                  {"parent erase", "child ncpaint", "child erase", "returned", "parent paint", "child paint"}},
        PaintCase{"RedrawnWithEraseNowNoChildren", true,
                  [] {
                      RedrawWindow(parent, nullptr, nullptr,
                                   RDW_INVALIDATE | RDW_ERASE | RDW_ERASENOW | RDW_NOCHILDREN);
                  },
                  {"parent erase", "returned", "parent paint"}}),
    [](const ::testing::TestParamInfo<PaintCase>& info) { return std::string(info.param.name); });

}  // namespace
