// The SCROLLBAR control: what presses, drags and keys send its parent, the scroll calls with
// SB_CTL and the SBM_ messages, the ALIGN styles, and its look beside a window's own bar.
#include <windows.h>
#include <windowsx.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "message_log.h"
#include "picture_check.h"

namespace {

constexpr int bar_id = 7;

class ScrollBarControl : public ::testing::Test {
protected:
    void SetUp() override {
        message_log::start(harness);
        parent = message_log::create("parent", 0, WS_POPUP | WS_CAPTION | WS_VISIBLE, RECT{40, 40, 400, 300});
        vertical = make_bar("bar", SBS_VERT | WS_TABSTOP, RECT{20, 20, 16, 160});
        horizontal = make_bar("hbar", SBS_HORZ, RECT{60, 200, 200, 16});
        for (HWND bar : {vertical, horizontal}) set(bar, 0, 99, 10, 45);
        harness.run_until_idle();
        message_log::clear(message_log::Paint::left_out);
    }
    HWND make_bar(const char* name, DWORD style, RECT place) {
        HWND bar = CreateWindowExA(0, "SCROLLBAR", "", WS_CHILD | WS_VISIBLE | style, place.left, place.top, place.right,
                                   place.bottom, parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(bar_id)),
                                   GetModuleHandleA(nullptr), nullptr);
        message_log::name(bar, name);
        return bar;
    }
    static void set(HWND bar, int min, int max, UINT page, int pos) {
        SCROLLINFO si{sizeof si, SIF_RANGE | SIF_PAGE | SIF_POS, min, max, page, pos, 0};
        SetScrollInfo(bar, SB_CTL, &si, TRUE);
    }
    static SCROLLINFO info(HWND bar) {
        SCROLLINFO si{sizeof si, SIF_ALL, 0, 0, 0, 0, 0};
        EXPECT_TRUE(GetScrollInfo(bar, SB_CTL, &si));
        return si;
    }
    static RECT on_screen(HWND hwnd) {
        RECT r;
        GetWindowRect(hwnd, &r);
        return r;
    }
    // A point `along` pixels from the bar's start (negative: from its end), in its middle across.
    static POINT at(HWND bar, int along) {
        RECT r = on_screen(bar);
        bool vertical = GetWindowLongA(bar, GWL_STYLE) & SBS_VERT;
        int start = vertical ? r.top : r.left, end = vertical ? r.bottom : r.right;
        int a = along >= 0 ? start + along : end + along;
        return vertical ? POINT{(r.left + r.right) / 2, a} : POINT{a, (r.top + r.bottom) / 2};
    }
    void click(POINT p) {
        harness.mouse_down_at(p.x, p.y);
        harness.mouse_up_at(p.x, p.y);
    }
    // The scroll requests the parent heard since the last look, and a fresh start.
    static std::vector<std::string> requests() {
        std::vector<std::string> out;
        for (const std::string& line : message_log::lines())
            if (line.find("SCROLL ") != std::string::npos) out.push_back(line);
        message_log::clear(message_log::Paint::left_out);
        return out;
    }
    using Lines = std::vector<std::string>;
    // The request line the parent hears from the vertical or the horizontal bar for `what`
    // ("SB_THUMBTRACK 45", "SB_ENDSCROLL").
    static std::string told(bool vertical, const std::string& what) {
        return std::string("parent ") + (vertical ? "WM_VSCROLL " : "WM_HSCROLL ") + what +
               (vertical ? " from bar" : " from hbar");
    }

    w32::testing::Harness harness;
    HWND parent = nullptr;
    HWND vertical = nullptr;
    HWND horizontal = nullptr;
};

