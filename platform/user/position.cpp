// Window geometry, z-order and visibility.
#include <algorithm>

#include "user/internal.h"
#include "user/nonclient.h"
#include "user/paint.h"
#include "user/window.h"

namespace w32::user {
namespace {

// Moves a top-level window to the top, keeping the windows it owns above it.
void bring_to_top(Window& w) {
    std::vector<HWND>& list = siblings_of(w);
    std::erase(list, w.handle);
    list.insert(top_of(list, w), w.handle);
    if (w.parent) return;
    std::vector<HWND> owned;
    for (HWND h : list)
        if (Window* o = find_window_quiet(h); o && o->owner == w.handle) owned.push_back(h);
    for (auto it = owned.rbegin(); it != owned.rend(); ++it)
        if (Window* o = find_window_quiet(*it)) bring_to_top(*o);
}

void send_to_bottom(Window& w) {
    std::vector<HWND>& list = siblings_of(w);
    std::erase(list, w.handle);
    list.push_back(w.handle);
}

void place_after(Window& w, HWND after) {
    std::vector<HWND>& list = siblings_of(w);
    auto pos = std::find(list.begin(), list.end(), after);
    if (pos == list.end() || after == w.handle) return;
    std::erase(list, w.handle);
    pos = std::find(list.begin(), list.end(), after);
    list.insert(pos + 1, w.handle);
}

void reorder(Window& w, HWND after) {
    if (after == HWND_TOPMOST) w.ex_style |= WS_EX_TOPMOST;
    if (after == HWND_NOTOPMOST) w.ex_style &= ~static_cast<DWORD>(WS_EX_TOPMOST);
    if (after == HWND_TOP || after == HWND_TOPMOST || after == HWND_NOTOPMOST)
        bring_to_top(w);
    else if (after == HWND_BOTTOM)
        send_to_bottom(w);
    else
        place_after(w, after);
}

void recalc_client(Window& w) {
    RECT r = w.rect;
    SendMessageA(w.handle, WM_NCCALCSIZE, FALSE, reinterpret_cast<LPARAM>(&r));
    if (Window* again = find_window_quiet(w.handle)) {
        again->client = RECT{r.left - w.rect.left, r.top - w.rect.top, r.right - w.rect.left, r.bottom - w.rect.top};
        if (again->client.right < again->client.left) again->client.right = again->client.left;
        if (again->client.bottom < again->client.top) again->client.bottom = again->client.top;
    }
}

Region area_of(const Window& w) {
    return (w.style & WS_VISIBLE) && is_visible_on_screen(w) ? visible_region(w, Area::window) : Region();
}

}  // namespace
}  // namespace w32::user

using namespace w32::user;

extern "C" {

BOOL WINAPI SetWindowPos(HWND hWnd, HWND hWndInsertAfter, int X, int Y, int cx, int cy, UINT uFlags) {
    Window* w = find_window(hWnd);
    if (!w) return FALSE;
    WINDOWPOS pos{hWnd, hWndInsertAfter, X, Y, cx, cy, uFlags};
    if (uFlags & SWP_NOMOVE) {
        pos.x = w->rect.left;
        pos.y = w->rect.top;
    }
    if (uFlags & SWP_NOSIZE) {
        pos.cx = w->rect.right - w->rect.left;
        pos.cy = w->rect.bottom - w->rect.top;
    }
    if (w->created) SendMessageA(hWnd, WM_WINDOWPOSCHANGING, 0, reinterpret_cast<LPARAM>(&pos));
    if (!(w = find_window_quiet(hWnd))) return FALSE;

    bool was_visible = (w->style & WS_VISIBLE) != 0;
    w32::Region before = area_of(*w);
    RECT old_rect = w->rect;
    w->rect = RECT{pos.x, pos.y, pos.x + std::max(0, pos.cx), pos.y + std::max(0, pos.cy)};
    if (!(uFlags & SWP_NOZORDER)) reorder(*w, hWndInsertAfter);
    if (uFlags & SWP_SHOWWINDOW) w->style |= WS_VISIBLE;
    if (uFlags & SWP_HIDEWINDOW) w->style &= ~WS_VISIBLE;
    bool resized = (old_rect.right - old_rect.left) != (w->rect.right - w->rect.left) ||
                   (old_rect.bottom - old_rect.top) != (w->rect.bottom - w->rect.top);
    RECT old_client = w->client;
    if (resized || (uFlags & SWP_FRAMECHANGED)) recalc_client(*w);
    if (!(w = find_window_quiet(hWnd))) return FALSE;
    // A new frame can change the client size alone (a scroll bar appears): that is a WM_SIZE too.
    bool client_resized = (old_client.right - old_client.left) != (w->client.right - w->client.left) ||
                          (old_client.bottom - old_client.top) != (w->client.bottom - w->client.top);

    bool is_visible = (w->style & WS_VISIBLE) != 0;
    bool moved = !EqualRect(&old_rect, &w->rect);
    bool redraw = !(uFlags & SWP_NOREDRAW) &&
                  (moved || !(uFlags & SWP_NOZORDER) || was_visible != is_visible || (uFlags & SWP_FRAMECHANGED));
    w32::Region fresh;  // what the window is to show anew
    if (redraw) {
        w32::Region after = area_of(*w);
        w32::Region uncovered = before;
        uncovered.subtract(after);
        expose(uncovered);
        if (!(w = find_window_quiet(hWnd))) return FALSE;
        if (is_visible) fresh = after;
        // A window reordered in place keeps what it showed: only what comes into view is painted.
        if (was_visible && !moved && !(uFlags & SWP_FRAMECHANGED)) fresh.subtract(before);
        invalidate_window(*w, fresh, true, true, Children::all);
    }
    if (was_visible != is_visible)
        NotifyWinEvent(is_visible ? EVENT_OBJECT_SHOW : EVENT_OBJECT_HIDE, hWnd, OBJID_WINDOW, CHILDID_SELF);
    if (!(w = find_window_quiet(hWnd))) return FALSE;
    if (was_visible && !is_visible) {
        forget_focus_within(hWnd);
        if (takes_activation(*w)) activate_next_after(hWnd);
    }
    if (!(w = find_window_quiet(hWnd))) return FALSE;
    if (is_visible && takes_activation(*w) && !(uFlags & SWP_NOACTIVATE) && w->created) SetActiveWindow(hWnd);
    // As on Windows, the frame and the background are painted before the call returns, after the
    // activation; WM_PAINT comes later, from the queue.
    if (!fresh.empty()) erase_now(hWnd, Children::all);
    if (!(w = find_window_quiet(hWnd))) return FALSE;
    if (w->created) {
        pos.flags = client_resized ? (uFlags & ~SWP_NOSIZE) : uFlags;
        SendMessageA(hWnd, WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&pos));
    }
    return TRUE;
}

