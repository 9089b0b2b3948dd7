// What the scroll bars' calls and look share with their mouse tracking: the state of a bar,
// where its parts lie, and the one press being tracked. A bar is a window's own (SB_VERT,
// SB_HORZ, in its non-client area) or the whole of a scroll bar control (SB_CTL, in its client
// area); the same code serves all three.
#pragma once
#include <windows.h>

#include <optional>

#include "user/window.h"

namespace w32::user::scroll {

struct Bar {
    int min = 0;
    int max = 100;  // the documented default range of a standard scroll bar
    UINT page = 0;
    int pos = 0;
    int track_pos = 0;
    UINT disabled_arrows = ESB_ENABLE_BOTH;  // EnableScrollBar's ESB_DISABLE_* bits
};

struct Bars {
    Bar vertical;
    Bar horizontal;
    std::optional<Bar> control;  // only a scroll bar control has one
};

enum class Part { none, arrow_back, page_back, thumb, page_forward, arrow_forward };

// The one press being tracked (there is one mouse).
struct Tracking {
    HWND hwnd = nullptr;
    int which = SB_VERT;
    Part part = Part::none;
    bool pressed = false;  // the pointer is over the pressed part
    int thumb_start = 0;   // while the thumb is dragged: where it is drawn, along the bar
    int grab_offset = 0;   // where in the thumb the pointer holds it
    POINT last{0, 0};      // last pointer position, window coordinates
    int held_thumb_start = 0;  // where the dragged thumb was when pressed, to snap back to
    int held_pos = 0;          // and its position then
};

// Where things are along one bar: in window coordinates for a window's bars, in client
// coordinates for a control.
struct Geometry {
    RECT rect{};  // the whole bar
    bool vertical = true;
    int start = 0, end = 0;  // its extent along its axis
    int arrow = 0;           // length of each arrow button
    int thumb_start = 0, thumb_length = 0;  // no thumb when the length is 0

    int track_start() const { return start + arrow; }
    int track_end() const { return end - arrow; }
    int track_length() const { return track_end() - track_start(); }
    int along(POINT p) const { return vertical ? p.y : p.x; }
    RECT span(int from, int to) const {
        return vertical ? RECT{rect.left, from, rect.right, to} : RECT{from, rect.top, to, rect.bottom};
    }
};

// The window's bars, or null while it has never had any (or there is no such window).
Bars* find_bars(HWND hwnd);
// The window's bars, made with the default range when it has none yet.
Bars& bars_for(Window& w);
// The window's bar `which`: a window's own bars come with their first use; SB_CTL is there only
// on a scroll bar control. Null for anything else.
Bar* find_bar(Window& w, int which);

// The first position of the last page.
int last_position(const Bar& b);
// A bar is needed while its range is not all in view.
bool needed(const Bar& b);
// A bar answers the mouse and the keys while it is needed, not wholly disabled by
// EnableScrollBar, and (a control) its window is enabled.
bool usable(const Window& w, int which, const Bar& b);
bool arrow_disabled(const Bar& b, Part part);
bool is_vertical(const Window& w, int which);
Geometry geometry(const Window& w, int which, const Bar& b);
Part part_at(const Geometry& g, POINT p);
// Where the bar's coordinates start on the screen: the window's corner, or a control's client.
POINT origin_on_screen(const Window& w, int which);

// Tells whoever listens to the bar of a request: WM_VSCROLL or WM_HSCROLL to the window itself
// for its own bars, to the control's parent with the control's handle for a control.
void send_request(HWND hwnd, int which, int code, int pos = 0);

Tracking& tracking();
bool is_tracking(HWND hwnd, int which);

// Paints the bar again at once, when it is on the screen.
void repaint(HWND hwnd, int which);

}  // namespace w32::user::scroll