// Position 45 of 0..99 with a page of 10 puts the thumb in the middle of the track.
TEST_F(ScrollBarControl, EachPartSendsItsRequestAndEndScrollToTheParent) {
    struct {
        const char* name;
        bool vertical;
        int along;
        const char* request;
    } cases[] = {
        {"up arrow", true, 8, "parent WM_VSCROLL SB_LINEUP from bar"},
        {"down arrow", true, -8, "parent WM_VSCROLL SB_LINEDOWN from bar"},
        {"above the thumb", true, 24, "parent WM_VSCROLL SB_PAGEUP from bar"},
        {"below the thumb", true, -24, "parent WM_VSCROLL SB_PAGEDOWN from bar"},
        {"left arrow", false, 8, "parent WM_HSCROLL SB_LINEUP from hbar"},
        {"right arrow", false, -8, "parent WM_HSCROLL SB_LINEDOWN from hbar"},
        {"left of the thumb", false, 30, "parent WM_HSCROLL SB_PAGEUP from hbar"},
        {"right of the thumb", false, -30, "parent WM_HSCROLL SB_PAGEDOWN from hbar"},
    };
    for (auto c : cases) {
        HWND bar = c.vertical ? vertical : horizontal;
        click(at(bar, c.along));
        std::string end = std::string(c.vertical ? "parent WM_VSCROLL" : "parent WM_HSCROLL") + " SB_ENDSCROLL from " +
                          (c.vertical ? "bar" : "hbar");
        EXPECT_EQ(requests(), (Lines{c.request, end})) << c.name;
        EXPECT_EQ(info(bar).nPos, 45) << c.name << ": the parent moves the thumb, not the bar";
    }
}

TEST_F(ScrollBarControl, DraggingTheThumbTracksThenSetsThePosition) {
    set(vertical, 0, 99, 10, 0);
    POINT grab = at(vertical, 16 + 4);
    harness.mouse_down_at(grab.x, grab.y);
    harness.mouse_move_to(grab.x, grab.y + 40);
    SCROLLINFO during = info(vertical);
    EXPECT_GT(during.nTrackPos, 0);
    EXPECT_EQ(during.nPos, 0);
    Lines first = requests();
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first[0], "parent WM_VSCROLL SB_THUMBTRACK " + std::to_string(during.nTrackPos) + " from bar");
    harness.mouse_move_to(grab.x, on_screen(vertical).bottom + 50);
    EXPECT_EQ(info(vertical).nTrackPos, 90) << "dragged past the end: the first position of the last page";
    harness.mouse_up_at(grab.x, on_screen(vertical).bottom + 50);
    EXPECT_EQ(requests(), (Lines{"parent WM_VSCROLL SB_THUMBTRACK 90 from bar", "parent WM_VSCROLL SB_THUMBPOSITION 90 from bar",
                                 "parent WM_VSCROLL SB_ENDSCROLL from bar"}));
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_EQ(info(vertical).nTrackPos, 0) << "after the drag the track position is the position again";
}

// Dragged away from the bar the thumb goes back to where it was pressed, and comes along again
// on return; near the bar (two thicknesses to either side) it keeps following.
TEST_F(ScrollBarControl, ADraggedThumbSnapsBackAwayFromTheBarAndResumesOnReturn) {
    struct {
        const char* name;
        bool vertical;
        int across;  // from the bar's middle, to the right or below
        bool snaps_back;
    } cases[] = {
        {"vertical, near on the right", true, 39, false},  {"vertical, away on the right", true, 40, true},
        {"vertical, near on the left", true, -40, false},  {"vertical, away on the left", true, -41, true},
        {"horizontal, near below", false, 39, false},      {"horizontal, away below", false, 40, true},
        {"horizontal, near above", false, -40, false},     {"horizontal, away above", false, -41, true},
    };
    for (auto c : cases) {
        HWND bar = c.vertical ? vertical : horizontal;
        set(bar, 0, 99, 10, 0);
        POINT grab = at(bar, 16 + 4), dragged = at(bar, 16 + 4 + 40);
        POINT off = c.vertical ? POINT{dragged.x + c.across, dragged.y} : POINT{dragged.x, dragged.y + c.across};
        harness.mouse_down_at(grab.x, grab.y);
        harness.mouse_move_to(dragged.x, dragged.y);
        int tracked = info(bar).nTrackPos;
        ASSERT_GT(tracked, 0) << c.name;
        requests();
        harness.mouse_move_to(off.x, off.y);
        Lines away = c.snaps_back ? Lines{told(c.vertical, "SB_THUMBTRACK 0")} : Lines{};
        EXPECT_EQ(requests(), away) << c.name;
        EXPECT_EQ(info(bar).nTrackPos, c.snaps_back ? 0 : tracked) << c.name;
        harness.mouse_move_to(dragged.x, dragged.y);
        Lines back = c.snaps_back ? Lines{told(c.vertical, "SB_THUMBTRACK " + std::to_string(tracked))} : Lines{};
        EXPECT_EQ(requests(), back) << c.name << ": back near the bar";
        harness.mouse_move_to(off.x, off.y);
        harness.mouse_up_at(off.x, off.y);
        int final_pos = c.snaps_back ? 0 : tracked;
        Lines released = {told(c.vertical, "SB_THUMBPOSITION " + std::to_string(final_pos)), told(c.vertical, "SB_ENDSCROLL")};
        if (c.snaps_back) released.insert(released.begin(), told(c.vertical, "SB_THUMBTRACK 0"));
        EXPECT_EQ(requests(), released) << c.name << ": released away from the bar";
    }
}

