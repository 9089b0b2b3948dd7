// Redraw switched off: LBS_NOREDRAW and WM_SETREDRAW keep a list box's changes from being drawn
// until the program turns redraw back on and invalidates, while a plain window loses WS_VISIBLE
// for the time, without being hidden.
#include <gtest/gtest.h>

#include <vector>

#include "lists_program.h"

using namespace lists_test;

namespace {

enum class Redraw { on, off_by_style, off_by_message };

struct RedrawCase {
    const char* name;
    Redraw redraw;
    UINT message;  // a change the program makes to the three items "a", "b", "c"
    WPARAM wparam;
    LPARAM lparam;
};

class ListBoxRedrawTest : public ::testing::TestWithParam<RedrawCase> {
protected:
    void start_with(DWORD style) {
        Layout layout;
        layout.list_box_style = style | WS_BORDER;  // 0 would mean no list box
        start(harness, layout);
        list = program().list_box;
        ASSERT_NE(list, nullptr);
        for (const char* t : {"a", "b", "c"}) SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(t));
        harness.run_until_idle();
        program().owner_log.clear();
    }
    bool update_pending() const {
        RECT r{};
        return GetUpdateRect(list, &r, FALSE) != FALSE;
    }

    w32::testing::Harness harness;
    HWND list = nullptr;
};

TEST_P(ListBoxRedrawTest, ChangesAreDrawnOnlyWhileRedrawIsOn) {
    const RedrawCase& c = GetParam();
    start_with(c.redraw == Redraw::off_by_style ? LBS_NOREDRAW : 0);
    if (c.redraw == Redraw::off_by_message) SendMessageA(list, WM_SETREDRAW, FALSE, 0);
    ASSERT_FALSE(update_pending());
    SendMessageA(list, c.message, c.wparam, c.lparam);
    EXPECT_EQ(update_pending(), c.redraw == Redraw::on);
    EXPECT_TRUE(IsWindowVisible(list)) << "the list box keeps WS_VISIBLE: it is only not redrawn";
    SendMessageA(list, WM_SETREDRAW, TRUE, 0);
    EXPECT_EQ(update_pending(), c.redraw == Redraw::on) << "turning redraw on leaves the invalidating to the program";
}

LPARAM text(const char* t) { return reinterpret_cast<LPARAM>(t); }

INSTANTIATE_TEST_SUITE_P(
    Changes, ListBoxRedrawTest,
    ::testing::Values(RedrawCase{"AddOn", Redraw::on, LB_ADDSTRING, 0, text("d")},
                      RedrawCase{"AddOffByStyle", Redraw::off_by_style, LB_ADDSTRING, 0, text("d")},
                      RedrawCase{"AddOffByMessage", Redraw::off_by_message, LB_ADDSTRING, 0, text("d")},
                      RedrawCase{"SelectOn", Redraw::on, LB_SETCURSEL, 1, 0},
                      RedrawCase{"SelectOffByStyle", Redraw::off_by_style, LB_SETCURSEL, 1, 0},
                      RedrawCase{"SelectOffByMessage", Redraw::off_by_message, LB_SETCURSEL, 1, 0},
                      RedrawCase{"DeleteOn", Redraw::on, LB_DELETESTRING, 0, 0},
                      RedrawCase{"DeleteOffByMessage", Redraw::off_by_message, LB_DELETESTRING, 0, 0},
                      RedrawCase{"ResetOffByStyle", Redraw::off_by_style, LB_RESETCONTENT, 0, 0}),
    [](const ::testing::TestParamInfo<RedrawCase>& info) { return std::string(info.param.name); });

TEST_F(ListBoxRedrawTest, AnOwnerDrawnListAsksForNoDrawingWhileRedrawIsOff) {
    start_with(LBS_OWNERDRAWFIXED | LBS_HASSTRINGS);
    SendMessageA(list, WM_SETREDRAW, FALSE, 0);
    SendMessageA(list, LB_SETCURSEL, 2, 0);
    harness.run_until_idle();
    EXPECT_TRUE(program().owner_log.empty()) << program().owner_log.front();
    SendMessageA(list, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(list, nullptr, TRUE);
    harness.run_until_idle();
    EXPECT_EQ(program().owner_log.size(), 3u) << "the invalidated list draws every item";
}

TEST_F(ListBoxRedrawTest, TheScrollBarCatchesUpWhenRedrawIsTurnedOn) {
    start_with(WS_VSCROLL | LBS_DISABLENOSCROLL);
    SendMessageA(list, WM_SETREDRAW, FALSE, 0);
    for (int i = 0; i < 30; ++i) SendMessageA(list, LB_ADDSTRING, 0, text("more"));
    SendMessageA(list, WM_SETREDRAW, TRUE, 0);
    SCROLLINFO si{sizeof(SCROLLINFO), SIF_RANGE};
    ASSERT_TRUE(GetScrollInfo(list, SB_VERT, &si));
    EXPECT_EQ(si.nMax, 32);
}

// DefWindowProcA's WM_SETREDRAW, on the program's main window: the style goes and comes back,
// and the window hears nothing of it (no WM_SHOWWINDOW, no moves), as in Windows.
std::vector<UINT> heard;
WNDPROC program_proc = nullptr;
LRESULT CALLBACK listening_proc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
    heard.push_back(message);
    return CallWindowProcA(program_proc, hwnd, message, wparam, lparam);
}

TEST_F(ListBoxRedrawTest, APlainWindowLosesItsVisibleStyleWithoutBeingHidden) {
    start_with(0);
    HWND main = program().main;
    ASSERT_TRUE(IsWindowVisible(main));
    heard.clear();
    program_proc = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(main, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(listening_proc)));
    EXPECT_EQ(SendMessageA(main, WM_SETREDRAW, FALSE, 0), 0);
    EXPECT_FALSE(GetWindowLongA(main, GWL_STYLE) & WS_VISIBLE);
    EXPECT_FALSE(IsWindowVisible(list)) << "its children are not drawn either";
    SendMessageA(main, WM_SETREDRAW, TRUE, 0);
    EXPECT_TRUE(GetWindowLongA(main, GWL_STYLE) & WS_VISIBLE);
    harness.run_until_idle();
    EXPECT_EQ(heard, (std::vector<UINT>{WM_SETREDRAW, WM_SETREDRAW}));
    SetWindowLongPtrA(main, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(program_proc));
}

}  // namespace
