// The edit control's text layout: lines, character positions and words, as pure functions of
// the text and the widths of its characters.
#pragma once
#include <array>
#include <cstddef>
#include <string_view>
#include <utility>
#include <vector>

namespace w32::controls::edit {

// Pixel advance of each character of the code page in the control's font.
using CharWidths = std::array<int, 256>;

struct Line {
    size_t start;  // first character
    size_t end;    // one past the last character on the line (a CR LF ending it is not on it)
    size_t next;   // where the next line starts
};

// CR LF ends a paragraph. With a positive wrap width, a paragraph wider than it is also broken
// after the spaces that end its last fitting word (spaces may overhang the edge); a word wider
// than a whole line is broken where it reaches the edge. There is always at least one line.
std::vector<Line> break_lines(std::string_view text, const CharWidths& widths, int wrap_width);

// The line holding a character position: a position where a wrapped line ends belongs to the
// line that it starts.
size_t line_of(const std::vector<Line>& lines, size_t pos);

int text_width(std::string_view text, const CharWidths& widths);
// The character boundary of `text` nearest to `x` pixels from its start.
size_t boundary_at(std::string_view text, const CharWidths& widths, int x);

// Caret steps; CR LF counts as one character.
size_t previous_char(std::string_view text, size_t pos);
size_t next_char(std::string_view text, size_t pos);
// The word around a position (for a double click): a run of non-blank characters, or the
// run of blanks when the position is in one.
std::pair<size_t, size_t> word_at(std::string_view text, size_t pos);
// Ctrl+Left and Ctrl+Right: to the start of the previous or the next word.
size_t previous_word_start(std::string_view text, size_t pos);
size_t next_word_start(std::string_view text, size_t pos);

}  // namespace w32::controls::edit