// Past either end the dragged thumb stays at that end while the pointer is within four bar
// thicknesses of it, and goes back to where it was pressed (position 45) beyond.
TEST_F(ScrollBarControl, ADraggedThumbSnapsBackFarPastEitherEnd) {
    struct {
        const char* name;
        bool vertical;
        int beyond;  // pixels past the bar's end, or before its start when negative
        int track_pos;
    } cases[] = {
        {"vertical, near past the end", true, 63, 90},       {"vertical, far past the end", true, 64, 45},
        {"vertical, near before the start", true, -64, 0},   {"vertical, far before the start", true, -65, 45},
        {"horizontal, near past the end", false, 63, 90},    {"horizontal, far past the end", false, 64, 45},
        {"horizontal, near before the start", false, -64, 0}, {"horizontal, far before the start", false, -65, 45},
    };
    for (auto c : cases) {
        HWND bar = c.vertical ? vertical : horizontal;
        set(bar, 0, 99, 10, 45);
        RECT r = on_screen(bar);
        const int length = c.vertical ? r.bottom - r.top : r.right - r.left;
        POINT grab = at(bar, length / 2), dragged = at(bar, length / 2 + 20);
        POINT off = at(bar, c.beyond >= 0 ? -1 : 0);
        (c.vertical ? off.y : off.x) += c.beyond >= 0 ? c.beyond + 1 : c.beyond;
        harness.mouse_down_at(grab.x, grab.y);
        harness.mouse_move_to(dragged.x, dragged.y);
        int tracked = info(bar).nTrackPos;
        ASSERT_GT(tracked, 45) << c.name;
        requests();
        harness.mouse_move_to(off.x, off.y);
        EXPECT_EQ(requests(), Lines{told(c.vertical, "SB_THUMBTRACK " + std::to_string(c.track_pos))}) << c.name;
        EXPECT_EQ(info(bar).nTrackPos, c.track_pos) << c.name;
        harness.mouse_move_to(dragged.x, dragged.y);
        EXPECT_EQ(requests(), Lines{told(c.vertical, "SB_THUMBTRACK " + std::to_string(tracked))}) << c.name << ": back on the bar";
        harness.mouse_move_to(off.x, off.y);
        harness.mouse_up_at(off.x, off.y);
        Lines released = {told(c.vertical, "SB_THUMBTRACK " + std::to_string(c.track_pos)),
                          told(c.vertical, "SB_THUMBPOSITION " + std::to_string(c.track_pos)), told(c.vertical, "SB_ENDSCROLL")};
        EXPECT_EQ(requests(), released) << c.name << ": released there";
    }
}

std::vector<std::pair<int, UINT>> filtered;
bool eat_moves = false;

