#include "display/x_bell.h"

#include <SDL_syswm.h>

namespace w32::display {
namespace {

// SDL loads libX11 itself; looking its bell up there adds no link-time dependency.
struct XLibrary {
    using Bell = int (*)(Display*, int);
    using Flush = int (*)(Display*);
    void* handle = SDL_LoadObject("libX11.so.6");
    Bell bell = handle ? reinterpret_cast<Bell>(SDL_LoadFunction(handle, "XBell")) : nullptr;
    Flush flush = handle ? reinterpret_cast<Flush>(SDL_LoadFunction(handle, "XFlush")) : nullptr;
};

}  // namespace

void ring_x_bell(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
    static const XLibrary x;
    if (!x.bell || !x.flush) return;
    x.bell(info.info.x11.display, 0);
    x.flush(info.info.x11.display);
}

}  // namespace w32::display
