// Window geometry, z-order and visibility.
#include <algorithm>

#include "user/hooks.h"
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

}  // namespace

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

namespace {

void store_client(HWND hwnd, const RECT& window, const RECT& client) {
    Window* w = find_window_quiet(hwnd);
    if (!w) return;
    w->client = RECT{client.left - window.left, client.top - window.top, client.right - window.left,
                     client.bottom - window.top};
    w->client.right = std::max(w->client.right, w->client.left);
    w->client.bottom = std::max(w->client.bottom, w->client.top);
}

// A window that changes size or frame is asked for its new client area, told the new and old
// rectangles (wParam TRUE).
void recalc_client(Window& w, const RECT& old_rect, WINDOWPOS& pos) {
    NCCALCSIZE_PARAMS params{};
    params.rgrc[0] = w.rect;
    params.rgrc[1] = old_rect;
    params.rgrc[2] = w.client;
    OffsetRect(&params.rgrc[2], old_rect.left, old_rect.top);
    params.lppos = &pos;
    RECT window = w.rect;
    HWND hwnd = w.handle;
    SendMessageA(hwnd, WM_NCCALCSIZE, TRUE, reinterpret_cast<LPARAM>(&params));
    store_client(hwnd, window, params.rgrc[0]);
}

RECT client_in_parent(const Window& w) {
    RECT c = w.client;
    OffsetRect(&c, w.rect.left, w.rect.top);
    return c;
}

// What WM_WINDOWPOSCHANGED reports: the flags asked for, and whether the client area kept its
// size and place. A top-level window's first show always reports both, for its first WM_SIZE
// and WM_MOVE come from there.
UINT changed_flags(Window& w, UINT flags, const RECT& old_client) {
    RECT now = client_in_parent(w);
    if (!w.sized && (w.style & WS_VISIBLE)) {
        w.sized = true;
        return flags & ~static_cast<UINT>(SWP_NOCLIENTSIZE | SWP_NOCLIENTMOVE);
    }
    if (now.right - now.left == old_client.right - old_client.left &&
        now.bottom - now.top == old_client.bottom - old_client.top)
        flags |= SWP_NOCLIENTSIZE;
    if (now.left == old_client.left && now.top == old_client.top) flags |= SWP_NOCLIENTMOVE;
    return flags;
}

// Activation by SetWindowPos: a child hears WM_CHILDACTIVATE, a top-level window becomes the
// active window.
void activate_placed(HWND hwnd, UINT flags) {
    Window* w = find_window_quiet(hwnd);
    if (!w || (flags & (SWP_NOACTIVATE | SWP_HIDEWINDOW))) return;
    if (w->style & WS_CHILD)
        SendMessageA(hwnd, WM_CHILDACTIVATE, 0, 0);
    else if ((w->style & WS_VISIBLE) && takes_activation(*w) && w->created)
        SetActiveWindow(hwnd);
}

// A window that went out of sight passes the activation on, and the focus leaves it.
void hand_over_from_hidden(HWND hwnd) {
    Window* w = find_window_quiet(hwnd);
    if (!w) return;
    if (takes_activation(*w)) activate_next_after(hwnd);
    forget_focus_within(hwnd);
}

Region area_of(const Window& w) {
    return (w.style & WS_VISIBLE) && is_visible_on_screen(w) ? visible_region(w, Area::window) : Region();
}

}  // namespace

void send_client_size(HWND hwnd) {
    RECT c;
    if (!GetClientRect(hwnd, &c)) return;
    SendMessageA(hwnd, WM_SIZE, SIZE_RESTORED, MAKELPARAM(c.right, c.bottom));
}

void send_client_move(HWND hwnd) {
    Window* w = find_window_quiet(hwnd);
    if (!w) return;
    RECT c = client_in_parent(*w);
    SendMessageA(hwnd, WM_MOVE, 0, MAKELPARAM(c.left, c.top));
}

