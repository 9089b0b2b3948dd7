#include "kernel/bounded_copy.h"

#include <algorithm>

namespace w32::kernel {

size_t copy_bounded(std::string_view text, char* buffer, size_t size) {
    if (!buffer || size == 0) return 0;
    const size_t length = std::min(text.size(), size - 1);
    std::copy_n(text.data(), length, buffer);
    buffer[length] = '\0';
    return length;
}

}  // namespace w32::kernel
