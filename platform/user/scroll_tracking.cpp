// The mouse tracking of a press on a scroll bar, a window's own or a control: an arrow or a page
// part scrolls again and again while it is held, and the thumb follows the pointer, all as
// WM_VSCROLL and WM_HSCROLL; and a control's keys.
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
    Bar* b = w ? find_bar(*w, tracking().which) : nullptr;
    if (!b) return {nullptr, nullptr};
    return {w, b};
}

// A held arrow or page part scrolls again and again; a page part stops once the thumb has
// come under the pointer.
void repeat_press() {
    auto [w, b] = tracked_bar();
    if (!w) return;
    SetTimer(w->handle, repeat_timer, repeat_ms, nullptr);
    Tracking& t = tracking();
    t.pressed = part_at(geometry(*w, t.which, *b), t.last) == t.part;
    if (t.pressed) send_request(t.hwnd, t.which, command_for(t.part));
    repaint(t.hwnd, t.which);
}

// A dragged thumb follows the pointer only while it stays near the bar. Windows keeps a zone
// around the bar; we keep it simple: the bar's rectangle grown by two bar thicknesses to either
// side across the bar and by four past either end (within it the thumb stays at that end, so a
// drag that overshoots the end still reaches it).
bool near_bar(const Geometry& g, POINT p) {
    const int thickness = g.vertical ? g.rect.right - g.rect.left : g.rect.bottom - g.rect.top;
    RECT zone = g.rect;
    InflateRect(&zone, (g.vertical ? 2 : 4) * thickness, (g.vertical ? 4 : 2) * thickness);
    return PtInRect(&zone, p) != FALSE;
}

void move_thumb_to(Bar& b, int thumb_start, int pos) {
    Tracking& t = tracking();
    t.thumb_start = thumb_start;
    if (pos != b.track_pos) {
        b.track_pos = pos;
        send_request(t.hwnd, t.which, SB_THUMBTRACK, pos);
    }
    repaint(t.hwnd, t.which);
}

// Away from the bar the thumb goes back to where it was pressed, with its position then.
void drag_thumb(Window& w, Bar& b) {
    Tracking& t = tracking();
    Geometry g = geometry(w, t.which, b);
    if (!near_bar(g, t.last)) {
        move_thumb_to(b, t.held_thumb_start, t.held_pos);
        return;
    }
    int travel = g.track_length() - g.thumb_length;
    int thumb_start = std::clamp(g.along(t.last) - t.grab_offset, g.track_start(), g.track_start() + travel);
    int pos = b.min + (travel > 0 ? MulDiv(thumb_start - g.track_start(), last_position(b) - b.min, travel) : 0);
    move_thumb_to(b, thumb_start, pos);
}

void pointer_moved(POINT screen) {
    auto [w, b] = tracked_bar();
    if (!w) return;
    Tracking& t = tracking();
    POINT origin = origin_on_screen(*w, t.which);
    t.last = POINT{screen.x - origin.x, screen.y - origin.y};
    if (t.part == Part::thumb) {
        drag_thumb(*w, *b);
        return;
    }
    bool over = part_at(geometry(*w, t.which, *b), t.last) == t.part;
    if (over != t.pressed) {
        t.pressed = over;
        repaint(t.hwnd, t.which);
    }
}

// Runs until the button is released; other messages keep flowing, so timers go on. Each
// message passes the WH_MSGFILTER hooks first, with MSGF_SCROLLBAR.
void run_tracking_loop(HWND hwnd) {
    SetCapture(hwnd);
    MSG msg{};
    while (GetCapture() == hwnd && GetMessageA(&msg, nullptr, 0, 0)) {
        if (CallMsgFilterA(&msg, MSGF_SCROLLBAR)) continue;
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

void send_request(HWND hwnd, int which, int code, int pos) {
    WPARAM request = MAKEWPARAM(code, pos);
    Window* w = find_window_quiet(hwnd);
    if (!w) return;
    UINT message = is_vertical(*w, which) ? WM_VSCROLL : WM_HSCROLL;
    if (which != SB_CTL) {
        SendMessageA(hwnd, message, request, 0);
        return;
    }
    if (HWND parent = GetParent(hwnd)) SendMessageA(parent, message, request, reinterpret_cast<LPARAM>(hwnd));
}

}  // namespace w32::user::scroll

namespace w32::user {

using namespace scroll;

void track_scrollbar(HWND hwnd, int bar, POINT screen) {
    Window* w = find_window_quiet(hwnd);
    if (!w || tracking().hwnd) return;
    Bar* b = find_bar(*w, bar);
    if (!b || !usable(*w, bar, *b)) return;
    POINT origin = origin_on_screen(*w, bar);
    POINT p{screen.x - origin.x, screen.y - origin.y};
    Geometry g = geometry(*w, bar, *b);
    Part part = part_at(g, p);
    if (part == Part::none || arrow_disabled(*b, part)) return;
    tracking() = Tracking{hwnd, bar, part, true, g.thumb_start, g.along(p) - g.thumb_start, p, g.thumb_start, b->pos};
    if (part == Part::thumb) {
        b->track_pos = b->pos;
    } else {
        send_request(hwnd, bar, command_for(part));
        SetTimer(hwnd, repeat_timer, first_repeat_ms, nullptr);
    }
    repaint(hwnd, bar);
    run_tracking_loop(hwnd);
    auto [alive, tracked] = tracked_bar();
    int final_pos = tracked ? tracked->track_pos : 0;
    tracking() = Tracking{};
    if (!alive) return;
    if (part == Part::thumb) send_request(hwnd, bar, SB_THUMBPOSITION, final_pos);
    send_request(hwnd, bar, SB_ENDSCROLL);
    repaint(hwnd, bar);
}

bool scroll_by_key(HWND hwnd, int bar, UINT vk) {
    int code;
    switch (vk) {
    case VK_UP:
    case VK_LEFT: code = SB_LINEUP; break;
    case VK_DOWN:
    case VK_RIGHT: code = SB_LINEDOWN; break;
    case VK_PRIOR: code = SB_PAGEUP; break;
    case VK_NEXT: code = SB_PAGEDOWN; break;
    case VK_HOME: code = SB_TOP; break;
    case VK_END: code = SB_BOTTOM; break;
    default: return false;
    }
    Window* w = find_window_quiet(hwnd);
    Bar* b = w ? find_bar(*w, bar) : nullptr;
    if (!b || !usable(*w, bar, *b)) return true;
    send_request(hwnd, bar, code);
    send_request(hwnd, bar, SB_ENDSCROLL);
    return true;
}

}  // namespace w32::user
