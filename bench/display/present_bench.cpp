// Times presenting the whole 1920x1080 screen through the SDL host (its window surface, no GL),
// on SDL's in-memory video driver so that no X server's speed enters the figure, against a
// plain memcpy of the same number of screen bytes in the same run.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "display/host.h"
#include "timing.h"

int main() {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("W32_DISPLAY", "sdl", 1);
    setenv("W32_SCREEN", "1920x1080", 1);
    int width = 0, height = 0;
    auto host = w32::display::make_host_from_environment(width, height);
    if (!host) return 1;
    std::vector<uint32_t> screen(static_cast<size_t>(width) * height);
    for (size_t i = 0; i < screen.size(); ++i) screen[i] = static_cast<uint32_t>(i * 2654435761u) & 0xFFFFFF;
    const RECT all{0, 0, width, height};

    double memcpy_ms = bench::memcpy_ms(screen);
    double present_ms = bench::best_ms([&] { host->present(screen.data(), width, height, all); });
    std::printf("memcpy of %zu screen bytes:           %.3f ms\n", screen.size() * sizeof(uint32_t), memcpy_ms);
    std::printf("present %dx%d through the SDL host: %.3f ms, ratio %.2f\n", width, height, present_ms,
                present_ms / memcpy_ms);
    return 0;
}
