#include <png.h>

#include <algorithm>
#include <cstring>

#include "display/host.h"

namespace w32::display {
namespace {

RECT clipped_to_screen(const gdi::Screen& screen, const RECT* area) {
    RECT whole{0, 0, screen.width, screen.height};
    if (!area) return whole;
    return RECT{std::max(area->left, whole.left), std::max(area->top, whole.top),
                std::min(area->right, whole.right), std::min(area->bottom, whole.bottom)};
}

std::vector<png_byte> rgb_rows(const gdi::Screen& screen, const RECT& r) {
    int width = r.right - r.left;
    std::vector<png_byte> rgb(static_cast<size_t>(width) * (r.bottom - r.top) * 3);
    png_byte* out = rgb.data();
    for (int y = r.top; y < r.bottom; ++y) {
        const uint32_t* row = screen.pixels.data() + static_cast<size_t>(y) * screen.width;
        for (int x = r.left; x < r.right; ++x) {
            uint32_t pixel = row[x];
            *out++ = static_cast<png_byte>(pixel >> 16);
            *out++ = static_cast<png_byte>(pixel >> 8);
            *out++ = static_cast<png_byte>(pixel);
        }
    }
    return rgb;
}

}  // namespace

bool save_png(const std::string& path, const gdi::Screen& screen, const RECT* area) {
    RECT r = clipped_to_screen(screen, area);
    if (r.right <= r.left || r.bottom <= r.top) return false;
    if (screen.pixels.size() < static_cast<size_t>(screen.width) * screen.height) return false;
    std::vector<png_byte> rgb = rgb_rows(screen, r);

    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(r.right - r.left);
    image.height = static_cast<png_uint_32>(r.bottom - r.top);
    image.format = PNG_FORMAT_RGB;
    // libpng removes the file again when writing fails.
    bool written = png_image_write_to_file(&image, path.c_str(), 0, rgb.data(), 0, nullptr) != 0;
    png_image_free(&image);
    return written;
}

}  // namespace w32::display
