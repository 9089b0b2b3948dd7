// Window properties: the long values, the text, the class name, and finding windows.
#include <cstring>

#include "user/nonclient.h"
#include "user/paint.h"
#include "user/window.h"

namespace w32::user {
namespace {

bool extra_slot(Window& w, int offset, size_t size, BYTE*& slot) {
    if (offset < 0 || static_cast<size_t>(offset) + size > w.extra.size()) {
        SetLastError(ERROR_INVALID_INDEX);
        return false;
    }
    slot = w.extra.data() + offset;
    return true;
}

LONG_PTR get_long(HWND hwnd, int index, size_t size) {
    Window* w = find_window(hwnd);
    if (!w) return 0;
    switch (index) {
    case GWLP_WNDPROC: return reinterpret_cast<LONG_PTR>(w->proc);
    case GWLP_HINSTANCE: return reinterpret_cast<LONG_PTR>(w->instance);
    case GWLP_HWNDPARENT: return reinterpret_cast<LONG_PTR>(parent_of(*w));
    case GWL_STYLE: return static_cast<LONG>(w->style);
    case GWL_EXSTYLE: return static_cast<LONG>(w->ex_style);
    case GWLP_USERDATA: return w->user_data;
    case GWLP_ID: return w->id;
    default: break;
    }
    BYTE* slot;
    if (!extra_slot(*w, index, size, slot)) return 0;
    if (size == sizeof(LONG)) {
        LONG v;
        std::memcpy(&v, slot, sizeof v);
        return v;
    }
    LONG_PTR v;
    std::memcpy(&v, slot, sizeof v);
    return v;
}

// The window hears of a change of its styles before, when it may alter the new ones, and after.
void set_styles(HWND hwnd, int index, DWORD value) {
    Window* w = find_window_quiet(hwnd);
    DWORD old = index == GWL_STYLE ? w->style : w->ex_style;
    if (value == old) return;
    STYLESTRUCT styles{old, value};
    SendMessageA(hwnd, WM_STYLECHANGING, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&styles));
    if (!(w = find_window_quiet(hwnd))) return;
    (index == GWL_STYLE ? w->style : w->ex_style) = styles.styleNew;
    SendMessageA(hwnd, WM_STYLECHANGED, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&styles));
}

LONG_PTR set_long(HWND hwnd, int index, LONG_PTR value, size_t size) {
    Window* w = find_window(hwnd);
    if (!w) return 0;
    LONG_PTR old = get_long(hwnd, index, size);
    switch (index) {
    case GWLP_WNDPROC: w->proc = reinterpret_cast<WNDPROC>(value); return old;
    case GWLP_HINSTANCE: w->instance = reinterpret_cast<HINSTANCE>(value); return old;
    case GWLP_HWNDPARENT: if (!w->parent) w->owner = reinterpret_cast<HWND>(value); return old;
    case GWL_STYLE:
    case GWL_EXSTYLE: set_styles(hwnd, index, static_cast<DWORD>(value)); return old;
    case GWLP_USERDATA: w->user_data = value; return old;
    case GWLP_ID: w->id = value; return old;
    default: break;
    }
    BYTE* slot;
    if (!extra_slot(*w, index, size, slot)) return 0;
    if (size == sizeof(LONG)) {
        LONG v = static_cast<LONG>(value);
        std::memcpy(slot, &v, sizeof v);
    } else {
        std::memcpy(slot, &value, sizeof value);
    }
    return old;
}

// The deepest visible child of `w` under the screen point, optionally skipping disabled ones.
HWND child_at(const Window& w, POINT screen, bool skip_disabled) {
    for (HWND h : w.children) {
        const Window* c = find_window_quiet(h);
        if (!c || !(c->style & WS_VISIBLE)) continue;
        RECT r = window_rect_on_screen(*c);
        if (!PtInRect(&r, screen)) continue;
        if (skip_disabled && (c->style & WS_DISABLED)) return nullptr;
        HWND deeper = child_at(*c, screen, skip_disabled);
        return deeper ? deeper : h;
    }
    return nullptr;
}

}  // namespace
}  // namespace w32::user

