#include "display/sdl_host.h"

#include <SDL.h>
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "display/clipboard_text.h"
#include "display/input_sink.h"
#include "display/replicate.h"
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

struct CursorDeleter {
    void operator()(SDL_Cursor* cursor) const { SDL_FreeCursor(cursor); }
};
using CursorPtr = std::unique_ptr<SDL_Cursor, CursorDeleter>;

// The part of the dirty rectangle that both the framebuffer and the window surface hold, in
// virtual pixels.
RECT clip(const RECT& dirty, int width, int height, const SDL_Surface& surface, int scale) {
    return RECT{std::max(0, static_cast<int>(dirty.left)), std::max(0, static_cast<int>(dirty.top)),
                std::min({static_cast<int>(dirty.right), width, surface.w / scale}),
                std::min({static_cast<int>(dirty.bottom), height, surface.h / scale})};
}

bool is_empty(const RECT& r) { return r.right <= r.left || r.bottom <= r.top; }

SDL_Rect on_host(const RECT& r, int scale) {
    return SDL_Rect{r.left * scale, r.top * scale, (r.right - r.left) * scale, (r.bottom - r.top) * scale};
}

// A host position in virtual pixels. Rounding down keeps a captured pointer left of or above the
// window outside the screen, as a negative position; inside the window the margin that a display
// size not divisible by the scale leaves belongs to the last row and column.
int to_virtual(int host_position, int scale, int host_side, int virtual_side) {
    const int position = host_position >= 0 ? host_position / scale : -((-host_position + scale - 1) / scale);
    return host_position >= 0 && host_position < host_side ? std::min(position, virtual_side - 1) : position;
}

// The framebuffer's pixels (0x00RRGGBB) are the surface's own when the surface is 32-bit XRGB:
// they are replicated straight into it. An ARGB surface needs them opaque, so it is converted.
bool holds_screen_pixels(const SDL_Surface& surface) { return surface.format->format == SDL_PIXELFORMAT_RGB888; }

class SdlHost final : public Host {
public:
    SdlHost(std::unique_ptr<SdlVideo> video, WindowPtr window, ScreenSize screen, int scale)
        : video_(std::move(video)), window_(std::move(window)), screen_(screen), scale_(scale) {
        SDL_StartTextInput();
    }

