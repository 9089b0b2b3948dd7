// Tables of numbers by name, for the trace: error codes, messages.
#pragma once
#include <algorithm>
#include <iterator>

namespace w32::kernel {

struct ValueName {
    unsigned value;
    const char* name;
};

#define W32_NAMED(value) ::w32::kernel::ValueName{static_cast<unsigned>(value), #value}

// The name of `value` in `table`; null when it has none there.
template <size_t N>
const char* name_in(const ValueName (&table)[N], unsigned value) {
    const auto found = std::find_if(std::begin(table), std::end(table), [&](const ValueName& v) { return v.value == value; });
    return found == std::end(table) ? nullptr : found->name;
}

}  // namespace w32::kernel
