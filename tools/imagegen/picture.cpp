#include "picture.h"

#include <stdexcept>
#include <string>

namespace imagegen {

Colour colour_of_letter(char letter) {
    switch (letter) {
    case '.': return kTransparent;
    case 'K': return kBlack;
    case 'R': return kMaroon;
    case 'G': return kGreen;
    case 'O': return kOlive;
    case 'N': return kNavy;
    case 'P': return kPurple;
    case 'T': return kTeal;
    case 'S': return kSilver;
    case 'D': return kGrey;
    case 'r': return kRed;
    case 'g': return kLime;
    case 'y': return kYellow;
    case 'b': return kBlue;
    case 'm': return kFuchsia;
    case 'c': return kAqua;
    case 'W': return kWhite;
    }
    throw std::invalid_argument(std::string("no colour for letter '") + letter + "'");
}

Picture::Picture(int width, int height, Colour background)
    : width_(width), height_(height), pixels_(static_cast<size_t>(width * height), background) {}

Picture Picture::from_rows(std::initializer_list<std::string_view> rows) {
    const int width = rows.size() ? static_cast<int>(rows.begin()->size()) : 0;
    Picture picture(width, static_cast<int>(rows.size()));
    int y = 0;
    for (std::string_view row : rows) {
        if (static_cast<int>(row.size()) != width)
            throw std::invalid_argument("row " + std::to_string(y) + " has " + std::to_string(row.size()) +
                                        " letters, not " + std::to_string(width));
        for (int x = 0; x < width; ++x) picture.set(x, y, colour_of_letter(row[static_cast<size_t>(x)]));
        ++y;
    }
    return picture;
}

void Picture::set(int x, int y, Colour colour) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    pixels_[static_cast<size_t>(y * width_ + x)] = colour;
}

void Picture::fill_rect(int x, int y, int w, int h, Colour colour) {
    for (int row = y; row < y + h; ++row)
        for (int column = x; column < x + w; ++column) set(column, row, colour);
}

void Picture::frame_rect(int x, int y, int w, int h, Colour colour) {
    fill_rect(x, y, w, 1, colour);
    fill_rect(x, y + h - 1, w, 1, colour);
    fill_rect(x, y, 1, h, colour);
    fill_rect(x + w - 1, y, 1, h, colour);
}

void Picture::draw(const Picture& source, int x, int y, int scale) {
    for (int sy = 0; sy < source.height(); ++sy)
        for (int sx = 0; sx < source.width(); ++sx)
            if (Colour colour = source.at(sx, sy); colour != kTransparent)
                fill_rect(x + sx * scale, y + sy * scale, scale, scale, colour);
}

Picture Picture::recoloured(Colour from, Colour to) const {
    Picture result = *this;
    for (Colour& pixel : result.pixels_)
        if (pixel == from) pixel = to;
    return result;
}

}  // namespace imagegen
