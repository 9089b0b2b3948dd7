// The host that shows the virtual screen and feeds it input: an SDL2 window, or the headless
// framebuffer of tests and of machines without a display. Every call is the host's to answer,
// so that a host wrapping another one (first_present_exit.h) cannot leave one out.
#pragma once
#include <windef.h>

#include <memory>
#include <string>

#include "gdi/screen.h"

namespace w32::display {

class Host {
public:
    virtual ~Host() = default;
    // Shows the given rectangle of the screen framebuffer (0x00RRGGBB, stride = width).
    virtual void present(const uint32_t* pixels, int width, int height, const RECT& dirty) = 0;
    // Waits until host input arrives or timeout_ms passes (-1: no limit), handing every input
    // event to the installed input sink. Returns at once after delivering what was already waiting.
    virtual void wait(int timeout_ms) = 0;
    virtual void set_title(const std::string& text_1252) = 0;
    virtual void set_icon(int width, int height, const uint32_t* argb) = 0;
    // The mouse pointer's picture (ARGB rows, top first) and the point of it that points.
    virtual void set_cursor(int width, int height, const uint32_t* argb, POINT hot_spot) = 0;
    virtual void beep() = 0;
    // The desktop's main window was minimised: the host window goes to the user's task bar.
    virtual void minimize() = 0;
    // Whether a user sees the screen. Only then may the platform open windows of the host's own,
    // such as a file manager; the headless and test hosts show nobody anything.
    virtual bool seen() const = 0;
    virtual std::string clipboard_text() = 0;  // Windows-1252
    virtual void set_clipboard_text(const std::string& text_1252) = 0;
};

Host& host();
// Installs the host and sizes the screen's framebuffer to width x height.
void set_host(std::unique_ptr<Host> host, int width, int height);

// Chooses the host from W32_DISPLAY (sdl or headless; default sdl), the screen size from
// W32_SCREEN (WIDTHxHEIGHT; default: the host display's size over the scale, 1024x768
// headless) and the scale of its presentation from W32_SCALE (auto or 1 to 8). An empty
// variable counts as unset. A value it cannot use, or a display that cannot be opened, is
// reported on stderr and gives null: the run stops rather than show a screen nobody asked for.
std::unique_ptr<Host> make_host_from_environment(int& width, int& height);

// Writes the screen, or a rectangle of it (clipped to the screen), as an RGB PNG file. False on
// a write error or an empty rectangle.
bool save_png(const std::string& path, const gdi::Screen& screen, const RECT* area = nullptr);

}  // namespace w32::display
