// Little-endian byte building and a deterministic generator for the product files.
#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

namespace medium {

using Bytes = std::vector<std::uint8_t>;

class ByteWriter {
public:
    void u8(std::uint32_t v) { bytes_.push_back(std::uint8_t(v)); }
    void u16(std::uint32_t v) { u8(v); u8(v >> 8); }
    void u32(std::uint32_t v) { u16(v); u16(v >> 16); }
    void text(std::string_view s) { bytes_.insert(bytes_.end(), s.begin(), s.end()); }
    void zeros(std::size_t n) { bytes_.insert(bytes_.end(), n, 0); }
    void append(const Bytes& b) { bytes_.insert(bytes_.end(), b.begin(), b.end()); }
    void pad_to(std::size_t multiple) { zeros((multiple - bytes_.size() % multiple) % multiple); }
    void put_u16_at(std::size_t at, std::uint32_t v) { bytes_[at] = std::uint8_t(v); bytes_[at + 1] = std::uint8_t(v >> 8); }
    void put_u32_at(std::size_t at, std::uint32_t v) { put_u16_at(at, v); put_u16_at(at + 2, v >> 16); }
    std::size_t size() const { return bytes_.size(); }
    Bytes& bytes() { return bytes_; }

private:
    Bytes bytes_;
};

// SplitMix64: the same sequence on every host, unlike the standard distributions.
class Random {
public:
    explicit Random(std::uint64_t seed) : state_(seed) {}
    std::uint64_t next() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    std::uint32_t below(std::uint32_t n) { return std::uint32_t(next() % n); }

private:
    std::uint64_t state_;
};

}  // namespace medium
