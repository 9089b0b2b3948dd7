// The edit control's answers about where its characters stand (EM_POSFROMCHAR, EM_CHARFROMPOS)
// and its margins (EM_SETMARGINS, EM_GETMARGINS).
#include <windows.h>

#include <algorithm>

#include "controls/edit_control.h"

namespace w32::controls::edit {
namespace {

LRESULT pack(int low, int high) { return MAKELRESULT(static_cast<WORD>(low), static_cast<WORD>(high)); }

}  // namespace

// The client position of a character's top left corner, which may lie outside the client area
// when the text is scrolled; a line break's is just after its line's last character, and the end
// of the text has one too. Past the end, -1.
LRESULT Edit::position_from_char(WPARAM index) const {
    if (index > text_.size()) return -1;
    POINT p = position_of(static_cast<size_t>(index));
    return pack(p.x, p.y);
}

// The character boundary nearest a client point, in the low word, and its line, in the high
// word: beyond a line's last character the line break, beyond the text its end. A point outside
// the client area gives -1.
LRESULT Edit::char_from_position(LPARAM point) const {
    POINT p{GET_X_LPARAM(point), GET_Y_LPARAM(point)};
    RECT client;
    GetClientRect(hwnd_, &client);
    if (!PtInRect(&client, p)) return -1;
    RECT r = format_rect();
    int row = multiline() ? std::max(0, static_cast<int>(p.y - r.top)) / line_height_ : 0;
    size_t line = static_cast<size_t>(std::clamp(first_line_ + row, 0, static_cast<int>(lines_.size()) - 1));
    return pack(static_cast<int>(position_in_line(line, p.x)), static_cast<int>(line));
}

// EC_USEFONTINFO in wParam sets both margins from the font and ignores lParam; as a margin's own
// width it sets that one from the font.
LRESULT Edit::set_margins(WPARAM which, LPARAM widths) {
    auto chosen = [this](WORD width) { return width == EC_USEFONTINFO ? font_margin_ : static_cast<int>(width); };
    if (LOWORD(which) == EC_USEFONTINFO) {
        left_margin_ = right_margin_ = font_margin_;
    } else {
        if (which & EC_LEFTMARGIN) left_margin_ = chosen(LOWORD(widths));
        if (which & EC_RIGHTMARGIN) right_margin_ = chosen(HIWORD(widths));
    }
    reformat();
    scroll_caret_into_view();
    after_view_change();
    return 0;
}

LRESULT Edit::margins() const { return pack(left_margin_, right_margin_); }

}  // namespace w32::controls::edit
