#include "controls/edit_layout.h"

#include <algorithm>

namespace w32::controls::edit {
namespace {

constexpr std::string_view paragraph_break = "\r\n";

bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

int width_of(char c, const CharWidths& widths) { return widths[static_cast<unsigned char>(c)]; }

// The first character of the line from `start` that does not fit in the width.
size_t first_overflowing(std::string_view text, size_t start, size_t end, const CharWidths& widths, int wrap_width) {
    if (wrap_width <= 0) return end;
    int x = 0;
    size_t i = start;
    while (i < end && x + width_of(text[i], widths) <= wrap_width) x += width_of(text[i++], widths);
    return i;
}

// Where a line that overflows at `overflow` breaks: after the spaces there, else after the
// last space before it, else at the edge (at least one character per line).
size_t break_point(std::string_view text, size_t start, size_t overflow, size_t end) {
    size_t cut = overflow;
    if (text[overflow] == ' ') {
        while (cut < end && text[cut] == ' ') ++cut;
        return cut;
    }
    while (cut > start && text[cut - 1] != ' ') --cut;
    return cut == start ? std::max(overflow, start + 1) : cut;
}

// Breaks one paragraph [begin, end) into lines; the last line continues at `after`.
void wrap_paragraph(std::string_view text, size_t begin, size_t end, size_t after, const CharWidths& widths,
                    int wrap_width, std::vector<Line>& lines) {
    for (size_t start = begin;;) {
        size_t cut = first_overflowing(text, start, end, widths, wrap_width);
        if (cut < end) cut = break_point(text, start, cut, end);
        if (cut >= end) {
            lines.push_back(Line{start, end, after});
            return;
        }
        lines.push_back(Line{start, cut, cut});
        start = cut;
    }
}

}  // namespace

std::vector<Line> break_lines(std::string_view text, const CharWidths& widths, int wrap_width) {
    std::vector<Line> lines;
    size_t begin = 0;
    for (;;) {
        size_t end = text.find(paragraph_break, begin);
        if (end == std::string_view::npos) {
            wrap_paragraph(text, begin, text.size(), text.size(), widths, wrap_width, lines);
            return lines;
        }
        wrap_paragraph(text, begin, end, end + paragraph_break.size(), widths, wrap_width, lines);
        begin = end + paragraph_break.size();
    }
}

size_t line_of(const std::vector<Line>& lines, size_t pos) {
    auto after = std::upper_bound(lines.begin(), lines.end(), pos, [](size_t p, const Line& l) { return p < l.start; });
    return after == lines.begin() ? 0 : static_cast<size_t>(after - lines.begin() - 1);
}

int text_width(std::string_view text, const CharWidths& widths) {
    int x = 0;
    for (char c : text) x += width_of(c, widths);
    return x;
}

size_t boundary_at(std::string_view text, const CharWidths& widths, int x) {
    int left = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        int w = width_of(text[i], widths);
        if (x < left + (w + 1) / 2) return i;
        left += w;
    }
    return text.size();
}

size_t previous_char(std::string_view text, size_t pos) {
    if (pos == 0) return 0;
    if (pos >= 2 && text.substr(pos - 2, 2) == paragraph_break) return pos - 2;
    return pos - 1;
}

size_t next_char(std::string_view text, size_t pos) {
    if (pos >= text.size()) return text.size();
    if (text.substr(pos, 2) == paragraph_break) return pos + 2;
    return pos + 1;
}

std::pair<size_t, size_t> word_at(std::string_view text, size_t pos) {
    if (text.empty()) return {0, 0};
    pos = std::min(pos, text.size() - 1);
    bool blank = is_blank(text[pos]);
    size_t start = pos, end = pos;
    while (start > 0 && is_blank(text[start - 1]) == blank) --start;
    while (end < text.size() && is_blank(text[end]) == blank) ++end;
    return {start, end};
}

size_t previous_word_start(std::string_view text, size_t pos) {
    pos = std::min(pos, text.size());
    while (pos > 0 && is_blank(text[pos - 1])) --pos;
    while (pos > 0 && !is_blank(text[pos - 1])) --pos;
    return pos;
}

size_t next_word_start(std::string_view text, size_t pos) {
    while (pos < text.size() && !is_blank(text[pos])) ++pos;
    while (pos < text.size() && is_blank(text[pos])) ++pos;
    return pos;
}

}  // namespace w32::controls::edit
