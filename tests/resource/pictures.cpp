#include "pictures.h"

namespace restest {

const std::set<uint32_t>& vga_colours() {
    static const std::set<uint32_t> colours = {0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080,
                                               0x008080, 0xC0C0C0, 0x808080, 0xFF0000, 0x00FF00, 0xFFFF00,
                                               0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};
    return colours;
}

std::set<uint32_t> opaque_colours(const std::vector<uint32_t>& argb) {
    std::set<uint32_t> colours;
    for (uint32_t pixel : argb)
        if (pixel >> 24) colours.insert(pixel & 0xFFFFFF);
    return colours;
}

}  // namespace restest