LRESULT CALLBACK record_filter(int code, WPARAM wparam, LPARAM lparam) {
    const MSG* msg = reinterpret_cast<const MSG*>(lparam);
    filtered.emplace_back(code, msg->message);
    if (eat_moves && msg->message == WM_MOUSEMOVE) return TRUE;
    return CallNextHookEx(nullptr, code, wparam, lparam);
}

// The drag's own loop lets WH_MSGFILTER hooks see its messages first, as MSGF_SCROLLBAR; a
// message a hook takes does nothing.
TEST_F(ScrollBarControl, TrackingPassesItsMessagesToMessageFilterHooks) {
    struct {
        const char* name;
        bool eat;
        Lines requests;
    } cases[] = {
        {"hook passes the moves on", false,
         {"parent WM_VSCROLL SB_THUMBTRACK 90 from bar", "parent WM_VSCROLL SB_THUMBPOSITION 90 from bar",
          "parent WM_VSCROLL SB_ENDSCROLL from bar"}},
        {"hook takes the moves", true,
         {"parent WM_VSCROLL SB_THUMBPOSITION 0 from bar", "parent WM_VSCROLL SB_ENDSCROLL from bar"}},
    };
    for (const auto& c : cases) {
        set(vertical, 0, 99, 10, 0);
        HHOOK hook = SetWindowsHookExA(WH_MSGFILTER, record_filter, nullptr, GetCurrentThreadId());
        filtered.clear();
        eat_moves = c.eat;
        POINT grab = at(vertical, 16 + 4), end = at(vertical, -1);
        harness.mouse_down_at(grab.x, grab.y);
        harness.mouse_move_to(end.x, end.y);
        harness.mouse_up_at(end.x, end.y);
        UnhookWindowsHookEx(hook);
        EXPECT_EQ(requests(), c.requests) << c.name;
        EXPECT_NE(std::find(filtered.begin(), filtered.end(), std::make_pair(MSGF_SCROLLBAR, UINT{WM_MOUSEMOVE})),
                  filtered.end())
            << c.name;
        EXPECT_EQ(filtered.back(), std::make_pair(MSGF_SCROLLBAR, UINT{WM_LBUTTONUP})) << c.name;
    }
    filtered.clear();
    click(at(vertical, 8));
    EXPECT_TRUE(filtered.empty()) << "no hooks left, nothing heard";
}

TEST_F(ScrollBarControl, AHeldArrowRepeatsOnTheTimersUntilReleased) {
    POINT arrow = at(horizontal, -8);
    const std::string line_down = "parent WM_HSCROLL SB_LINEDOWN from hbar";
    harness.mouse_down_at(arrow.x, arrow.y);
    EXPECT_EQ(requests(), (Lines{line_down}));
    harness.advance(399);
    EXPECT_EQ(requests(), Lines{}) << "the first repeat waits";
    harness.advance(1);
    harness.advance(100);
    EXPECT_EQ(requests(), (Lines{line_down, line_down, line_down}));
    harness.mouse_up_at(arrow.x, arrow.y);
    harness.advance(500);
    EXPECT_EQ(requests(), (Lines{"parent WM_HSCROLL SB_ENDSCROLL from hbar"}));
}

// Each key sends its request and SB_ENDSCROLL; the arrows of either direction serve either bar.
TEST_F(ScrollBarControl, KeysScrollTheBarThatAPressGaveTheFocus) {
    click(at(horizontal, 8));
    EXPECT_NE(harness.focus(), horizontal) << "without WS_TABSTOP a press leaves the focus";
    click(at(vertical, 8));
    ASSERT_EQ(harness.focus(), vertical) << "in the tab order a press takes the focus";
    requests();
    struct {
        UINT vk;
        const char* request;
    } cases[] = {
        {VK_UP, "SB_LINEUP"},     {VK_LEFT, "SB_LINEUP"},     {VK_DOWN, "SB_LINEDOWN"}, {VK_RIGHT, "SB_LINEDOWN"},
        {VK_PRIOR, "SB_PAGEUP"},  {VK_NEXT, "SB_PAGEDOWN"},   {VK_HOME, "SB_TOP"},      {VK_END, "SB_BOTTOM"},
    };
    for (auto c : cases) {
        harness.press(c.vk);
        EXPECT_EQ(requests(), (Lines{std::string("parent WM_VSCROLL ") + c.request + " from bar",
                                     "parent WM_VSCROLL SB_ENDSCROLL from bar"}))
            << c.request;
    }
    harness.press('A');
    EXPECT_EQ(requests(), Lines{}) << "other keys send nothing";
}

