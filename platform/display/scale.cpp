#include "display/scale.h"

#include <algorithm>
#include <cmath>

#include "display/whole_number.h"

namespace w32::display {
namespace {

constexpr float dots_per_inch_at_scale_1 = 96.0f;

std::optional<int> parse_factor(std::string_view digits) { return parse_whole_number(digits, 1, max_scale); }

}  // namespace

std::optional<ScaleRequest> parse_scale(std::string_view text) {
    if (text == "auto") return ScaleRequest{};
    if (auto factor = parse_factor(text)) return ScaleRequest{*factor};
    return std::nullopt;
}

int automatic_scale(std::string_view gdk_scale, std::optional<float> dots_per_inch) {
    if (auto factor = parse_factor(gdk_scale)) return *factor;
    if (!dots_per_inch || !std::isfinite(*dots_per_inch)) return 1;
    const float ratio = std::floor(*dots_per_inch / dots_per_inch_at_scale_1);
    return ratio < 1.0f ? 1 : static_cast<int>(std::min(ratio, static_cast<float>(max_scale)));
}

}  // namespace w32::display
