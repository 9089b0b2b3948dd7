// Times presenting the screen through the SDL host (its window surface, no GL) on SDL's
// in-memory video driver, so that no X server's speed enters the figures, against a plain memcpy
// of the same number of host bytes in the same run:
//  - at scale 1, the whole screen that the in-memory display holds (1024x768);
//  - at scale 2, a whole 1920x1080 screen made into the 3840x2160 frame of the host, by the
//    host's own replication and by SDL's nearest-pixel scaling (SDL_BlitScaled), the faster of
//    which the host uses.
#include <windows.h>
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "display/host.h"
#include "display/replicate.h"
#include "timing.h"

namespace {

constexpr double scaled_ratio_target = 2.0;

std::vector<uint32_t> noise(int width, int height) {
    std::vector<uint32_t> screen(static_cast<size_t>(width) * height);
    for (size_t i = 0; i < screen.size(); ++i) screen[i] = static_cast<uint32_t>(i * 2654435761u) & 0xFFFFFF;
    return screen;
}

int present_at_scale_1() {
    setenv("W32_SCREEN", "1024x768", 1);
    setenv("W32_SCALE", "1", 1);
    int width = 0, height = 0;
    auto host = w32::display::make_host_from_environment(width, height);
    if (!host) return 1;
    std::vector<uint32_t> screen = noise(width, height);
    const RECT all{0, 0, width, height};
    double memcpy_ms = bench::memcpy_ms(screen);
    double present_ms = bench::best_ms([&] { host->present(screen.data(), width, height, all); });
    std::printf("memcpy of %zu screen bytes:           %.3f ms\n", screen.size() * sizeof(uint32_t), memcpy_ms);
    std::printf("present %dx%d through the SDL host: %.3f ms, ratio %.2f\n", width, height, present_ms,
                present_ms / memcpy_ms);
    return 0;
}

// The host's window surface at 3840x2160 is what the screen's 2x2 blocks go to.
int present_at_scale_2() {
    constexpr int width = 1920, height = 1080, scale = 2;
    std::vector<uint32_t> screen = noise(width, height);
    SDL_Surface* frame = SDL_CreateRGBSurfaceWithFormat(0, width * scale, height * scale, 32, SDL_PIXELFORMAT_RGB888);
    SDL_Surface* source = SDL_CreateRGBSurfaceWithFormatFrom(screen.data(), width, height, 32, width * 4,
                                                            SDL_PIXELFORMAT_RGB888);
    if (!frame || !source) return 1;
    const RECT all{0, 0, width, height};
    SDL_Rect whole_frame{0, 0, frame->w, frame->h};

    double memcpy_ms = bench::memcpy_ms(std::vector<uint32_t>(static_cast<size_t>(frame->w) * frame->h));
    double replicate_ms = bench::best_ms(
        [&] { w32::display::replicate(screen.data(), width, all, scale, frame->pixels, static_cast<size_t>(frame->pitch)); });
    double blit_ms = bench::best_ms([&] { SDL_BlitScaled(source, nullptr, frame, &whole_frame); });
    std::printf("memcpy of the %dx%d frame (%d bytes):    %.3f ms\n", frame->w, frame->h, frame->h * frame->pitch, memcpy_ms);
    std::printf("%dx%d at scale 2, the host's replication: %.3f ms, ratio %.2f (target within %.1fx: %s)\n", width,
                height, replicate_ms, replicate_ms / memcpy_ms, scaled_ratio_target,
                replicate_ms / memcpy_ms <= scaled_ratio_target ? "met" : "MISSED");
    std::printf("%dx%d at scale 2, SDL_BlitScaled:         %.3f ms, ratio %.2f\n", width, height, blit_ms,
                blit_ms / memcpy_ms);
    SDL_FreeSurface(source);
    SDL_FreeSurface(frame);
    return 0;
}

}  // namespace

int main() {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("W32_DISPLAY", "sdl", 1);
    return present_at_scale_1() || present_at_scale_2();
}
