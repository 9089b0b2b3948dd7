#include "picture.h"

#include <cmath>

namespace medium {

namespace {

// Palette ranges: sky, hills, sun, lake, the rest greys.
constexpr int kSky = 0, kHills = 64, kSun = 128, kLake = 160, kGreys = 192;

std::array<Rgb, 256> make_palette() {
    std::array<Rgb, 256> p{};
    for (int i = 0; i < 64; ++i) {
        p[kSky + i] = {std::uint8_t(40 + i * 2), std::uint8_t(90 + i * 2), std::uint8_t(200 + i / 2)};
        p[kHills + i] = {std::uint8_t(20 + i), std::uint8_t(90 + i * 2), std::uint8_t(30 + i / 2)};
        p[kGreys + i] = {std::uint8_t(i * 4), std::uint8_t(i * 4), std::uint8_t(i * 4)};
    }
    for (int i = 0; i < 32; ++i) {
        p[kSun + i] = {255, std::uint8_t(200 + i), std::uint8_t(40 + i * 4)};
        p[kLake + i] = {std::uint8_t(20 + i * 2), std::uint8_t(60 + i * 3), std::uint8_t(120 + i * 4)};
    }
    return p;
}

}  // namespace

const std::array<Rgb, 256>& picture_palette() {
    static const std::array<Rgb, 256> palette = make_palette();
    return palette;
}

std::uint8_t picture_pixel(int x, int y) {
    const double horizon = 95 + 14 * std::sin(x / 23.0) + 6 * std::sin(x / 7.0 + 1.3);
    const double dx = x - 170, dy = y - 40;
    const double sun = std::sqrt(dx * dx + dy * dy);
    if (y < horizon) {
        if (sun < 18) return std::uint8_t(kSun + std::min(31, int(sun * 31 / 18)));
        return std::uint8_t(kSky + 63 - y * 63 / 110);
    }
    if (y > 130 && x > 30 && x < 150 + 10 * std::sin(y / 5.0)) return std::uint8_t(kLake + (x + y) % 32);
    int shade = std::min(63, int((y - horizon) * 1.5) + ((x * 7 + y * 3) % 5));
    return std::uint8_t(kHills + 63 - shade);
}

}  // namespace medium
