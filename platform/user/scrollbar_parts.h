// What the scroll bars' calls and look share with their mouse tracking: the state of a bar,
// where its parts lie, and the one press being tracked.
#pragma once
#include <windows.h>

#include "user/window.h"

namespace w32::user::scroll {

struct Bar {
    int min = 0;
    int max = 100;  // the documented default range of a standard scroll bar
    UINT page = 0;
    int pos = 0;
    int track_pos = 0;
};

struct Bars {
    Bar vertical;
    Bar horizontal;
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
};

// Where things are along one bar, in window coordinates.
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
inline Bar& bar_of(Bars& bars, int which) { return which == SB_VERT ? bars.vertical : bars.horizontal; }

// The first position of the last page.
int last_position(const Bar& b);
// A bar is needed while its range is not all in view.
bool needed(const Bar& b);
Geometry geometry(const Window& w, int which, const Bar& b);
Part part_at(const Geometry& g, POINT p);

Tracking& tracking();
bool is_tracking(HWND hwnd, int which);

// Paints the window's bars again at once, when it is on the screen.
void repaint(HWND hwnd);

}  // namespace w32::user::scroll