// The focused bar shows the focus by blinking its thumb at the caret's rate; without the focus
// the thumb is plain again and stays so.
TEST_F(ScrollBarControl, TheFocusedBarBlinksItsThumb) {
    POINT thumb = at(vertical, 80);
    const uint32_t plain = harness.pixel(thumb.x, thumb.y);
    const UINT blink = GetCaretBlinkTime();
    click(at(vertical, 8));
    ASSERT_EQ(harness.focus(), vertical);
    harness.run_until_idle();
    struct {
        const char* name;
        UINT wait_ms;
        bool inverted;
    } steps[] = {
        {"at once", 0, true},
        {"just before the blink", blink - 1, true},
        {"one blink", 1, false},
        {"two blinks", blink, true},
    };
    for (auto s : steps) {
        harness.advance(s.wait_ms);
        EXPECT_EQ(harness.pixel(thumb.x, thumb.y) != plain, s.inverted) << s.name;
    }
    SetFocus(parent);
    harness.run_until_idle();
    EXPECT_EQ(harness.pixel(thumb.x, thumb.y), plain) << "the focus gone";
    harness.advance(3 * blink);
    EXPECT_EQ(harness.pixel(thumb.x, thumb.y), plain) << "and no more blinking";
}

TEST_F(ScrollBarControl, DisabledArrowsAndDisabledBarsSendNothing) {
    EXPECT_TRUE(EnableScrollBar(vertical, SB_CTL, ESB_DISABLE_DOWN));
    EXPECT_FALSE(EnableScrollBar(vertical, SB_CTL, ESB_DISABLE_DOWN)) << "already so: zero";
    click(at(vertical, -8));
    EXPECT_EQ(requests(), Lines{}) << "the disabled down arrow";
    click(at(vertical, 8));
    EXPECT_EQ(requests(), (Lines{"parent WM_VSCROLL SB_LINEUP from bar", "parent WM_VSCROLL SB_ENDSCROLL from bar"}));

    EXPECT_TRUE(SendMessageA(vertical, SBM_ENABLE_ARROWS, ESB_DISABLE_BOTH, 0));
    click(at(vertical, 8));
    click(at(vertical, 80));
    EXPECT_EQ(requests(), Lines{}) << "both arrows disabled: the whole bar";
    EXPECT_TRUE(EnableScrollBar(vertical, SB_CTL, ESB_ENABLE_BOTH));

    EnableWindow(vertical, FALSE);
    click(at(vertical, 8));
    EXPECT_EQ(requests(), Lines{}) << "a disabled window";
    EnableWindow(vertical, TRUE);
    set(vertical, 0, 0, 0, 0);
    click(at(vertical, 8));
    EXPECT_EQ(requests(), Lines{}) << "an empty range";
}

