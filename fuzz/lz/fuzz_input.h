// The layout both LZ fuzz targets read: a byte choosing the expander's buffer sizes, the
// declared length (little-endian, 4 bytes), then the compressed stream.
#pragma once
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <vector>

#include "lz/szdd_decoder.h"

namespace lz_fuzz {

struct FuzzInput {
    w32::lz::ExpandBuffers buffers;
    std::size_t read_size;  // the most one read of the source returns
    std::uint32_t declared;
    std::span<const std::uint8_t> stream;
};

// Small declared lengths keep runs fast; long ones still reach the early-end paths.
inline bool parse_fuzz_input(const std::uint8_t* data, std::size_t size, FuzzInput& input) {
    if (size < 5) return false;
    static constexpr std::size_t kSizes[] = {1, 2, 7, 17, 18, 100, 4096, 1 << 20};
    input.buffers = {kSizes[data[0] & 7], kSizes[(data[0] >> 3) & 7]};
    input.read_size = kSizes[(data[0] >> 6) * 2 + 1];
    std::memcpy(&input.declared, data + 1, 4);
    input.declared %= 1u << 22;
    input.stream = {data + 5, size - 5};
    return true;
}

class MemorySource : public w32::lz::ByteSource {
public:
    MemorySource(std::span<const std::uint8_t> data, std::size_t read_size) : data_(data), read_size_(read_size) {}
    std::ptrdiff_t read(std::uint8_t* buffer, std::size_t size) override {
        std::size_t n = std::min<std::size_t>({size, read_size_, data_.size()});
        std::memcpy(buffer, data_.data(), n);
        data_ = data_.subspan(n);
        return std::ptrdiff_t(n);
    }

private:
    std::span<const std::uint8_t> data_;
    std::size_t read_size_;
};

class MemorySink : public w32::lz::ByteSink {
public:
    bool write(const std::uint8_t* data, std::size_t size) override {
        bytes.insert(bytes.end(), data, data + size);
        return true;
    }
    std::vector<std::uint8_t> bytes;
};

}  // namespace lz_fuzz
