// The screen's scale (W32_SCALE): every virtual pixel is shown as an NxN block of host pixels,
// so that a program drawn for 96 DPI stays legible on a dense display.
#pragma once
#include <optional>
#include <string_view>

namespace w32::display {

inline constexpr int max_scale = 8;

// What W32_SCALE asks for: a fixed factor, or the desktop's own (automatic).
struct ScaleRequest {
    int factor = 0;  // 1..max_scale; 0 when automatic
    bool automatic() const { return factor == 0; }
    bool operator==(const ScaleRequest&) const = default;
};

// "auto", or a plain decimal integer from 1 to max_scale.
std::optional<ScaleRequest> parse_scale(std::string_view text);

// The desktop's scale: GDK_SCALE when it holds an integer from 1 to max_scale, else the display's
// density in dots per inch over 96 rounded down (at least 1, at most max_scale), else 1.
int automatic_scale(std::string_view gdk_scale, std::optional<float> dots_per_inch);

}  // namespace w32::display
