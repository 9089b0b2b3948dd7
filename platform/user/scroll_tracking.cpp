// The mouse tracking of a press on a standard scroll bar: an arrow or a page part scrolls again
// and again while it is held, and the thumb follows the pointer, all as WM_VSCROLL and WM_HSCROLL.
#include <algorithm>
#include <utility>

#include "user/scrollbar.h"
#include "user/scrollbar_parts.h"

namespace w32::user::scroll {
namespace {

constexpr UINT first_repeat_ms = 400;
constexpr UINT repeat_ms = 50;
// The tracking loop's own timer on the window; the loop takes its messages itself.
constexpr UINT_PTR repeat_timer = 0xFFF5;

void send_scroll(HWND hwnd, int which, int code, int pos = 0) {
    SendMessageA(hwnd, which == SB_VERT ? WM_VSCROLL : WM_HSCROLL, MAKEWPARAM(code, pos), 0);
}

int command_for(Part part) {
    switch (part) {
    case Part::arrow_back: return SB_LINEUP;
    case Part::arrow_forward: return SB_LINEDOWN;
    case Part::page_back: return SB_PAGEUP;
    default: return SB_PAGEDOWN;
    }
}

// The state of a live bar under tracking, or null once the window has gone.
std::pair<Window*, Bar*> tracked_bar() {
    Window* w = find_window_quiet(tracking().hwnd);
    Bars* bars = w ? find_bars(w->handle) : nullptr;
    if (!bars) return {nullptr, nullptr};
    return {w, &bar_of(*bars, tracking().which)};
}

// A held arrow or page part scrolls again and again; a page part stops once the thumb has
// come under the pointer.
void repeat_press() {
    auto [w, b] = tracked_bar();
    if (!w) return;
    SetTimer(w->handle, repeat_timer, repeat_ms, nullptr);
    Tracking& t = tracking();
    t.pressed = part_at(geometry(*w, t.which, *b), t.last) == t.part;
    if (t.pressed) send_scroll(t.hwnd, t.which, command_for(t.part));
    repaint(t.hwnd);
}

void drag_thumb(Window& w, Bar& b) {
    Tracking& t = tracking();
    Geometry g = geometry(w, t.which, b);
    int travel = g.track_length() - g.thumb_length;
    t.thumb_start = std::clamp(g.along(t.last) - t.grab_offset, g.track_start(), g.track_start() + travel);
    int pos = b.min + (travel > 0 ? MulDiv(t.thumb_start - g.track_start(), last_position(b) - b.min, travel) : 0);
    if (pos != b.track_pos) {
        b.track_pos = pos;
        send_scroll(t.hwnd, t.which, SB_THUMBTRACK, pos);
    }
    repaint(t.hwnd);
}

void pointer_moved(POINT screen) {
    auto [w, b] = tracked_bar();
    if (!w) return;
    Tracking& t = tracking();
    RECT wr = window_rect_on_screen(*w);
    t.last = POINT{screen.x - wr.left, screen.y - wr.top};
    if (t.part == Part::thumb) {
        drag_thumb(*w, *b);
        return;
    }
    bool over = part_at(geometry(*w, t.which, *b), t.last) == t.part;
    if (over != t.pressed) {
        t.pressed = over;
        repaint(t.hwnd);
    }
}

// Runs until the button is released; other messages keep flowing, so timers go on.
void run_tracking_loop(HWND hwnd) {
    SetCapture(hwnd);
    MSG msg{};
    while (GetCapture() == hwnd && GetMessageA(&msg, nullptr, 0, 0)) {
        if (msg.hwnd == hwnd && msg.message == WM_LBUTTONUP) break;
        if (msg.hwnd == hwnd && msg.message == WM_MOUSEMOVE) {
            pointer_moved(msg.pt);
            continue;
        }
        if (msg.hwnd == hwnd && msg.message == WM_TIMER && msg.wParam == repeat_timer) {
            repeat_press();
            continue;
        }
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    if (msg.message == WM_QUIT) PostQuitMessage(static_cast<int>(msg.wParam));
    KillTimer(hwnd, repeat_timer);
    if (GetCapture() == hwnd) ReleaseCapture();
}

}  // namespace

Tracking& tracking() {
    static Tracking t;
    return t;
}

}  // namespace w32::user::scroll

namespace w32::user {

using namespace scroll;

void track_scrollbar(HWND hwnd, int bar, POINT screen) {
    Window* w = find_window_quiet(hwnd);
    if (!w || tracking().hwnd) return;
    Bar& b = bar_of(bars_for(*w), bar);
    if (!needed(b)) return;
    RECT wr = window_rect_on_screen(*w);
    POINT p{screen.x - wr.left, screen.y - wr.top};
    Geometry g = geometry(*w, bar, b);
    Part part = part_at(g, p);
    if (part == Part::none) return;
    tracking() = Tracking{hwnd, bar, part, true, g.thumb_start, g.along(p) - g.thumb_start, p};
    if (part == Part::thumb) {
        b.track_pos = b.pos;
    } else {
        send_scroll(hwnd, bar, command_for(part));
        SetTimer(hwnd, repeat_timer, first_repeat_ms, nullptr);
    }
    repaint(hwnd);
    run_tracking_loop(hwnd);
    auto [alive, tracked] = tracked_bar();
    int final_pos = tracked ? tracked->track_pos : 0;
    tracking() = Tracking{};
    if (!alive) return;
    if (part == Part::thumb) send_scroll(hwnd, bar, SB_THUMBPOSITION, final_pos);
    send_scroll(hwnd, bar, SB_ENDSCROLL);
    repaint(hwnd);
}

}  // namespace w32::user
