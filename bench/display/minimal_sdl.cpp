// The yardstick of the start-up benchmark: the least an SDL2 program does to show one frame on
// the whole display the way our host shows the screen (window surface, no GL), then it exits.
#include <SDL.h>

#include <cstdio>
#include <cstdlib>

int main() {
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "minimal SDL program: %s\n", SDL_GetError());
        return 1;
    }
    SDL_DisplayMode desktop;
    if (SDL_GetDesktopDisplayMode(0, &desktop) != 0) return 1;
    SDL_Window* window = SDL_CreateWindow("", 0, 0, desktop.w, desktop.h,
                                          SDL_WINDOW_SHOWN | SDL_WINDOW_FULLSCREEN_DESKTOP | SDL_WINDOW_BORDERLESS);
    SDL_Surface* surface = window ? SDL_GetWindowSurface(window) : nullptr;
    if (!surface) return 1;
    SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 128));
    SDL_UpdateWindowSurface(window);
    std::_Exit(0);
}