BOOL WINAPI MoveWindow(HWND hWnd, int X, int Y, int nWidth, int nHeight, BOOL bRepaint) {
    return SetWindowPos(hWnd, nullptr, X, Y, nWidth, nHeight,
                        SWP_NOZORDER | SWP_NOACTIVATE | (bRepaint ? 0 : SWP_NOREDRAW));
}

BOOL WINAPI ShowWindow(HWND hWnd, int nCmdShow) {
    Window* w = find_window(hWnd);
    if (!w) return FALSE;
    BOOL was_visible = (w->style & WS_VISIBLE) != 0;
    bool show = nCmdShow != SW_HIDE;
    bool activate = !(nCmdShow == SW_SHOWNA || nCmdShow == SW_SHOWNOACTIVATE || nCmdShow == SW_HIDE ||
                      nCmdShow == SW_SHOWMINNOACTIVE || (w->style & WS_CHILD));
    if (show != static_cast<bool>(was_visible)) SendMessageA(hWnd, WM_SHOWWINDOW, show, 0);
    if (!find_window_quiet(hWnd)) return was_visible;
    UINT flags = SWP_NOMOVE | SWP_NOSIZE | (show ? SWP_SHOWWINDOW : SWP_HIDEWINDOW);
    if (!activate) flags |= SWP_NOACTIVATE | SWP_NOZORDER;
    if (show == static_cast<bool>(was_visible) && !activate) return was_visible;
    SetWindowPos(hWnd, HWND_TOP, 0, 0, 0, 0, flags);
    return was_visible;
}

BOOL WINAPI GetWindowRect(HWND hWnd, LPRECT lpRect) {
    Window* w = find_window(hWnd);
    if (!w || !lpRect) return FALSE;
    *lpRect = window_rect_on_screen(*w);
    return TRUE;
}

BOOL WINAPI GetClientRect(HWND hWnd, LPRECT lpRect) {
    Window* w = find_window(hWnd);
    if (!w || !lpRect) return FALSE;
    *lpRect = RECT{0, 0, w->client.right - w->client.left, w->client.bottom - w->client.top};
    return TRUE;
}

BOOL WINAPI ClientToScreen(HWND hWnd, LPPOINT lpPoint) {
    Window* w = find_window(hWnd);
    if (!w || !lpPoint) return FALSE;
    RECT c = client_rect_on_screen(*w);
    lpPoint->x += c.left;
    lpPoint->y += c.top;
    return TRUE;
}

BOOL WINAPI ScreenToClient(HWND hWnd, LPPOINT lpPoint) {
    Window* w = find_window(hWnd);
    if (!w || !lpPoint) return FALSE;
    RECT c = client_rect_on_screen(*w);
    lpPoint->x -= c.left;
    lpPoint->y -= c.top;
    return TRUE;
}

