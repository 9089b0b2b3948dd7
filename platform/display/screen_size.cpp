#include "display/screen_size.h"

#include <charconv>

namespace w32::display {
namespace {

std::optional<int> parse_side(std::string_view digits) {
    if (digits.empty() || digits.size() > 5) return std::nullopt;
    for (char c : digits)
        if (c < '0' || c > '9') return std::nullopt;
    int value = 0;
    std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (value < 1 || value > max_screen_side) return std::nullopt;
    return value;
}

}  // namespace

std::optional<ScreenSize> parse_screen_size(std::string_view text) {
    size_t separator = text.find_first_of("xX");
    if (separator == std::string_view::npos) return std::nullopt;
    auto width = parse_side(text.substr(0, separator));
    auto height = parse_side(text.substr(separator + 1));
    if (!width || !height) return std::nullopt;
    return ScreenSize{*width, *height};
}

}  // namespace w32::display