    void present(const uint32_t* pixels, int width, int height, const RECT& dirty) override {
        SDL_Surface* surface = SDL_GetWindowSurface(window_.get());
        if (!surface) return;
        const RECT area = clip(dirty, width, height, *surface, scale_);
        if (is_empty(area)) return;
        copy_to_surface(pixels, width, area, *surface);
        const SDL_Rect shown = on_host(area, scale_);
        SDL_UpdateWindowSurfaceRects(window_.get(), &shown, 1);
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

    // The pointer is the platform's, in the blocks of the screen, so that it keeps its size
    // against what it points at.
    void set_cursor(int width, int height, const uint32_t* argb, POINT hot_spot) override {
        if (width <= 0 || height <= 0 || !argb) return;
        std::vector<uint32_t> blocks(static_cast<size_t>(width) * height * scale_ * scale_);
        const size_t pitch = static_cast<size_t>(width) * scale_ * sizeof(uint32_t);
        replicate(argb, width, RECT{0, 0, width, height}, scale_, blocks.data(), pitch);
        SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormatFrom(blocks.data(), width * scale_, height * scale_, 32,
                                                                  static_cast<int>(pitch), SDL_PIXELFORMAT_ARGB8888);
        if (!picture) return;
        CursorPtr cursor(SDL_CreateColorCursor(picture, hot_spot.x * scale_, hot_spot.y * scale_));
        SDL_FreeSurface(picture);
        if (!cursor) return;
        SDL_SetCursor(cursor.get());
        cursor_ = std::move(cursor);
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
    void copy_to_surface(const uint32_t* pixels, int width, const RECT& area, SDL_Surface& surface) {
        if (SDL_MUSTLOCK(&surface) && SDL_LockSurface(&surface) != 0) return;
        const SDL_Rect shown = on_host(area, scale_);
        auto* target = static_cast<Uint8*>(surface.pixels) + static_cast<size_t>(shown.y) * surface.pitch +
                       static_cast<size_t>(shown.x) * surface.format->BytesPerPixel;
        if (holds_screen_pixels(surface))
            replicate(pixels, width, area, scale_, target, static_cast<size_t>(surface.pitch));
        else
            convert_to_surface(pixels, width, area, surface, target);
        if (SDL_MUSTLOCK(&surface)) SDL_UnlockSurface(&surface);
    }

    // Another pixel format: the blocks are made in the screen's format, then converted.
    void convert_to_surface(const uint32_t* pixels, int width, const RECT& area, const SDL_Surface& surface,
                            Uint8* target) {
        const SDL_Rect shown = on_host(area, scale_);
        const size_t pitch = static_cast<size_t>(shown.w) * sizeof(uint32_t);
        converted_.resize(static_cast<size_t>(shown.w) * shown.h);
        replicate(pixels, width, area, scale_, converted_.data(), pitch);
        SDL_ConvertPixels(shown.w, shown.h, SDL_PIXELFORMAT_RGB888, converted_.data(), static_cast<int>(pitch),
                          surface.format->format, target, surface.pitch);
    }

    // The surface keeps the last frame, but a new surface after a size change starts empty.
    void present_whole_screen() {
        const gdi::Screen& s = gdi::screen();
        if (s.pixels.empty()) return;
        SDL_Surface* surface = SDL_GetWindowSurface(window_.get());
        if (!surface) return;
        const RECT area = clip(RECT{0, 0, s.width, s.height}, s.width, s.height, *surface, scale_);
        if (!is_empty(area)) copy_to_surface(s.pixels.data(), s.width, area, *surface);
        SDL_UpdateWindowSurface(window_.get());
    }

    void deliver(const SDL_Event& event) {
        switch (event.type) {
        case SDL_MOUSEMOTION:
            deliver_motion(event.motion);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (auto button = button_from_sdl(event.button.button))
                input_sink().mouse_button(*button, event.type == SDL_MOUSEBUTTONDOWN, virtual_x(event.button.x),
                                          virtual_y(event.button.y));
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

    // A move inside the block of the last position is no move of the screen's pointer.
    void deliver_motion(const SDL_MouseMotionEvent& motion) {
        const POINT position{virtual_x(motion.x), virtual_y(motion.y)};
        if (last_motion_ && last_motion_->x == position.x && last_motion_->y == position.y) return;
        last_motion_ = position;
        input_sink().mouse_move(position.x, position.y);
    }

    void deliver_wheel(const SDL_MouseWheelEvent& wheel) {
        int notches = wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -wheel.y : wheel.y;
        if (notches != 0) input_sink().mouse_wheel(notches * WHEEL_DELTA, virtual_x(wheel.mouseX), virtual_y(wheel.mouseY));
    }

    int virtual_x(int x) const {
        int window_width = 0;
        SDL_GetWindowSize(window_.get(), &window_width, nullptr);
        return to_virtual(x, scale_, window_width, screen_.width);
    }
    int virtual_y(int y) const {
        int window_height = 0;
        SDL_GetWindowSize(window_.get(), nullptr, &window_height);
        return to_virtual(y, scale_, window_height, screen_.height);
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
    const ScreenSize screen_;  // in virtual pixels
    const int scale_;
    std::optional<POINT> last_motion_;  // in screen pixels
    CursorPtr cursor_;                 // shown while the window lives
    std::vector<uint32_t> converted_;  // the blocks of a surface of another format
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

// SDL's density of the display, the smaller of its two directions; none when it cannot tell.
std::optional<float> display_density(int display) {
    float diagonal = 0, horizontal = 0, vertical = 0;
    if (SDL_GetDisplayDPI(display, &diagonal, &horizontal, &vertical) != 0) return std::nullopt;
    return std::min(horizontal, vertical);
}

int chosen_scale(ScaleRequest request) {
    return request.automatic() ? automatic_scale(variable("GDK_SCALE"), display_density(0)) : request.factor;
}

// A window larger than the display would put its caption out of reach: it is fitted, with its
// frame where the window manager has told it, into the display's usable area, in whole blocks.
void fit_to_display(SDL_Window* window, ScreenSize& screen, int scale) {
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(std::max(0, SDL_GetWindowDisplayIndex(window)), &usable) != 0) return;
    int top = 0, left = 0, bottom = 0, right = 0;
    SDL_GetWindowBordersSize(window, &top, &left, &bottom, &right);
    const int room_width = std::max(1, usable.w - left - right), room_height = std::max(1, usable.h - top - bottom);
    if (screen.width * scale <= room_width && screen.height * scale <= room_height) return;
    const ScreenSize fitted{std::max(1, std::min(screen.width, room_width / scale)),
                            std::max(1, std::min(screen.height, room_height / scale))};
    const std::string at_scale = scale == 1 ? "" : " at W32_SCALE=" + std::to_string(scale);
    std::fprintf(stderr, "w32: W32_SCREEN=%dx%d%s is larger than the display, which shows %dx%d: the screen is %dx%d\n",
                 screen.width, screen.height, at_scale.c_str(), room_width, room_height, fitted.width, fitted.height);
    screen = fitted;
    SDL_SetWindowSize(window, screen.width * scale, screen.height * scale);
    SDL_SetWindowPosition(window, usable.x + left, usable.y + top);
}

// The window's size on the host for a screen: a window of more than this on a side is a mistake
// that the fitting above mends; the X server would refuse it outright.
constexpr int max_window_side = 16384;

int window_side(int screen_side, int scale) { return std::min(screen_side * scale, max_window_side); }

}  // namespace

std::unique_ptr<Host> make_sdl_host(std::optional<ScreenSize> requested, ScaleRequest scale_request, int& width,
                                    int& height) {
    set_hints();
    if (!start_video()) return nullptr;
    auto video = std::make_unique<SdlVideo>();
    const int scale = chosen_scale(scale_request);
    Uint32 flags = SDL_WINDOW_SHOWN;
    int x = SDL_WINDOWPOS_CENTERED, y = SDL_WINDOWPOS_CENTERED;
    ScreenSize screen;
    if (requested) {
        screen = *requested;
    } else {
        SDL_DisplayMode desktop;
        if (SDL_GetDesktopDisplayMode(0, &desktop) != 0) {
            report_sdl_failure("read the display's size");
            return nullptr;
        }
        // A display not divisible by the scale keeps a margin of less than a block, right and below.
        screen = ScreenSize{std::max(1, desktop.w / scale), std::max(1, desktop.h / scale)};
        x = y = 0;
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP | SDL_WINDOW_BORDERLESS;
    }
    WindowPtr window(SDL_CreateWindow("", x, y, window_side(screen.width, scale), window_side(screen.height, scale), flags));
    if (!window) {
        report_sdl_failure("open the screen window");
        return nullptr;
    }
    if (requested) fit_to_display(window.get(), screen, scale);
    width = screen.width;
    height = screen.height;
    return std::make_unique<SdlHost>(std::move(video), std::move(window), screen, scale);
}

}  // namespace w32::display
