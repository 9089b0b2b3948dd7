// Bounds-checked little-endian reading of resource data: every read that would pass the end
// fails instead, and a reader that failed once stays failed, so a parser can read a whole
// record and check once.
#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace w32::res {

// A number (after the marker 0xFFFF) or a zero-terminated UTF-16 string, as resource headers and
// dialog templates name things; a lone terminator is the empty string.
struct NameOrOrdinal {
    std::optional<uint16_t> ordinal;
    std::u16string text;
};

class Reader {
public:
    explicit Reader(std::span<const uint8_t> data) : data_(data) {}

    uint8_t u8();
    uint16_t u16();
    uint32_t u32();
    int16_t i16() { return static_cast<int16_t>(u16()); }
    // A zero-terminated UTF-16 string; the terminator is consumed, not returned.
    std::u16string utf16z() { return utf16z_from(u16()); }
    NameOrOrdinal name_or_ordinal();
    std::span<const uint8_t> bytes(size_t count);
    void skip(size_t count) { bytes(count); }
    // Moves on to the next multiple of `alignment` counted from the start of the data.
    void align(size_t alignment);

    bool ok() const { return ok_; }
    size_t position() const { return position_; }
    size_t remaining() const { return ok_ ? data_.size() - position_ : 0; }

private:
    bool take(size_t count);
    std::u16string utf16z_from(uint16_t first_unit);

    std::span<const uint8_t> data_;
    size_t position_ = 0;
    bool ok_ = true;
};

}  // namespace w32::res
