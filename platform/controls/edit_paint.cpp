// The edit control's view: font metrics, line layout, scrolling, the caret, the scroll bar and
// painting.
#include <algorithm>

#include "controls/edit_control.h"

namespace w32::controls::edit {
namespace {

constexpr int side_margin = 2;
constexpr int top_margin = 1;

}  // namespace

void Edit::measure_font() {
    HDC dc = GetDC(hwnd_);
    if (!dc) return;
    HGDIOBJ old = SelectObject(dc, font_or_default(font_));
    TEXTMETRICA tm{};
    if (GetTextMetricsA(dc, &tm) && tm.tmHeight > 0) line_height_ = tm.tmHeight;
    // Without a font of its own the edit's font margins are zero, as Microsoft documents.
    font_margin_ = font_ ? static_cast<int>(tm.tmAveCharWidth) / 2 : 0;
    for (int c = 0; c < 256; ++c) {
        char ch = static_cast<char>(c);
        SIZE size{0, 0};
        GetTextExtentPoint32A(dc, &ch, 1, &size);
        widths_[static_cast<size_t>(c)] = static_cast<int>(size.cx);
    }
    SelectObject(dc, old);
    ReleaseDC(hwnd_, dc);
}

// Single-line text sits in the middle of the control's height; multi-line text starts at the top.
RECT Edit::format_rect() const {
    RECT r;
    GetClientRect(hwnd_, &r);
    InflateRect(&r, -side_margin, 0);
    r.left += left_margin_;
    r.right -= right_margin_;
    if (multiline()) {
        r.top += top_margin;
    } else {
        r.top += std::max(0, (static_cast<int>(r.bottom - r.top) - line_height_) / 2);
        r.bottom = std::max(r.bottom, r.top + static_cast<LONG>(line_height_));
    }
    r.right = std::max(r.right, r.left);
    return r;
}

int Edit::visible_lines() const {
    if (!multiline()) return 1;
    RECT r = format_rect();
    return std::max(1, static_cast<int>(r.bottom - r.top) / line_height_);
}

int Edit::max_first_line() const { return std::max(0, static_cast<int>(lines_.size()) - visible_lines()); }

// Zero when lines break only at CR LF.
int Edit::wrap_width() const {
    if (!wraps()) return 0;
    RECT r = format_rect();
    return static_cast<int>(r.right - r.left);
}

void Edit::reformat() {
    if (multiline()) {
        lines_ = break_lines(text_, widths_, wrap_width());
    } else {
        lines_ = {Line{0, text_.size(), text_.size()}};
    }
    first_line_ = std::clamp(first_line_, 0, max_first_line());
    anchor_ = std::min(anchor_, text_.size());
    caret_ = std::min(caret_, text_.size());
}

POINT Edit::position_of(size_t pos) const {
    RECT r = format_rect();
    size_t index = line_of(lines_, pos);
    const Line& line = lines_[index];
    int x = text_width(std::string_view(text_).substr(line.start, std::min(pos, line.end) - line.start), widths_);
    int row = static_cast<int>(index) - first_line_;
    return POINT{r.left + x - scroll_x_, r.top + row * line_height_};
}

size_t Edit::position_at(POINT client) const {
    RECT r = format_rect();
    // Above or below the text, the pointer reaches one line beyond what is shown, so that a
    // selection dragged out of the edit scrolls it a line at a time.
    int row = client.y < r.top ? -1 : std::min(static_cast<int>(client.y - r.top) / line_height_, visible_lines());
    int index = std::clamp(first_line_ + row, 0, static_cast<int>(lines_.size()) - 1);
    return position_in_line(static_cast<size_t>(index), client.x);
}

size_t Edit::position_in_line(size_t index, int client_x) const {
    const Line& line = lines_[index];
    std::string_view shown = std::string_view(text_).substr(line.start, line.end - line.start);
    return line.start + boundary_at(shown, widths_, client_x - format_rect().left + scroll_x_);
}

// Single-line edits jump by a third of their width when the caret leaves them, as Windows does;
// without ES_AUTOHSCROLL they never scroll.
void Edit::scroll_caret_into_view() {
    if (multiline()) {
        int line = static_cast<int>(line_of(lines_, caret_));
        if (line < first_line_) first_line_ = line;
        if (line >= first_line_ + visible_lines()) first_line_ = line - visible_lines() + 1;
        first_line_ = std::clamp(first_line_, 0, max_first_line());
        return;
    }
    if (!(style() & ES_AUTOHSCROLL)) return;
    RECT r = format_rect();
    int width = static_cast<int>(r.right - r.left);
    int x = text_width(std::string_view(text_).substr(0, caret_), widths_);
    if (x - scroll_x_ > width) scroll_x_ = x - width + width / 3;
    if (x < scroll_x_) scroll_x_ = std::max(0, x - width / 3);
    int overhang = text_width(text_, widths_) - width;
    scroll_x_ = std::clamp(scroll_x_, 0, std::max(0, std::max(overhang, x - width)));
}

void Edit::scroll_lines_by(int delta) {
    int next = std::clamp(first_line_ + delta, 0, max_first_line());
    if (next == first_line_) return;
    first_line_ = next;
    after_view_change();
}

void Edit::after_view_change() {
    update_scroll_bar();
    update_caret();
    InvalidateRect(hwnd_, nullptr, FALSE);
}

void Edit::update_caret() {
    if (!focused_) return;
    POINT p = position_of(caret_);
    SetCaretPos(p.x, p.y);
}

// The bar stays when everything fits, shown disabled, as edits keep theirs.
void Edit::update_scroll_bar() {
    if (!multiline() || !(style() & WS_VSCROLL)) return;
    SCROLLINFO si{};
    si.cbSize = sizeof si;
    si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS | SIF_DISABLENOSCROLL;
    si.nMin = 0;
    si.nMax = static_cast<int>(lines_.size()) - 1;
    si.nPage = static_cast<UINT>(visible_lines());
    si.nPos = first_line_;
    SetScrollInfo(hwnd_, SB_VERT, &si, TRUE);
}

// Read-only and disabled edits take the colours of statics, as from Windows 95 on.
bool Edit::uses_static_colors() const { return read_only() || !IsWindowEnabled(hwnd_); }

void Edit::draw_run(HDC dc, size_t from, size_t to, int& x, int y, const RECT& clip, bool selected,
                    COLORREF text_color) {
    if (from >= to) return;
    std::vector<INT> advances;
    advances.reserve(to - from);
    int width = 0;
    for (size_t i = from; i < to; ++i) {
        advances.push_back(widths_[static_cast<unsigned char>(text_[i])]);
        width += advances.back();
    }
    RECT cell{x, y, x + width, y + line_height_};
    IntersectRect(&cell, &cell, &clip);
    if (selected) {
        SetBkMode(dc, OPAQUE);
        SetBkColor(dc, GetSysColor(COLOR_HIGHLIGHT));
        SetTextColor(dc, GetSysColor(COLOR_HIGHLIGHTTEXT));
    } else {
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, text_color);
    }
    ExtTextOutA(dc, x, y, ETO_CLIPPED | (selected ? ETO_OPAQUE : 0), &cell, text_.data() + from,
                static_cast<UINT>(to - from), advances.data());
    x += width;
}