TEST_F(ScrollBarControl, ScrollCallsAndMessagesRoundTrip) {
    HWND fresh = make_bar("fresh", SBS_HORZ, RECT{60, 230, 120, 16});
    int min = -1, max = -1;
    GetScrollRange(fresh, SB_CTL, &min, &max);
    EXPECT_EQ(min, 0);
    EXPECT_EQ(max, 0) << "a control's range starts empty";

    struct {
        const char* name;
        UINT mask;
        int min, max;
        UINT page;
        int pos;
        int expected_min, expected_max;
        UINT expected_page;
        int expected_pos;
    } cases[] = {
        {"all at once", SIF_RANGE | SIF_PAGE | SIF_POS, 0, 255, 16, 100, 0, 255, 16, 100},
        {"position past the last page", SIF_POS, 0, 0, 0, 250, 0, 255, 16, 240},
        {"range only keeps the page", SIF_RANGE, 10, 20, 0, 0, 10, 20, 11, 10},
        {"page larger than the range", SIF_PAGE, 0, 0, 50, 0, 10, 20, 11, 10},
        {"negative range", SIF_RANGE | SIF_PAGE | SIF_POS, -50, 50, 0, -60, -50, 50, 0, -50},
    };
    for (auto c : cases) {
        SCROLLINFO si{sizeof si, c.mask, c.min, c.max, c.page, c.pos, 0};
        EXPECT_EQ(SetScrollInfo(fresh, SB_CTL, &si, TRUE), c.expected_pos) << c.name;
        SCROLLINFO got{sizeof got, SIF_ALL, 0, 0, 0, 0, 0};
        ASSERT_TRUE(SendMessageA(fresh, SBM_GETSCROLLINFO, 0, reinterpret_cast<LPARAM>(&got))) << c.name;
        EXPECT_EQ(got.nMin, c.expected_min) << c.name;
        EXPECT_EQ(got.nMax, c.expected_max) << c.name;
        EXPECT_EQ(got.nPage, c.expected_page) << c.name;
        EXPECT_EQ(got.nPos, c.expected_pos) << c.name;
        EXPECT_EQ(got.nTrackPos, c.expected_pos) << c.name;
    }

    SendMessageA(fresh, SBM_SETRANGE, 0, 100);
    EXPECT_EQ(SendMessageA(fresh, SBM_SETPOS, 70, TRUE), 0) << "the position it had";
    EXPECT_EQ(SendMessageA(fresh, SBM_GETPOS, 0, 0), 70);
    EXPECT_EQ(SendMessageA(fresh, SBM_SETRANGEREDRAW, 0, 50), 70) << "the range moved it: the position it had";
    EXPECT_EQ(GetScrollPos(fresh, SB_CTL), 50);
    EXPECT_EQ(SendMessageA(fresh, SBM_SETRANGE, 0, 60), 0) << "the position stayed";
    SendMessageA(fresh, SBM_GETRANGE, reinterpret_cast<WPARAM>(&min), reinterpret_cast<LPARAM>(&max));
    EXPECT_EQ(min, 0);
    EXPECT_EQ(max, 60);
    EXPECT_EQ(SetScrollPos(fresh, SB_CTL, 20, TRUE), 50);
    EXPECT_EQ(ScrollBar_GetPos(fresh), 20);

    SCROLLINFO none{sizeof none, SIF_ALL, 0, 0, 0, 0, 0};
    EXPECT_FALSE(GetScrollInfo(parent, SB_CTL, &none)) << "SB_CTL on a window that is no scroll bar control";
    EXPECT_EQ(SetScrollPos(parent, SB_CTL, 5, FALSE), 0);
    EXPECT_FALSE(SetScrollRange(parent, SB_CTL, 0, 5, FALSE));

    ShowScrollBar(fresh, SB_CTL, FALSE);
    EXPECT_FALSE(IsWindowVisible(fresh));
    ShowScrollBar(fresh, SB_CTL, TRUE);
    EXPECT_TRUE(IsWindowVisible(fresh));
    set(fresh, 0, 0, 0, 0);
    EXPECT_TRUE(IsWindowVisible(fresh)) << "an empty range leaves the control where it is";
}

