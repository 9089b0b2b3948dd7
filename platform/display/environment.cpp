// The host a run asks for through its environment.
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "display/first_present_exit.h"
#include "display/headless_host.h"
#include "display/host.h"
#include "display/sdl_host.h"

namespace w32::display {
namespace {

constexpr ScreenSize default_headless_size{1024, 768};

// An empty variable counts as unset, as a shell's VAR= suggests.
std::string_view variable(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

bool requested_size(std::optional<ScreenSize>& size) {
    std::string_view text = variable("W32_SCREEN");
    if (text.empty()) return true;
    size = parse_screen_size(text);
    if (size) return true;
    std::fprintf(stderr, "w32: W32_SCREEN=\"%.*s\" is not a screen size: give WIDTHxHEIGHT, each side from 1 to %d, such as 1024x768\n",
                 static_cast<int>(text.size()), text.data(), max_screen_side);
    return false;
}

bool requested_scale(ScaleRequest& scale) {
    std::string_view text = variable("W32_SCALE");
    if (text.empty()) return true;
    if (auto parsed = parse_scale(text)) {
        scale = *parsed;
        return true;
    }
    std::fprintf(stderr, "w32: W32_SCALE=\"%.*s\" is not a scale: give auto, or a whole number from 1 to %d\n",
                 static_cast<int>(text.size()), text.data(), max_scale);
    return false;
}

bool requested_exit(bool& exit_after_first_present) {
    std::string_view text = variable("W32_EXIT_AFTER_FIRST_PRESENT");
    exit_after_first_present = text == "1";
    if (text.empty() || text == "0" || text == "1") return true;
    std::fprintf(stderr, "w32: W32_EXIT_AFTER_FIRST_PRESENT=\"%.*s\" is not a switch: give 1 to end after the first frame, 0 not to\n",
                 static_cast<int>(text.size()), text.data());
    return false;
}

// Nothing is presented headless, so the scale changes nothing there: the screen and its
// screenshots are in virtual pixels on every host.
std::unique_ptr<Host> make_requested_host(const std::optional<ScreenSize>& size, ScaleRequest scale, int& width,
                                          int& height) {
    std::string_view kind = variable("W32_DISPLAY");
    if (kind.empty() || kind == "sdl") return make_sdl_host(size, scale, width, height);
    if (kind == "headless") {
        ScreenSize chosen = size.value_or(default_headless_size);
        width = chosen.width;
        height = chosen.height;
        return std::make_unique<HeadlessHost>();
    }
    std::fprintf(stderr, "w32: W32_DISPLAY=\"%.*s\" is not a display: give sdl or headless\n",
                 static_cast<int>(kind.size()), kind.data());
    return nullptr;
}

}  // namespace

std::unique_ptr<Host> make_host_from_environment(int& width, int& height) {
    std::optional<ScreenSize> size;
    ScaleRequest scale;
    bool ends_after_first_frame = false;
    if (!requested_size(size) || !requested_scale(scale) || !requested_exit(ends_after_first_frame)) return nullptr;
    std::unique_ptr<Host> host = make_requested_host(size, scale, width, height);
    if (host && ends_after_first_frame) return exit_after_first_present(std::move(host));
    return host;
}

}  // namespace w32::display
