#include "display/sdl_host.h"

#include <SDL.h>
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "display/clipboard_text.h"
#include "display/input_sink.h"
#include "display/sdl_keys.h"
#include "display/tone.h"
#include "display/x_bell.h"
#include "kernel/codepage.h"

namespace w32::display {
namespace {

void set_hints() {
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    // Ctrl+C in the terminal and SIGTERM end the process as for any other program.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // The close button reports itself as a window event; a second, quit event would close twice.
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    // A click on the inactive screen reaches the window under it, as on Windows.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
}

struct SdlVideo {
    SdlVideo() = default;
    SdlVideo(const SdlVideo&) = delete;
    SdlVideo& operator=(const SdlVideo&) = delete;
    ~SdlVideo() { SDL_QuitSubSystem(SDL_INIT_VIDEO); }
};

struct WindowDeleter {
    void operator()(SDL_Window* window) const { SDL_DestroyWindow(window); }
};
using WindowPtr = std::unique_ptr<SDL_Window, WindowDeleter>;

std::optional<Button> button_from_sdl(Uint8 button) {
    switch (button) {
    case SDL_BUTTON_LEFT: return Button::left;
    case SDL_BUTTON_RIGHT: return Button::right;
    case SDL_BUTTON_MIDDLE: return Button::middle;
    default: return std::nullopt;
    }
}

// The part of the dirty rectangle that both the framebuffer and the window surface hold.
SDL_Rect clip(const RECT& dirty, int width, int height, const SDL_Surface& surface) {
    int right = std::min({static_cast<int>(dirty.right), width, surface.w});
    int bottom = std::min({static_cast<int>(dirty.bottom), height, surface.h});
    int left = std::max(0, static_cast<int>(dirty.left));
    int top = std::max(0, static_cast<int>(dirty.top));
    return SDL_Rect{left, top, std::max(0, right - left), std::max(0, bottom - top)};
}

class SdlHost final : public Host {
public:
    SdlHost(std::unique_ptr<SdlVideo> video, WindowPtr window)
        : video_(std::move(video)), window_(std::move(window)) {
        SDL_StartTextInput();
    }

    void present(const uint32_t* pixels, int width, int height, const RECT& dirty) override {
        SDL_Surface* surface = SDL_GetWindowSurface(window_.get());
        if (!surface) return;
        SDL_Rect area = clip(dirty, width, height, *surface);
        if (area.w > 0 && area.h > 0) {
            copy_to_surface(pixels, width, area, *surface);
            SDL_UpdateWindowSurfaceRects(window_.get(), &area, 1);
        }
    }

    void wait(int timeout_ms) override {
        SDL_Event event;
        bool have = SDL_PollEvent(&event) || (timeout_ms != 0 && SDL_WaitEventTimeout(&event, timeout_ms));
        while (have) {
            deliver(event);
            have = SDL_PollEvent(&event);
        }
    }

    void set_title(const std::string& text_1252) override {
        SDL_SetWindowTitle(window_.get(), kernel::utf8_from_ansi(text_1252).c_str());
    }

    void set_icon(int width, int height, const uint32_t* argb) override {
        if (width <= 0 || height <= 0 || !argb) return;
        SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(
            const_cast<uint32_t*>(argb), width, height, 32, width * 4, SDL_PIXELFORMAT_ARGB8888);
        if (!icon) return;
        SDL_SetWindowIcon(window_.get(), icon);
        SDL_FreeSurface(icon);
    }

    void beep() override {
        if (!tone_.play()) ring_x_bell(window_.get());
    }

    void minimize() override { SDL_MinimizeWindow(window_.get()); }
    bool seen() const override { return true; }

    std::string clipboard_text() override {
        char* text = SDL_GetClipboardText();
        std::string utf8 = text ? text : "";
        SDL_free(text);
        return ansi_from_host_clipboard(utf8);
    }

    void set_clipboard_text(const std::string& text_1252) override {
        SDL_SetClipboardText(host_clipboard_from_ansi(text_1252).c_str());
    }

private:
    static void copy_to_surface(const uint32_t* pixels, int width, const SDL_Rect& area,
                                SDL_Surface& surface) {
        if (SDL_MUSTLOCK(&surface) && SDL_LockSurface(&surface) != 0) return;
        auto* target = static_cast<Uint8*>(surface.pixels) + area.y * surface.pitch +
                       area.x * surface.format->BytesPerPixel;
        SDL_ConvertPixels(area.w, area.h, SDL_PIXELFORMAT_RGB888,
                          pixels + static_cast<size_t>(area.y) * width + area.x, width * 4,
                          surface.format->format, target, surface.pitch);
        if (SDL_MUSTLOCK(&surface)) SDL_UnlockSurface(&surface);
    }

    // The surface keeps the last frame, but a new surface after a size change starts empty.
    void present_whole_screen() {
        const gdi::Screen& s = gdi::screen();
        if (s.pixels.empty()) return;
        SDL_Surface* surface = SDL_GetWindowSurface(window_.get());
        if (!surface) return;
        SDL_Rect area = clip(RECT{0, 0, s.width, s.height}, s.width, s.height, *surface);
        if (area.w > 0 && area.h > 0) copy_to_surface(s.pixels.data(), s.width, area, *surface);
        SDL_UpdateWindowSurface(window_.get());
    }

