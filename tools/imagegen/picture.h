// A paletted picture being drawn: one VGA colour index per pixel, or transparent.
#pragma once
#include <string_view>
#include <vector>

#include "palette.h"

namespace imagegen {

class Picture {
public:
    Picture(int width, int height, Colour background = kTransparent);
    // Rows of letters (see colour_of_letter), all of one length.
    static Picture from_rows(std::initializer_list<std::string_view> rows);

    int width() const { return width_; }
    int height() const { return height_; }
    Colour at(int x, int y) const { return pixels_[static_cast<size_t>(y * width_ + x)]; }
    void set(int x, int y, Colour colour);  // outside the picture: ignored

    void fill_rect(int x, int y, int w, int h, Colour colour);
    void frame_rect(int x, int y, int w, int h, Colour colour);
    // Copies the non-transparent pixels of `source`, each grown to a scale by scale block.
    void draw(const Picture& source, int x, int y, int scale = 1);
    // Every pixel of one colour becomes another.
    Picture recoloured(Colour from, Colour to) const;

private:
    int width_;
    int height_;
    std::vector<Colour> pixels_;
};

}  // namespace imagegen
