/*
 * Works out how large a window may be: defaults come from the screen and the frame, the window may
 * change them in answer to WM_GETMINMAXINFO, and the size asked for is then held between the track
 * limits.
 */
#include "user/minmax.h"

#include <algorithm>

#include "user/nonclient.h"

namespace w32::user {
namespace {

// A maximised window covers the screen with its frame just off it.
MINMAXINFO default_limits(const Window& w) {
    int frame = outer_frame_width(w);
    MINMAXINFO info{};
    info.ptMaxSize = POINT{GetSystemMetrics(SM_CXSCREEN) + 2 * frame, GetSystemMetrics(SM_CYSCREEN) + 2 * frame};
    info.ptMaxPosition = POINT{-frame, -frame};
    info.ptMinTrackSize = POINT{GetSystemMetrics(SM_CXMINTRACK), GetSystemMetrics(SM_CYMINTRACK)};
    info.ptMaxTrackSize = POINT{GetSystemMetrics(SM_CXMAXTRACK), GetSystemMetrics(SM_CYMAXTRACK)};
    return info;
}

}  // namespace

bool asks_size_limits(DWORD style) { return (style & WS_THICKFRAME) || !(style & (WS_POPUP | WS_CHILD)); }

void limit_size(HWND hwnd, int& cx, int& cy) {
    Window* w = find_window_quiet(hwnd);
    if (!w) return;
    MINMAXINFO info = default_limits(*w);
    SendMessageA(hwnd, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
    // The minimum is applied last, so it wins if the window answers a maximum below it. `w` is not
    // used after the message, whose handler may destroy the window.
    cx = std::max<int>(std::min<int>(cx, info.ptMaxTrackSize.x), info.ptMinTrackSize.x);
    cy = std::max<int>(std::min<int>(cy, info.ptMaxTrackSize.y), info.ptMinTrackSize.y);
}

}  // namespace w32::user
