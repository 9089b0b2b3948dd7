// The whole numbers of the display's settings: plain decimal digits, no sign, no spaces.
#pragma once
#include <optional>
#include <string_view>

namespace w32::display {

// The number the digits spell when it lies from low to high; none for anything else.
std::optional<int> parse_whole_number(std::string_view digits, int low, int high);

}  // namespace w32::display