void calculate_first_client(HWND hwnd) {
    Window* w = find_window_quiet(hwnd);
    if (!w) return;
    RECT window = w->rect, r = w->rect;
    SendMessageA(hwnd, WM_NCCALCSIZE, FALSE, reinterpret_cast<LPARAM>(&r));
    store_client(hwnd, window, r);
}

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
    if (!(uFlags & SWP_NOSENDCHANGING)) SendMessageA(hWnd, WM_WINDOWPOSCHANGING, 0, reinterpret_cast<LPARAM>(&pos));
    if (!(w = find_window_quiet(hWnd))) return FALSE;

    bool was_visible = (w->style & WS_VISIBLE) != 0;
    w32::Region before = area_of(*w);
    RECT old_rect = w->rect;
    RECT old_client = client_in_parent(*w);
    w->rect = RECT{pos.x, pos.y, pos.x + std::max(0, pos.cx), pos.y + std::max(0, pos.cy)};
    if (!(uFlags & SWP_NOZORDER)) reorder(*w, hWndInsertAfter);
    if (uFlags & SWP_SHOWWINDOW) w->style |= WS_VISIBLE;
    if (uFlags & SWP_HIDEWINDOW) w->style &= ~WS_VISIBLE;
    bool resized = (old_rect.right - old_rect.left) != (w->rect.right - w->rect.left) ||
                   (old_rect.bottom - old_rect.top) != (w->rect.bottom - w->rect.top);
    if (resized || (uFlags & SWP_FRAMECHANGED)) recalc_client(*w, old_rect, pos);
    if (!(w = find_window_quiet(hWnd))) return FALSE;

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
    activate_placed(hWnd, uFlags);
    // As on Windows, the frame and the background are painted before the call returns, after the
    // activation; WM_PAINT comes later, from the queue.
    if (!fresh.empty()) erase_now(hWnd, Children::all);
    if (!(w = find_window_quiet(hWnd))) return FALSE;
    pos.flags = changed_flags(*w, uFlags, old_client);
    if (!(uFlags & SWP_NOSENDCHANGING)) SendMessageA(hWnd, WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&pos));
    // The activation passes on once the hidden window has heard that it is hidden.
    if (was_visible && !is_visible) hand_over_from_hidden(hWnd);
    return TRUE;
}

BOOL WINAPI MoveWindow(HWND hWnd, int X, int Y, int nWidth, int nHeight, BOOL bRepaint) {
    return SetWindowPos(hWnd, nullptr, X, Y, nWidth, nHeight,
                        SWP_NOZORDER | SWP_NOACTIVATE | (bRepaint ? 0 : SWP_NOREDRAW));
}

// Showing a visible window or hiding a hidden one changes nothing and sends nothing. A child,
// a window shown without activation and a hidden window that is not active keep their place
// in the z-order.
BOOL WINAPI ShowWindow(HWND hWnd, int nCmdShow) {
    Window* w = find_window(hWnd);
    if (!w) return FALSE;
    BOOL was_visible = (w->style & WS_VISIBLE) != 0;
    if (cbt_refuses_show(hWnd, nCmdShow)) return was_visible;
    bool show = nCmdShow != SW_HIDE;
    if (show == static_cast<bool>(was_visible)) return was_visible;
    bool keep_place = show ? (nCmdShow == SW_SHOWNA || nCmdShow == SW_SHOWNOACTIVATE ||
                              nCmdShow == SW_SHOWMINNOACTIVE || (w->style & WS_CHILD))
                           : hWnd != GetActiveWindow();
    SendMessageA(hWnd, WM_SHOWWINDOW, show, 0);
    if (!find_window_quiet(hWnd)) return was_visible;
    UINT flags = SWP_NOMOVE | SWP_NOSIZE | (show ? SWP_SHOWWINDOW : SWP_HIDEWINDOW);
    if (keep_place) flags |= SWP_NOACTIVATE | SWP_NOZORDER;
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
    // Any menu stands for the bar here: only its band's height counts.
    HMENU bar = bMenu && !(dwStyle & WS_CHILD) ? CreateMenu() : nullptr;
    probe.menu = bar;
    RECT client = default_client_rect(probe, 1000, 1000);
    lpRect->left -= client.left;
    lpRect->top -= client.top;
    lpRect->right += 1000 - client.right;
    lpRect->bottom += 1000 - client.bottom;
    if (bar) DestroyMenu(bar);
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