    void deliver(const SDL_Event& event) {
        switch (event.type) {
        case SDL_MOUSEMOTION:
            input_sink().mouse_move(event.motion.x, event.motion.y);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (auto button = button_from_sdl(event.button.button))
                input_sink().mouse_button(*button, event.type == SDL_MOUSEBUTTONDOWN, event.button.x, event.button.y);
            break;
        case SDL_MOUSEWHEEL:
            deliver_wheel(event.wheel);
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            deliver_key(event.key);
            break;
        case SDL_TEXTINPUT:
            for (char c : kernel::ansi_from_utf8(event.text.text))
                input_sink().character(static_cast<unsigned char>(c));
            break;
        case SDL_WINDOWEVENT:
            deliver_window_event(event.window);
            break;
        case SDL_QUIT:
            input_sink().close_requested();
            break;
        default:
            break;
        }
    }

    static void deliver_wheel(const SDL_MouseWheelEvent& wheel) {
        int notches = wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -wheel.y : wheel.y;
        if (notches != 0) input_sink().mouse_wheel(notches * WHEEL_DELTA, wheel.mouseX, wheel.mouseY);
    }

    // Key repeat arrives as further key-down events, which is what Windows sends too. The
    // characters of control keys, which SDL's text input leaves out, are TranslateMessage's.
    static void deliver_key(const SDL_KeyboardEvent& key) {
        UINT vk = virtual_key_from_sdl(key.keysym.sym, key.keysym.scancode);
        if (vk == 0) return;
        input_sink().key(vk, key.state == SDL_PRESSED);
    }

    void deliver_window_event(const SDL_WindowEvent& window) {
        switch (window.event) {
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            present_whole_screen();
            break;
        case SDL_WINDOWEVENT_CLOSE:
            input_sink().close_requested();
            break;
        default:
            break;
        }
    }

    std::unique_ptr<SdlVideo> video_;  // first in, last out: SDL outlives the window and the tone
    WindowPtr window_;
    Tone tone_;
};

std::string variable(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// SDL's drivers for the displays the environment names, so that SDL neither probes one that is
// not there (whose libraries complain on stderr) nor falls back on one that shows nothing.
// Wayland finds a relative socket name only through XDG_RUNTIME_DIR.
std::string drivers_for_named_displays() {
    const std::string wayland = variable("WAYLAND_DISPLAY");
    std::string drivers;
    if (!wayland.empty() && (wayland[0] == '/' || !variable("XDG_RUNTIME_DIR").empty())) drivers = "wayland";
    if (!variable("DISPLAY").empty()) drivers += drivers.empty() ? "x11" : ",x11";
    return drivers;
}

// DISPLAY=":1" and WAYLAND_DISPLAY="wayland-0" as the user set them.
std::string named_displays() {
    std::string named;
    for (const char* name : {"SDL_VIDEODRIVER", "WAYLAND_DISPLAY", "DISPLAY"}) {
        const std::string value = variable(name);
        if (value.empty()) continue;
        named += (named.empty() ? "" : " or ") + std::string(name) + "=\"" + value + "\"";
    }
    return named;
}

void report_sdl_failure(const std::string& what) {
    std::fprintf(stderr, "w32: cannot %s: %s (W32_DISPLAY=headless runs without a display)\n", what.c_str(),
                 SDL_GetError());
}

bool start_video() {
    if (variable("SDL_VIDEODRIVER").empty()) {
        const std::string drivers = drivers_for_named_displays();
        if (drivers.empty()) {
            const std::string named = named_displays();
            SDL_SetError(named.empty() ? "neither DISPLAY nor WAYLAND_DISPLAY is set"
                                       : "XDG_RUNTIME_DIR, which holds its socket, is not set");
            report_sdl_failure(named.empty() ? "find a display" : "open the display " + named);
            return false;
        }
        SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers.c_str());
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) return true;
    report_sdl_failure("open the display " + named_displays());
    return false;
}

// A window larger than the display would put its caption out of reach: it is fitted, with its
// frame where the window manager has told it, into the display's usable area.
void fit_to_display(SDL_Window* window, int& width, int& height) {
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(std::max(0, SDL_GetWindowDisplayIndex(window)), &usable) != 0) return;
    int top = 0, left = 0, bottom = 0, right = 0;
    SDL_GetWindowBordersSize(window, &top, &left, &bottom, &right);
    const int room_width = std::max(1, usable.w - left - right), room_height = std::max(1, usable.h - top - bottom);
    if (width <= room_width && height <= room_height) return;
    std::fprintf(stderr, "w32: W32_SCREEN=%dx%d is larger than the display, which shows %dx%d: the screen is %dx%d\n",
                 width, height, room_width, room_height, std::min(width, room_width), std::min(height, room_height));
    width = std::min(width, room_width);
    height = std::min(height, room_height);
    SDL_SetWindowSize(window, width, height);
    SDL_SetWindowPosition(window, usable.x + left, usable.y + top);
}

}  // namespace

std::unique_ptr<Host> make_sdl_host(std::optional<ScreenSize> requested, int& width, int& height) {
    set_hints();
    if (!start_video()) return nullptr;
    auto video = std::make_unique<SdlVideo>();
    Uint32 flags = SDL_WINDOW_SHOWN;
    int x = SDL_WINDOWPOS_CENTERED, y = SDL_WINDOWPOS_CENTERED;
    if (requested) {
        width = requested->width;
        height = requested->height;
    } else {
        SDL_DisplayMode desktop;
        if (SDL_GetDesktopDisplayMode(0, &desktop) != 0) {
            report_sdl_failure("read the display's size");
            return nullptr;
        }
        width = desktop.w;
        height = desktop.h;
        x = y = 0;
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP | SDL_WINDOW_BORDERLESS;
    }
    WindowPtr window(SDL_CreateWindow("", x, y, width, height, flags));
    if (!window) {
        report_sdl_failure("open the screen window");
        return nullptr;
    }
    if (requested) fit_to_display(window.get(), width, height);
    return std::make_unique<SdlHost>(std::move(video), std::move(window));
}

}  // namespace w32::display
