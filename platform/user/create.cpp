// Creating and destroying windows, with the messages Windows sends on the way.
#include <algorithm>

#include "user/hooks.h"
#include "user/host_title.h"
#include "user/internal.h"
#include "user/minmax.h"
#include "user/queue.h"
#include "user/timers.h"
#include "user/window.h"

namespace w32::user {
namespace {

HWND owner_for(HWND parent) { return parent ? root_of(parent) : nullptr; }

std::unique_ptr<Window> new_window(const WindowClass* cls, DWORD ex_style, LPCSTR name, DWORD style, HWND parent,
                                   HMENU menu, HINSTANCE instance) {
    auto w = std::make_unique<Window>();
    w->cls = cls;
    w->proc = cls->proc;
    w->ex_style = ex_style;
    w->style = style & ~WS_VISIBLE;  // shown once creation has finished
    if (style & WS_CHILD) {
        w->parent = parent;
        w->id = reinterpret_cast<LONG_PTR>(menu);
    } else {
        w->owner = owner_for(parent);
        // The window's own menu, else the one its class names.
        w->menu = menu ? menu : cls->menu_name.empty() ? nullptr : LoadMenuA(instance, cls->menu_name.c_str());
    }
    w->text = name && !IS_INTRESOURCE(name) ? name : "";
    w->instance = instance;
    w->extra.assign(static_cast<size_t>(cls->window_extra), 0);
    return w;
}

// A new top-level window goes on top; a new child below its siblings, so that the children
// of a window stack in the order they were made (a dialog's tab order is its z-order).
void insert_in_z_order(Window& w) {
    std::vector<HWND>& list = siblings_of(w);
    if (w.parent)
        list.push_back(w.handle);
    else
        list.insert(top_of(list, w), w.handle);
}

void unlink(Window& w) {
    std::vector<HWND>& list = siblings_of(w);
    std::erase(list, w.handle);
}

// The window just above a new one among its siblings, as the CBT hook is told; HWND_TOP when
// it is the topmost.
HWND window_above(const Window& w) {
    std::vector<HWND>& list = siblings_of(w);
    auto at = std::find(list.begin(), list.end(), w.handle);
    return at == list.begin() || at == list.end() ? HWND_TOP : *(at - 1);
}

// A window that the CBT hook refused goes without a word: it has heard no message yet.
void discard_unheard(HWND hwnd) {
    Window* w = find_window_quiet(hwnd);
    if (!w) return;
    if (w->menu) DestroyMenu(w->menu);
    unlink(*w);
    remove_window(hwnd);
}

CREATESTRUCTA create_struct(const Window& w, LPVOID param, HMENU menu, LPCSTR class_name, int x, int y, int cx,
                            int cy, DWORD style) {
    CREATESTRUCTA cs{};
    cs.lpCreateParams = param;
    cs.hInstance = w.instance;
    cs.hMenu = menu;
    cs.hwndParent = parent_of(w);
    cs.cx = cx;
    cs.cy = cy;
    cs.x = x;
    cs.y = y;
    cs.style = static_cast<LONG>(style);
    cs.lpszName = w.text.c_str();
    cs.lpszClass = class_name;
    cs.dwExStyle = w.ex_style;
    return cs;
}

void apply_default_position(DWORD style, int& x, int& y, int& cx, int& cy) {
    if (x == CW_USEDEFAULT) {
        x = (style & WS_CHILD) ? 0 : 32;
        y = (style & WS_CHILD) ? 0 : 32;
    }
    if (cx == CW_USEDEFAULT) {
        cx = 640;
        cy = 480;
    }
}

// A child hears its size and place at once, then its parent hears of it; a top-level window
// hears them at its first show.
void tell_child_of_its_place(Window& w, HWND parent, DWORD ex_style, HMENU menu) {
    HWND hwnd = w.handle;
    w.sized = true;
    send_client_size(hwnd);
    send_client_move(hwnd);
    if (parent && !(ex_style & WS_EX_NOPARENTNOTIFY) && find_window_quiet(hwnd))
        SendMessageA(parent, WM_PARENTNOTIFY, MAKEWPARAM(WM_CREATE, LOWORD(reinterpret_cast<LONG_PTR>(menu))),
                     reinterpret_cast<LPARAM>(hwnd));
}

// A visible child is hidden as by ShowWindow, so that it hears WM_SHOWWINDOW; a top-level
// window is only taken off the screen, and passes the activation on.
void hide_before_destruction(HWND hwnd) {
    Window* w = find_window_quiet(hwnd);
    if (!w || !(w->style & WS_VISIBLE)) return;
    if (w->style & WS_CHILD)
        ShowWindow(hwnd, SW_HIDE);
    else
        SetWindowPos(hwnd, nullptr, 0, 0, 0, 0, SWP_HIDEWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void destroy_children_and_owned(HWND hwnd) {
    for (Window* other : all_windows())
        if (other->owner == hwnd && !other->destroying) DestroyWindow(other->handle);
}

void send_destroy(HWND hwnd) {
    Window* w = find_window_quiet(hwnd);
    if (!w) return;
    SendMessageA(hwnd, WM_DESTROY, 0, 0);
    w = find_window_quiet(hwnd);
    if (!w) return;
    std::vector<HWND> children = w->children;
    for (HWND child : children) {
        if (Window* c = find_window_quiet(child)) c->destroying = true;
        send_destroy(child);
    }
}

void free_window(HWND hwnd) {
    Window* w = find_window_quiet(hwnd);
    if (!w) return;
    std::vector<HWND> children = w->children;
    for (HWND child : children) free_window(child);
    SendMessageA(hwnd, WM_NCDESTROY, 0, 0);
    w = find_window_quiet(hwnd);
    if (!w) return;
    kill_timers_of(hwnd);
    drop_messages_for(hwnd);
    caret_forget(hwnd);
    if (w->menu) DestroyMenu(w->menu);  // a window's menu bar goes with it
    unlink(*w);
    remove_window(hwnd);
}

}  // namespace
}  // namespace w32::user

using namespace w32::user;

extern "C" {

HWND WINAPI CreateWindowExA(DWORD dwExStyle, LPCSTR lpClassName, LPCSTR lpWindowName, DWORD dwStyle, int X, int Y,
                            int nWidth, int nHeight, HWND hWndParent, HMENU hMenu, HINSTANCE hInstance,
                            LPVOID lpParam) {
    if (hWndParent && !find_window(hWndParent)) return nullptr;
    if ((dwStyle & WS_CHILD) && !hWndParent) {
        SetLastError(ERROR_TLW_WITH_WSCHILD);
        return nullptr;
    }
    const WindowClass* cls = find_class(lpClassName, hInstance);
    if (!cls) {
        SetLastError(ERROR_CANNOT_FIND_WND_CLASS);
        return nullptr;
    }
    apply_default_position(dwStyle, X, Y, nWidth, nHeight);
    // A window made with the desktop for its parent is a top-level one, even when WS_CHILD.
    HWND parent = is_desktop(hWndParent) ? nullptr : hWndParent;
    Window& w = add_window(new_window(cls, dwExStyle, lpWindowName, dwStyle, parent, hMenu, hInstance));
    HWND hwnd = w.handle;
    insert_in_z_order(w);
    CREATESTRUCTA cs = create_struct(w, lpParam, hMenu, lpClassName, X, Y, nWidth, nHeight, dwStyle);
    HWND above = window_above(w);
    HWND insert_after = above;
    if (cbt_refuses_creation(hwnd, cs, insert_after)) {
        discard_unheard(hwnd);
        return nullptr;
    }
    Window* placed = find_window_quiet(hwnd);
    if (!placed) return nullptr;
    if (insert_after != above) reorder(*placed, insert_after);  // where the hook put it in the z-order
    X = cs.x, Y = cs.y, nWidth = cs.cx, nHeight = cs.cy;  // where the hook put it
    if (asks_size_limits(dwStyle)) limit_size(hwnd, nWidth, nHeight);
    Window* made = find_window_quiet(hwnd);
    if (!made) return nullptr;
    made->rect = RECT{X, Y, X + nWidth, Y + nHeight};

    cs = create_struct(*made, lpParam, hMenu, lpClassName, X, Y, nWidth, nHeight, dwStyle);
    if (!SendMessageA(hwnd, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&cs))) {
        free_window(hwnd);
        return nullptr;
    }
    if (!find_window_quiet(hwnd)) return nullptr;
    calculate_first_client(hwnd);
    if (SendMessageA(hwnd, WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1) {
        DestroyWindow(hwnd);
        return nullptr;
    }
    Window* created = find_window_quiet(hwnd);
    if (!created) return nullptr;
    created->created = true;
    NotifyWinEvent(EVENT_OBJECT_CREATE, hwnd, OBJID_WINDOW, CHILDID_SELF);
    if (dwStyle & WS_CHILD) tell_child_of_its_place(*created, parent, dwExStyle, hMenu);
    if (!find_window_quiet(hwnd)) return nullptr;
    if (dwStyle & WS_VISIBLE) ShowWindow(hwnd, SW_SHOW);
    if (!(dwStyle & WS_CHILD)) update_host_title();
    return find_window_quiet(hwnd) ? hwnd : nullptr;
}

BOOL WINAPI DestroyWindow(HWND hWnd) {
    Window* w = find_window(hWnd);
    if (!w) return FALSE;
    if (is_desktop(hWnd)) {
        SetLastError(ERROR_ACCESS_DENIED);
        return FALSE;
    }
    if (w->destroying) return TRUE;
    if (cbt_refuses(HCBT_DESTROYWND, reinterpret_cast<WPARAM>(hWnd), 0)) return FALSE;
    w = find_window_quiet(hWnd);
    if (!w || w->destroying) return TRUE;
    w->destroying = true;
    if ((w->style & WS_CHILD) && !(w->ex_style & WS_EX_NOPARENTNOTIFY) && w->parent)
        SendMessageA(w->parent, WM_PARENTNOTIFY, MAKEWPARAM(WM_DESTROY, LOWORD(w->id)), reinterpret_cast<LPARAM>(hWnd));
    hide_before_destruction(hWnd);
    forget_focus_within(hWnd);
    destroy_children_and_owned(hWnd);
    NotifyWinEvent(EVENT_OBJECT_DESTROY, hWnd, OBJID_WINDOW, CHILDID_SELF);
    send_destroy(hWnd);
    free_window(hWnd);
    return TRUE;
}

}  // extern "C"
