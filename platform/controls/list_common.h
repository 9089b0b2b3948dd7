// What the list box, the combo box, the list view and the header share: measuring text in the
// control's font, and handing text out into a program's buffer. What every control shares comes
// from basic_control.h.
#pragma once
#include <windows.h>

#include <algorithm>
#include <string>

#include "controls/basic_control.h"

namespace w32::controls {

inline TEXTMETRICA text_metrics(HWND hwnd, HFONT font) {
    HDC dc = GetDC(hwnd);
    HGDIOBJ old = SelectObject(dc, font_or_default(font));
    TEXTMETRICA tm{};
    GetTextMetricsA(dc, &tm);
    SelectObject(dc, old);
    ReleaseDC(hwnd, dc);
    return tm;
}

inline int font_height(HWND hwnd, HFONT font) {
    int height = text_metrics(hwnd, font).tmHeight;
    return height > 0 ? height : 13;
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

// Copies as much of the text as the buffer holds, always ending it with a NUL.
inline void copy_text(const std::string& text, LPSTR buffer, int size) {
    if (!buffer || size <= 0) return;
    size_t n = std::min(text.size(), static_cast<size_t>(size) - 1);
    std::copy_n(text.begin(), n, buffer);
    buffer[n] = '\0';
}

}  // namespace w32::controls