// The ALIGN styles put the bar against one edge of the rectangle it is made with, at the
// system's thickness.
TEST_F(ScrollBarControl, AlignStylesKeepTheSystemThicknessAgainstAnEdge) {
    const int across_v = GetSystemMetrics(SM_CXVSCROLL), across_h = GetSystemMetrics(SM_CYHSCROLL);
    struct {
        const char* name;
        DWORD style;
        RECT expected;  // left, top, right, bottom in the parent's client area
    } cases[] = {
        {"horizontal", SBS_HORZ, {10, 20, 110, 70}},
        {"top", SBS_HORZ | SBS_TOPALIGN, {10, 20, 110, 20 + across_h}},
        {"bottom", SBS_HORZ | SBS_BOTTOMALIGN, {10, 70 - across_h, 110, 70}},
        {"vertical", SBS_VERT, {10, 20, 110, 70}},
        {"left", SBS_VERT | SBS_LEFTALIGN, {10, 20, 10 + across_v, 70}},
        {"right", SBS_VERT | SBS_RIGHTALIGN, {110 - across_v, 20, 110, 70}},
        {"size box top left", SBS_SIZEBOX | SBS_SIZEBOXTOPLEFTALIGN, {10, 20, 10 + across_v, 20 + across_h}},
        {"size box bottom right", SBS_SIZEBOX | SBS_SIZEBOXBOTTOMRIGHTALIGN, {110 - across_v, 70 - across_h, 110, 70}},
    };
    for (auto c : cases) {
        HWND bar = make_bar(c.name, c.style, RECT{10, 20, 100, 50});
        RECT r = on_screen(bar);
        MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&r), 2);
        EXPECT_EQ(r.left, c.expected.left) << c.name;
        EXPECT_EQ(r.top, c.expected.top) << c.name;
        EXPECT_EQ(r.right, c.expected.right) << c.name;
        EXPECT_EQ(r.bottom, c.expected.bottom) << c.name;
        DestroyWindow(bar);
    }
}

// The control draws exactly what a window's own bar of the same length and state draws.
TEST_F(ScrollBarControl, LooksLikeAWindowsOwnBar) {
    HWND window = message_log::create("window", 0, WS_POPUP | WS_VISIBLE | WS_VSCROLL, RECT{500, 40, 100, 160});
    RECT client;
    GetClientRect(window, &client);
    HWND bar = make_bar("twin", SBS_VERT, RECT{300, 20, GetSystemMetrics(SM_CXVSCROLL), client.bottom});
    struct {
        const char* name;
        int min, max;
        UINT page;
        int pos;
        UINT disabled;
    } cases[] = {
        {"middle", 0, 99, 10, 45, ESB_ENABLE_BOTH},
        {"top, no page", 0, 20, 0, 0, ESB_ENABLE_BOTH},
        {"bottom, large page", 0, 9, 6, 4, ESB_ENABLE_BOTH},
        {"up arrow disabled", 0, 99, 10, 0, ESB_DISABLE_UP},
        {"all disabled", 0, 99, 10, 30, ESB_DISABLE_BOTH},
    };
    for (auto c : cases) {
        SCROLLINFO si{sizeof si, SIF_RANGE | SIF_PAGE | SIF_POS, c.min, c.max, c.page, c.pos, 0};
        SetScrollInfo(window, SB_VERT, &si, TRUE);
        SetScrollInfo(bar, SB_CTL, &si, TRUE);
        EnableScrollBar(window, SB_VERT, c.disabled);
        EnableScrollBar(bar, SB_CTL, c.disabled);
        harness.run_until_idle();
        POINT own{client.right, 0};
        ClientToScreen(window, &own);
        RECT twin = on_screen(bar);
        int differences = 0;
        for (int y = 0; y < client.bottom; ++y)
            for (int x = 0; x < twin.right - twin.left; ++x)
                differences += harness.pixel(own.x + x, own.y + y) != harness.pixel(twin.left + x, twin.top + y);
        EXPECT_EQ(differences, 0) << c.name;
    }
}

TEST_F(ScrollBarControl, Picture) {
    make_bar("grip", SBS_SIZEGRIP, RECT{300, 20, 16, 16});
    HWND disabled = make_bar("disabled", SBS_VERT, RECT{60, 20, 16, 160});
    set(disabled, 0, 10, 0, 5);
    EnableWindow(disabled, FALSE);
    set(vertical, 0, 99, 10, 90);
    EnableScrollBar(horizontal, SB_CTL, ESB_DISABLE_LEFT);
    harness.run_until_idle();
    EXPECT_TRUE(picture_test::looks_as_before(harness, "scrollbar_controls", parent));
}

}  // namespace
