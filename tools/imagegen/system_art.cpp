#include "system_art.h"

#include <cstdlib>
#include <functional>

namespace imagegen {

namespace {

constexpr int kSize = 32;

using Shape = std::function<bool(double x, double y)>;

// The shape filled with one colour and ringed by another: a pixel of the shape whose
// neighbour to any side lies outside it belongs to the ring.
Picture outlined(const Shape& inside, Colour fill, Colour outline) {
    Picture picture(kSize, kSize);
    auto covered = [&](int x, int y) {
        return x >= 0 && y >= 0 && x < kSize && y < kSize && inside(x + 0.5, y + 0.5);
    };
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            if (!covered(x, y)) continue;
            bool edge = !covered(x - 1, y) || !covered(x + 1, y) || !covered(x, y - 1) || !covered(x, y + 1);
            picture.set(x, y, edge ? outline : fill);
        }
    return picture;
}

bool in_ellipse(double x, double y, double cx, double cy, double rx, double ry) {
    double dx = (x - cx) / rx, dy = (y - cy) / ry;
    return dx * dx + dy * dy <= 1.0;
}

struct Point {
    double x, y;
};

bool in_triangle(double x, double y, Point a, Point b, Point c) {
    auto side = [&](Point p, Point q) { return (q.x - p.x) * (y - p.y) - (q.y - p.y) * (x - p.x); };
    double d1 = side(a, b), d2 = side(b, c), d3 = side(c, a);
    bool negative = d1 < 0 || d2 < 0 || d3 < 0, positive = d1 > 0 || d2 > 0 || d3 > 0;
    return !(negative && positive);
}

Picture speech_bubble() {
    return outlined(
        [](double x, double y) {
            return in_ellipse(x, y, 16, 12.5, 14.5, 11.5) || in_triangle(x, y, {8, 19}, {15, 22}, {5, 30});
        },
        kWhite, kBlack);
}

}  // namespace

Picture information_icon() {
    Picture icon = speech_bubble();
    icon.draw(Picture::from_rows({
                  "..bbb...",
                  "..bbb...",
                  "..bbb...",
                  "........",
                  "........",
                  ".bbbb...",
                  "..bbb...",
                  "..bbb...",
                  "..bbb...",
                  "..bbb...",
                  "..bbb...",
                  ".bbbbb..",
              }),
              13, 5);
    return icon;
}

Picture question_icon() {
    Picture icon = speech_bubble();
    icon.draw(Picture::from_rows({
                  "..bbbbb...",
                  ".bbbbbbb..",
                  "bbb...bbb.",
                  "bbb...bbb.",
                  "......bbb.",
                  ".....bbb..",
                  "....bbb...",
                  "...bbb....",
                  "...bbb....",
                  "..........",
                  "...bbb....",
                  "...bbb....",
              }),
              12, 6);
    return icon;
}

Picture exclamation_icon() {
    Picture icon = outlined([](double x, double y) { return in_triangle(x, y, {16, 1}, {1, 30}, {31, 30}); },
                            kYellow, kBlack);
    icon.draw(Picture::from_rows({
                  ".KKKK.",
                  ".KKKK.",
                  ".KKKK.",
                  ".KKKK.",
                  "..KK..",
                  "..KK..",
                  "..KK..",
                  "..KK..",
                  "......",
                  "..KK..",
                  ".KKKK.",
                  "..KK..",
              }),
              13, 12);
    return icon;
}

Picture error_icon() {
    Picture icon =
        outlined([](double x, double y) { return in_ellipse(x, y, 16, 16, 15, 15); }, kRed, kMaroon);
    for (int y = 9; y <= 22; ++y)
        for (int x = 9; x <= 22; ++x)
            if (std::abs(x - y) <= 1 || std::abs(x + y - 31) <= 1) icon.set(x, y, kWhite);
    return icon;
}

Picture application_icon() {
    Picture icon(kSize, kSize);
    icon.fill_rect(1, 3, 30, 26, kWhite);
    icon.frame_rect(1, 3, 30, 26, kBlack);
    icon.fill_rect(2, 4, 28, 5, kNavy);
    icon.fill_rect(2, 9, 28, 1, kBlack);
    icon.fill_rect(24, 5, 4, 3, kSilver);
    icon.fill_rect(19, 5, 4, 3, kSilver);
    return icon;
}

Picture arrow_cursor() {
    Picture cursor(kSize, kSize);
    cursor.draw(Picture::from_rows({
        "K...........",
        "KK..........",
        "KWK.........",
        "KWWK........",
        "KWWWK.......",
        "KWWWWK......",
        "KWWWWWK.....",
        "KWWWWWWK....",
        "KWWWWWWWK...",
        "KWWWWWWWWK..",
        "KWWWWWKKKKK.",
        "KWWKWWK.....",
        "KWK.KWWK....",
        "KK..KWWK....",
        "K....KWWK...",
        ".....KWWK...",
        "......KWWK..",
        "......KWWK..",
        ".......KK...",
    }),
                0, 0);
    return cursor;
}

}  // namespace imagegen
