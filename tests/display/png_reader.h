// Reads a PNG back through libpng, as an independent check of what was written or captured.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace display_test {

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;  // 0x00RRGGBB
    uint32_t at(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

// False when the file is missing or not a PNG.
bool read_png(const std::string& path, Picture& picture);

}  // namespace display_test
