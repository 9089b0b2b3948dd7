// Window properties: the long values, the text, the class name, and finding windows.
#include <algorithm>
#include <cstring>
#include <vector>

#include "user/nonclient.h"
#include "user/paint.h"
#include "user/window.h"

namespace w32::user {
namespace {

// The extra bytes of a window or a class at an offset, when they hold `size` bytes there.
bool extra_slot(std::vector<BYTE>& extra, int offset, size_t size, BYTE*& slot) {
    if (offset < 0 || static_cast<size_t>(offset) + size > extra.size()) {
        SetLastError(ERROR_INVALID_INDEX);
        return false;
    }
    slot = extra.data() + offset;
    return true;
}

LONG_PTR read_slot(const BYTE* slot, size_t size) {
    if (size == sizeof(LONG)) {
        LONG v;
        std::memcpy(&v, slot, sizeof v);
        return v;
    }
    LONG_PTR v;
    std::memcpy(&v, slot, sizeof v);
    return v;
}

void write_slot(BYTE* slot, size_t size, LONG_PTR value) {
    if (size == sizeof(LONG)) {
        auto v = static_cast<LONG>(value);
        std::memcpy(slot, &v, sizeof v);
    } else {
        std::memcpy(slot, &value, sizeof value);
    }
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
    if (!extra_slot(w->extra, index, size, slot)) return 0;
    return read_slot(slot, size);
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
    if (!extra_slot(w->extra, index, size, slot)) return 0;
    write_slot(slot, size, value);
    return old;
}

LONG_PTR get_class_long(HWND hwnd, int index, size_t size) {
    Window* w = find_window(hwnd);
    WindowClass* c = w ? changeable_class(*w) : nullptr;
    if (!c) return 0;
    switch (index) {
    case GCL_STYLE: return static_cast<LONG_PTR>(c->style);
    case GCL_CBWNDEXTRA: return c->window_extra;
    case GCL_CBCLSEXTRA: return c->class_extra;
    case GCW_ATOM: return c->atom;
    case GCLP_WNDPROC: return reinterpret_cast<LONG_PTR>(c->proc);
    case GCLP_HMODULE: return reinterpret_cast<LONG_PTR>(c->instance);
    case GCLP_HICON: return reinterpret_cast<LONG_PTR>(c->icon);
    case GCLP_HICONSM: return reinterpret_cast<LONG_PTR>(c->small_icon);
    case GCLP_HCURSOR: return reinterpret_cast<LONG_PTR>(c->cursor);
    case GCLP_HBRBACKGROUND: return reinterpret_cast<LONG_PTR>(c->background);
    default: break;
    }
    BYTE* slot;
    if (!extra_slot(c->extra, index, size, slot)) return 0;
    return read_slot(slot, size);
}

// What a class changes reaches the windows made of it later; those that exist keep their
// procedure and extra bytes. The atom and the module are the class's own for good.
LONG_PTR set_class_long(HWND hwnd, int index, LONG_PTR value, size_t size) {
    Window* w = find_window(hwnd);
    WindowClass* c = w ? changeable_class(*w) : nullptr;
    if (!c) return 0;
    LONG_PTR old = get_class_long(hwnd, index, size);
    switch (index) {
    case GCL_STYLE: c->style = static_cast<UINT>(value); return old;
    case GCL_CBWNDEXTRA: c->window_extra = std::max(0, static_cast<int>(value)); return old;
    case GCLP_WNDPROC: c->proc = reinterpret_cast<WNDPROC>(value); return old;
    case GCLP_HICON: c->icon = reinterpret_cast<HICON>(value); return old;
    case GCLP_HICONSM: c->small_icon = reinterpret_cast<HICON>(value); return old;
    case GCLP_HCURSOR: c->cursor = reinterpret_cast<HCURSOR>(value); return old;
    case GCLP_HBRBACKGROUND: c->background = reinterpret_cast<HBRUSH>(value); return old;
    case GCL_CBCLSEXTRA:
    case GCW_ATOM:
    case GCLP_HMODULE: SetLastError(ERROR_INVALID_INDEX); return 0;
    default: break;
    }
    BYTE* slot;
    if (!extra_slot(c->extra, index, size, slot)) return 0;
    write_slot(slot, size, value);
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
    return static_cast<ULONG_PTR>(get_class_long(hWnd, nIndex, sizeof(LONG_PTR)));
}
ULONG_PTR WINAPI SetClassLongPtrA(HWND hWnd, int nIndex, LONG_PTR dwNewLong) {
    return static_cast<ULONG_PTR>(set_class_long(hWnd, nIndex, dwNewLong, sizeof(LONG_PTR)));
}
DWORD WINAPI GetClassLongA(HWND hWnd, int nIndex) {
    return static_cast<DWORD>(get_class_long(hWnd, nIndex, sizeof(LONG)));
}
DWORD WINAPI SetClassLongA(HWND hWnd, int nIndex, LONG dwNewLong) {
    return static_cast<DWORD>(set_class_long(hWnd, nIndex, dwNewLong, sizeof(LONG)));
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