void Edit::paint_line(HDC dc, const Line& line, int y, const RECT& clip, COLORREF text_color) {
    bool show_selection = focused_ || (style() & ES_NOHIDESEL);
    size_t low = show_selection ? std::clamp(selection_low(), line.start, line.end) : line.end;
    size_t high = show_selection ? std::clamp(selection_high(), line.start, line.end) : line.end;
    int x = clip.left - scroll_x_;
    draw_run(dc, line.start, low, x, y, clip, false, text_color);
    draw_run(dc, low, high, x, y, clip, true, text_color);
    draw_run(dc, high, line.end, x, y, clip, false, text_color);
}

void Edit::paint() {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd_, &ps);
    if (!dc) return;
    HGDIOBJ old_font = SelectObject(dc, font_or_default(font_));
    HBRUSH background = parent_color_brush(hwnd_, dc, uses_static_colors() ? WM_CTLCOLORSTATIC : WM_CTLCOLOREDIT);
    COLORREF text_color = IsWindowEnabled(hwnd_) ? GetTextColor(dc) : GetSysColor(COLOR_GRAYTEXT);
    RECT client;
    GetClientRect(hwnd_, &client);
    FillRect(dc, &client, background);
    RECT clip = format_rect();
    int rows = multiline() ? visible_lines() + 1 : 1;
    for (int row = 0; row < rows; ++row) {
        size_t index = static_cast<size_t>(first_line_ + row);
        if (index >= lines_.size()) break;
        int y = clip.top + row * line_height_;
        if (y >= clip.bottom) break;
        paint_line(dc, lines_[index], y, clip, text_color);
    }
    SelectObject(dc, old_font);
    EndPaint(hwnd_, &ps);
}

}  // namespace w32::controls::edit
