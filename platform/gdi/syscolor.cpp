#include "gdi/syscolor.h"

#include <array>
#include <memory>

#include "gdi/paint.h"

namespace w32::gdi {

namespace {

// The default scheme of the mid-1990s desktop. The 3D light colour lies halfway between the
// face and the highlight.
constexpr COLORREF scheme[sys_color_count] = {
    RGB(192, 192, 192),  // COLOR_SCROLLBAR
    RGB(0, 128, 128),    // COLOR_BACKGROUND
    RGB(0, 0, 128),      // COLOR_ACTIVECAPTION
    RGB(128, 128, 128),  // COLOR_INACTIVECAPTION
    RGB(192, 192, 192),  // COLOR_MENU
    RGB(255, 255, 255),  // COLOR_WINDOW
    RGB(0, 0, 0),        // COLOR_WINDOWFRAME
    RGB(0, 0, 0),        // COLOR_MENUTEXT
    RGB(0, 0, 0),        // COLOR_WINDOWTEXT
    RGB(255, 255, 255),  // COLOR_CAPTIONTEXT
    RGB(192, 192, 192),  // COLOR_ACTIVEBORDER
    RGB(192, 192, 192),  // COLOR_INACTIVEBORDER
    RGB(128, 128, 128),  // COLOR_APPWORKSPACE
    RGB(0, 0, 128),      // COLOR_HIGHLIGHT
    RGB(255, 255, 255),  // COLOR_HIGHLIGHTTEXT
    RGB(192, 192, 192),  // COLOR_BTNFACE
    RGB(128, 128, 128),  // COLOR_BTNSHADOW
    RGB(128, 128, 128),  // COLOR_GRAYTEXT
    RGB(0, 0, 0),        // COLOR_BTNTEXT
    RGB(192, 192, 192),  // COLOR_INACTIVECAPTIONTEXT
    RGB(255, 255, 255),  // COLOR_BTNHIGHLIGHT
    RGB(0, 0, 0),        // COLOR_3DDKSHADOW
    RGB(223, 223, 223),  // COLOR_3DLIGHT
    RGB(0, 0, 0),        // COLOR_INFOTEXT
    RGB(255, 255, 225),  // COLOR_INFOBK
};

const std::array<HBRUSH, sys_color_count>& brushes() {
    static const std::array<HBRUSH, sys_color_count> all = [] {
        std::array<HBRUSH, sys_color_count> b{};
        for (int i = 0; i < sys_color_count; ++i) {
            auto brush = std::make_unique<Brush>();
            brush->color = scheme[i];
            brush->stock = true;
            b[size_t(i)] = add<HBRUSH>(std::move(brush));
        }
        return b;
    }();
    return all;
}

}  // namespace

HBRUSH sys_color_brush(int index) {
    if (index < 0 || index >= sys_color_count) return nullptr;
    return brushes()[size_t(index)];
}

}  // namespace w32::gdi

extern "C" {

DWORD WINAPI GetSysColor(int nIndex) {
    if (nIndex < 0 || nIndex >= w32::gdi::sys_color_count) return 0;
    return w32::gdi::scheme[nIndex];
}

HBRUSH WINAPI GetSysColorBrush(int nIndex) { return w32::gdi::sys_color_brush(nIndex); }

}  // extern "C"
