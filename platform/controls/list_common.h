// What the list box, the combo box and the list view share: their C++ state kept in the
// window's extra bytes, and measuring text in the control's font.
#pragma once
#include <windows.h>

#include <memory>
#include <string>

namespace w32::controls {

// The window's state object, owned through the first extra slot (cbWndExtra = sizeof(void*)).
template <typename T>
T* state_of(HWND hwnd) {
    return reinterpret_cast<T*>(GetWindowLongPtrA(hwnd, 0));
}

template <typename T>
T* attach_state(HWND hwnd, std::unique_ptr<T> state) {
    T* raw = state.release();
    SetWindowLongPtrA(hwnd, 0, reinterpret_cast<LONG_PTR>(raw));
    return raw;
}

template <typename T>
void release_state(HWND hwnd) {
    delete state_of<T>(hwnd);
    SetWindowLongPtrA(hwnd, 0, 0);
}

// A control without WM_SETFONT draws in the system font, as in Windows.
inline HFONT font_or_system(HFONT font) { return font ? font : static_cast<HFONT>(GetStockObject(SYSTEM_FONT)); }

inline int font_height(HWND hwnd, HFONT font) {
    HDC dc = GetDC(hwnd);
    HGDIOBJ old = SelectObject(dc, font_or_system(font));
    TEXTMETRICA tm{};
    GetTextMetricsA(dc, &tm);
    SelectObject(dc, old);
    ReleaseDC(hwnd, dc);
    return tm.tmHeight > 0 ? tm.tmHeight : 13;
}

inline int text_width(HWND hwnd, HFONT font, const std::string& text) {
    HDC dc = GetDC(hwnd);
    HGDIOBJ old = SelectObject(dc, font_or_system(font));
    SIZE size{0, 0};
    GetTextExtentPoint32A(dc, text.c_str(), static_cast<int>(text.size()), &size);
    SelectObject(dc, old);
    ReleaseDC(hwnd, dc);
    return size.cx;
}

// WM_COMMAND with a notification code from a control to its parent.
inline void notify_parent(HWND control, WORD code) {
    HWND parent = GetParent(control);
    if (!parent) return;
    SendMessageA(parent, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(control), code), reinterpret_cast<LPARAM>(control));
}

}  // namespace w32::controls
