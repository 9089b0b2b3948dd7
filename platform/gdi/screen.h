// The screen: the framebuffer that every window DC draws on and the display host presents.
#pragma once
#include <cstdint>
#include <vector>

namespace w32::gdi {

struct Screen {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;  // 0x00RRGGBB, stride = width
};
Screen& screen();

// Sizes the framebuffer to width x height, all black.
void resize_screen(int width, int height);

}  // namespace w32::gdi
