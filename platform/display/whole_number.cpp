#include "display/whole_number.h"

#include <charconv>

namespace w32::display {

std::optional<int> parse_whole_number(std::string_view digits, int low, int high) {
    if (digits.empty() || digits.size() > 9) return std::nullopt;  // more could pass int's range
    for (char c : digits)
        if (c < '0' || c > '9') return std::nullopt;
    int value = 0;
    std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (value < low || value > high) return std::nullopt;
    return value;
}

}  // namespace w32::display
