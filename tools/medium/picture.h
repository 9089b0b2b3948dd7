// The sample picture both image files show: a landscape in a 256-colour palette.
#pragma once
#include <array>
#include <cstdint>

namespace medium {

struct Rgb {
    std::uint8_t r, g, b;
};

constexpr int kPictureWidth = 240;
constexpr int kPictureHeight = 160;

const std::array<Rgb, 256>& picture_palette();
std::uint8_t picture_pixel(int x, int y);  // y = 0 is the top row

}  // namespace medium
