// Times presenting the whole 1920x1080 screen through the SDL host (its window surface, no GL),
// on SDL's in-memory video driver so that no X server's speed enters the figure, against a
// plain memcpy of the same number of screen bytes in the same run.
#include <windows.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "display/host.h"

namespace {

constexpr int rounds = 60;

template <class F>
double best_ms(F&& f) {
    double best = 1e30;
    for (int i = 0; i < rounds; ++i) {
        auto start = std::chrono::steady_clock::now();
        f();
        std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
        best = std::min(best, took.count());
    }
    return best;
}

}  // namespace

int main() {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("W32_DISPLAY", "sdl", 1);
    setenv("W32_SCREEN", "1920x1080", 1);
    int width = 0, height = 0;
    auto host = w32::display::make_host_from_environment(width, height);
    if (!host) return 1;
    std::vector<uint32_t> screen(static_cast<size_t>(width) * height);
    for (size_t i = 0; i < screen.size(); ++i) screen[i] = static_cast<uint32_t>(i * 2654435761u) & 0xFFFFFF;
    std::vector<uint32_t> copy(screen.size());
    const RECT all{0, 0, width, height};

    double memcpy_ms = best_ms([&] {
        std::memcpy(copy.data(), screen.data(), screen.size() * sizeof(uint32_t));
        asm volatile("" ::"r"(copy.data()) : "memory");
    });
    double present_ms = best_ms([&] { host->present(screen.data(), width, height, all); });
    std::printf("memcpy of %zu screen bytes:           %.3f ms\n", screen.size() * sizeof(uint32_t), memcpy_ms);
    std::printf("present %dx%d through the SDL host: %.3f ms, ratio %.2f\n", width, height, present_ms,
                present_ms / memcpy_ms);
    return 0;
}
