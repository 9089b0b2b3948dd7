#include "resource/reader.h"

namespace w32::res {

bool Reader::take(size_t count) {
    if (!ok_ || count > data_.size() - position_) {
        ok_ = false;
        return false;
    }
    return true;
}

uint8_t Reader::u8() {
    if (!take(1)) return 0;
    return data_[position_++];
}

uint16_t Reader::u16() {
    if (!take(2)) return 0;
    auto value = static_cast<uint16_t>(data_[position_] | data_[position_ + 1] << 8);
    position_ += 2;
    return value;
}

uint32_t Reader::u32() {
    uint32_t low = u16();
    uint32_t high = u16();
    return low | high << 16;
}

std::u16string Reader::utf16z_from(uint16_t first_unit) {
    std::u16string text;
    for (uint16_t unit = first_unit; ok_ && unit != 0; unit = u16()) text.push_back(static_cast<char16_t>(unit));
    return text;
}

NameOrOrdinal Reader::name_or_ordinal() {
    constexpr uint16_t kOrdinalMarker = 0xFFFF;
    uint16_t first = u16();
    if (first == kOrdinalMarker) return {u16(), {}};
    return {std::nullopt, utf16z_from(first)};
}

std::span<const uint8_t> Reader::bytes(size_t count) {
    if (!take(count)) return {};
    std::span<const uint8_t> part = data_.subspan(position_, count);
    position_ += count;
    return part;
}

void Reader::align(size_t alignment) {
    size_t misalignment = position_ % alignment;
    if (misalignment != 0) skip(alignment - misalignment);
}

}  // namespace w32::res
