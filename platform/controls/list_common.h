// What the list box, the combo box and the list view share: measuring text in the control's
// font. What every control shares comes from basic_control.h.
#pragma once
#include <windows.h>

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

}  // namespace w32::controls
