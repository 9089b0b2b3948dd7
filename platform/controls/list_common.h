// What the list box, the combo box and the list view share: their C++ state kept in the
// window's extra bytes, and measuring text in the control's font. What every control shares
// comes from basic_control.h.
#pragma once
#include <windows.h>

#include <memory>
#include <string>

#include "controls/basic_control.h"

namespace w32::controls {

// The window's state object, owned through the first extra slot (control_extra_bytes).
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

inline int font_height(HWND hwnd, HFONT font) {
    HDC dc = GetDC(hwnd);
    HGDIOBJ old = SelectObject(dc, font_or_default(font));
    TEXTMETRICA tm{};
    GetTextMetricsA(dc, &tm);
    SelectObject(dc, old);
    ReleaseDC(hwnd, dc);
    return tm.tmHeight > 0 ? tm.tmHeight : 13;
}

inline int text_width(HWND hwnd, HFONT font, const std::string& text) {
    HDC dc = GetDC(hwnd);
    HGDIOBJ old = SelectObject(dc, font_or_default(font));
    SIZE size{0, 0};
    GetTextExtentPoint32A(dc, text.c_str(), static_cast<int>(text.size()), &size);
    SelectObject(dc, old);
    ReleaseDC(hwnd, dc);
    return size.cx;
}

}  // namespace w32::controls
