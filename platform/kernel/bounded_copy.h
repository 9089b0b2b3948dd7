// Windows' rule for handing text out into a caller's buffer of a given size: as much as fits
// with its terminator, which is always written when there is room for anything.
#pragma once
#include <cstddef>
#include <string_view>

namespace w32::kernel {

// Copies the start of `text` into `buffer` of `size` characters and ends it with a zero; returns
// how many characters were copied, the terminator not counted. Nothing is written, and 0 comes
// back, when `buffer` is null or `size` is 0.
size_t copy_bounded(std::string_view text, char* buffer, size_t size);

// As copy_bounded, for a size given as a signed count: one below 1 holds nothing.
inline size_t copy_bounded(std::string_view text, char* buffer, int size) {
    return size > 0 ? copy_bounded(text, buffer, static_cast<size_t>(size)) : 0;
}

}  // namespace w32::kernel
