// What menu bars and popup menus draw alike: their font and their labels, greyed ones embossed.
#pragma once
#include <windows.h>

#include <string>

namespace w32::user {

HFONT menu_font(bool bold);
int menu_text_width(HDC dc, const std::string& text, bool bold, UINT prefix);

enum class LabelState { normal, hot, greyed, greyed_hot };

// Draws `text` in `r` (DrawText's format: alignment and prefix) in the colours of its state;
// `draw` puts one copy of it in the colour given, so a label of several parts (text, accelerator,
// glyph) is embossed as one.
template <class Draw>
void draw_menu_label(HDC dc, LabelState state, Draw draw) {
    SetBkMode(dc, TRANSPARENT);
    switch (state) {
    case LabelState::normal: draw(GetSysColor(COLOR_MENUTEXT), 0); break;
    case LabelState::hot: draw(GetSysColor(COLOR_HIGHLIGHTTEXT), 0); break;
    case LabelState::greyed_hot: draw(GetSysColor(COLOR_GRAYTEXT), 0); break;
    case LabelState::greyed:
        // A white copy a pixel lower and to the right shows as a highlight.
        draw(GetSysColor(COLOR_3DHILIGHT), 1);
        draw(GetSysColor(COLOR_3DSHADOW), 0);
        break;
    }
}

inline LabelState label_state(bool enabled, bool hot) {
    if (enabled) return hot ? LabelState::hot : LabelState::normal;
    return hot ? LabelState::greyed_hot : LabelState::greyed;
}

}  // namespace w32::user
