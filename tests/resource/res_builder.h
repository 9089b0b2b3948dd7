// Builds .res images and dialog templates byte by byte, for cases the resource compiler would
// never write.
#pragma once
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace restest {

using Bytes = std::vector<uint8_t>;
using NameOrId = std::variant<uint16_t, std::u16string>;

struct Item {
    NameOrId type;
    NameOrId name;
    Bytes data;
};

// A well-formed image: the leading empty entry, then the items.
Bytes build_res(const std::vector<Item>& items);

class Writer {
public:
    Writer& u8(uint8_t value);
    Writer& u16(uint16_t value);
    Writer& u32(uint32_t value);
    Writer& utf16z(const std::u16string& text);
    Writer& name(const NameOrId& name);  // 0xFFFF + id, or a string
    Writer& bytes(const Bytes& more);
    Writer& align4();
    const Bytes& data() const { return data_; }

private:
    Bytes data_;
};

}  // namespace restest
