#include "gdi/screen.h"

#include <cstddef>

namespace w32::gdi {

Screen& screen() {
    static Screen the_screen;
    return the_screen;
}

void resize_screen(int width, int height) {
    Screen& s = screen();
    s.width = width;
    s.height = height;
    s.pixels.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
}

}  // namespace w32::gdi