int WINAPI MapWindowPoints(HWND hWndFrom, HWND hWndTo, LPPOINT lpPoints, UINT cPoints) {
    POINT from{0, 0}, to{0, 0};
    if (hWndFrom && !ClientToScreen(hWndFrom, &from)) return 0;
    if (hWndTo && !ClientToScreen(hWndTo, &to)) return 0;
    int dx = from.x - to.x, dy = from.y - to.y;
    for (UINT i = 0; i < cPoints; ++i) {
        lpPoints[i].x += dx;
        lpPoints[i].y += dy;
    }
    return MAKELONG(dx, dy);
}

BOOL WINAPI AdjustWindowRectEx(LPRECT lpRect, DWORD dwStyle, BOOL bMenu, DWORD dwExStyle) {
    if (!lpRect) return FALSE;
    Window probe;
    probe.style = dwStyle;
    probe.ex_style = dwExStyle;
    RECT client = default_client_rect(probe, 1000, 1000);
    lpRect->left -= client.left;
    lpRect->top -= client.top;
    lpRect->right += 1000 - client.right;
    lpRect->bottom += 1000 - client.bottom;
    return TRUE;
}

BOOL WINAPI IsWindow(HWND hWnd) { return find_window_quiet(hWnd) != nullptr; }

BOOL WINAPI IsWindowVisible(HWND hWnd) {
    Window* w = find_window_quiet(hWnd);
    return w && is_visible_on_screen(*w);
}

BOOL WINAPI IsWindowEnabled(HWND hWnd) {
    Window* w = find_window_quiet(hWnd);
    return w && !(w->style & WS_DISABLED);
}

BOOL WINAPI EnableWindow(HWND hWnd, BOOL bEnable) {
    Window* w = find_window(hWnd);
    if (!w) return FALSE;
    BOOL was_disabled = (w->style & WS_DISABLED) != 0;
    if (static_cast<bool>(bEnable) == !was_disabled) return was_disabled;
    if (bEnable) {
        w->style &= ~WS_DISABLED;
    } else {
        SendMessageA(hWnd, WM_CANCELMODE, 0, 0);
        if (!(w = find_window_quiet(hWnd))) return was_disabled;
        w->style |= WS_DISABLED;
        forget_focus_within(hWnd);
    }
    NotifyWinEvent(EVENT_OBJECT_STATECHANGE, hWnd, OBJID_WINDOW, CHILDID_SELF);
    if (find_window_quiet(hWnd)) SendMessageA(hWnd, WM_ENABLE, bEnable, 0);
    return was_disabled;
}

BOOL WINAPI IsChild(HWND hWndParent, HWND hWnd) {
    for (Window* w = find_window_quiet(hWnd); w && w->parent; w = find_window_quiet(w->parent))
        if (w->parent == hWndParent) return TRUE;
    return FALSE;
}

HWND WINAPI GetParent(HWND hWnd) {
    Window* w = find_window(hWnd);
    if (!w) return nullptr;
    return parent_of(*w);
}

HWND WINAPI GetAncestor(HWND hwnd, UINT gaFlags) {
    Window* w = find_window(hwnd);
    if (!w) return nullptr;
    if (gaFlags == GA_PARENT) return w->parent || is_desktop(hwnd) ? w->parent : desktop_window().handle;
    HWND root = root_of(hwnd);
    if (gaFlags == GA_ROOT) return root;
    for (Window* r = find_window_quiet(root); r; r = find_window_quiet(r->owner)) root = r->handle;
    return root;
}

HWND WINAPI GetWindow(HWND hWnd, UINT uCmd) {
    Window* w = find_window(hWnd);
    if (!w) return nullptr;
    if (uCmd == GW_OWNER) return w->owner;
    if (uCmd == GW_CHILD) return w->children.empty() ? nullptr : w->children.front();
    std::vector<HWND>& list = siblings_of(*w);
    auto it = std::find(list.begin(), list.end(), hWnd);
    switch (uCmd) {
    case GW_HWNDFIRST: return list.front();
    case GW_HWNDLAST: return list.back();
    case GW_HWNDNEXT: return it + 1 < list.end() ? *(it + 1) : nullptr;
    case GW_HWNDPREV: return it > list.begin() ? *(it - 1) : nullptr;
    default: SetLastError(ERROR_INVALID_GW_COMMAND); return nullptr;
    }
}

HWND WINAPI GetDesktopWindow(void) { return desktop_window().handle; }

HWND WINAPI GetTopWindow(HWND hWnd) {
    if (!hWnd) return top_level_windows().empty() ? nullptr : top_level_windows().front();
    return GetWindow(hWnd, GW_CHILD);
}

BOOL WINAPI EnumChildWindows(HWND hWndParent, WNDENUMPROC lpEnumFunc, LPARAM lParam) {
    Window* w = find_window(hWndParent);
    if (!w || !lpEnumFunc) return FALSE;
    for (HWND child : std::vector<HWND>(w->children)) {
        if (!find_window_quiet(child)) continue;
        if (!lpEnumFunc(child, lParam)) return FALSE;
        EnumChildWindows(child, lpEnumFunc, lParam);
    }
    return TRUE;
}

}  // extern "C"
