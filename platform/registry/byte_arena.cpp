#include "registry/byte_arena.h"

#include <algorithm>

namespace w32::registry {

char* ByteArena::take(size_t size) {
    if (size > room_) {
        const size_t next_size = std::min(largest_block_size, std::max(first_block_size, 2 * last_block_size_));
        const size_t block_size = std::max(next_size, size);
        // Left uninitialised: only the bytes written are ever touched.
        blocks_.emplace_back(new char[block_size]);
        last_block_size_ = next_size;
        free_at_ = blocks_.back().get();
        room_ = block_size;
    }
    char* const at = free_at_;
    free_at_ += size;
    room_ -= size;
    return at;
}

}  // namespace w32::registry