using namespace w32::user;

extern "C" {

LONG WINAPI GetWindowLongA(HWND hWnd, int nIndex) { return static_cast<LONG>(get_long(hWnd, nIndex, sizeof(LONG))); }
LONG WINAPI SetWindowLongA(HWND hWnd, int nIndex, LONG dwNewLong) {
    return static_cast<LONG>(set_long(hWnd, nIndex, dwNewLong, sizeof(LONG)));
}
LONG_PTR WINAPI GetWindowLongPtrA(HWND hWnd, int nIndex) { return get_long(hWnd, nIndex, sizeof(LONG_PTR)); }
LONG_PTR WINAPI SetWindowLongPtrA(HWND hWnd, int nIndex, LONG_PTR dwNewLong) {
    return set_long(hWnd, nIndex, dwNewLong, sizeof(LONG_PTR));
}

ULONG_PTR WINAPI GetClassLongPtrA(HWND hWnd, int nIndex) {
    Window* w = find_window(hWnd);
    if (!w) return 0;
    if (nIndex == GCLP_HICON) return reinterpret_cast<ULONG_PTR>(w->cls->icon);
    if (nIndex == GCLP_HBRBACKGROUND) return reinterpret_cast<ULONG_PTR>(w->cls->background);
    SetLastError(ERROR_INVALID_INDEX);
    return 0;
}

BOOL WINAPI SetWindowTextA(HWND hWnd, LPCSTR lpString) {
    if (!find_window(hWnd)) return FALSE;
    return SendMessageA(hWnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(lpString)) != 0;
}

int WINAPI GetWindowTextA(HWND hWnd, LPSTR lpString, int nMaxCount) {
    if (!lpString || nMaxCount <= 0) return 0;
    lpString[0] = '\0';
    if (!find_window(hWnd)) return 0;
    return static_cast<int>(SendMessageA(hWnd, WM_GETTEXT, nMaxCount, reinterpret_cast<LPARAM>(lpString)));
}

int WINAPI GetWindowTextLengthA(HWND hWnd) {
    if (!find_window(hWnd)) return 0;
    return static_cast<int>(SendMessageA(hWnd, WM_GETTEXTLENGTH, 0, 0));
}

int WINAPI GetClassNameA(HWND hWnd, LPSTR lpClassName, int nMaxCount) {
    Window* w = find_window(hWnd);
    if (!w || !lpClassName || nMaxCount <= 0) return 0;
    lstrcpynA(lpClassName, w->cls->name.c_str(), nMaxCount);
    return lstrlenA(lpClassName);
}

int WINAPI GetDlgCtrlID(HWND hWnd) {
    Window* w = find_window(hWnd);
    return w && (w->style & WS_CHILD) ? static_cast<int>(w->id) : 0;
}

HWND WINAPI WindowFromPoint(POINT Point) {
    for (HWND h : top_level_windows()) {
        Window* w = find_window_quiet(h);
        if (!w || !(w->style & WS_VISIBLE)) continue;
        RECT r = window_rect_on_screen(*w);
        if (!PtInRect(&r, Point)) continue;
        RECT c = client_rect_on_screen(*w);
        if (!PtInRect(&c, Point)) return h;
        HWND child = child_at(*w, Point, true);
        return child ? child : h;
    }
    return nullptr;
}

HWND WINAPI ChildWindowFromPoint(HWND hWndParent, POINT Point) {
    Window* w = find_window(hWndParent);
    if (!w) return nullptr;
    POINT screen = Point;
    ClientToScreen(hWndParent, &screen);
    RECT r = window_rect_on_screen(*w);
    if (!PtInRect(&r, screen)) return nullptr;
    for (HWND h : w->children) {
        Window* c = find_window_quiet(h);
        if (!c) continue;
        RECT cr = window_rect_on_screen(*c);
        if (PtInRect(&cr, screen)) return h;
    }
    return hWndParent;
}

}  // extern "C"
