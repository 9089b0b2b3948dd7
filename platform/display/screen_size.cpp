#include "display/screen_size.h"

#include "display/whole_number.h"

namespace w32::display {

std::optional<ScreenSize> parse_screen_size(std::string_view text) {
    size_t separator = text.find_first_of("xX");
    if (separator == std::string_view::npos) return std::nullopt;
    auto width = parse_whole_number(text.substr(0, separator), 1, max_screen_side);
    auto height = parse_whole_number(text.substr(separator + 1), 1, max_screen_side);
    if (!width || !height) return std::nullopt;
    return ScreenSize{*width, *height};
}

}  // namespace w32::display
