#include "user/menu_draw.h"

#include "gdi/stock.h"

namespace w32::user {

HFONT menu_font(bool bold) {
    auto make = [](int weight) {
        return gdi::keep_for_process(CreateFontA(-11, 0, 0, 0, weight, 0, 0, 0, ANSI_CHARSET, 0, 0, DEFAULT_QUALITY,
                                                 VARIABLE_PITCH | FF_SWISS, "MS Sans Serif"));
    };
    static HFONT normal = make(FW_NORMAL), heavy = make(FW_BOLD);
    return bold ? heavy : normal;
}

int menu_text_width(HDC dc, const std::string& text, bool bold, UINT prefix) {
    HGDIOBJ old = SelectObject(dc, menu_font(bold));
    RECT r{0, 0, 0, 0};
    DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &r, DT_CALCRECT | DT_SINGLELINE | prefix);
    SelectObject(dc, old);
    return r.right;
}

}  // namespace w32::user
