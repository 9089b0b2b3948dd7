// Bytes kept in blocks that never move: room taken stays where it is for the arena's life,
// however much is taken after it. Growing one contiguous buffer instead would copy its bytes at
// every doubling and touch twice the memory it ends up holding.
#pragma once
#include <memory>
#include <vector>

namespace w32::registry {

class ByteArena {
public:
    // Room for `size` bytes, for the caller to fill.
    char* take(size_t size);

private:
    // Blocks double from the first size to the largest; a larger piece gets a block of its own.
    static constexpr size_t first_block_size = 256;
    static constexpr size_t largest_block_size = 64 * 1024;

    std::vector<std::unique_ptr<char[]>> blocks_;
    size_t last_block_size_ = 0;
    char* free_at_ = nullptr;  // in the last block
    size_t room_ = 0;  // after free_at_
};

}  // namespace w32::registry
