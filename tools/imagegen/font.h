// A small proportional bitmap font: capitals seven pixels high, descenders two more.
#pragma once
#include <string_view>

#include "picture.h"

namespace imagegen {

inline constexpr int kFontLineHeight = 11;

// Width in pixels of `text` drawn at `scale`.
int text_width(std::string_view text, int scale = 1);
// Draws `text` with its top-left corner at x, y.
void draw_text(Picture& picture, int x, int y, std::string_view text, Colour colour, int scale = 1);

}  // namespace imagegen
