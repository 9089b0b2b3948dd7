// The screen size a user asks for in W32_SCREEN.
#pragma once
#include <optional>
#include <string_view>

namespace w32::display {

struct ScreenSize {
    int width = 0;
    int height = 0;
    bool operator==(const ScreenSize&) const = default;
};

// Each side of the screen is at most this many pixels; larger asks are typing mistakes that
// would otherwise allocate gigabytes.
inline constexpr int max_screen_side = 16384;

// "WIDTHxHEIGHT" (an upper-case X too), plain decimal digits, each side 1..max_screen_side.
std::optional<ScreenSize> parse_screen_size(std::string_view text);

}  // namespace w32::display
