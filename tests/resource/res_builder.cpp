#include "res_builder.h"

namespace restest {

Writer& Writer::u8(uint8_t value) {
    data_.push_back(value);
    return *this;
}

Writer& Writer::u16(uint16_t value) { return u8(static_cast<uint8_t>(value)).u8(static_cast<uint8_t>(value >> 8)); }

Writer& Writer::u32(uint32_t value) {
    return u16(static_cast<uint16_t>(value)).u16(static_cast<uint16_t>(value >> 16));
}

Writer& Writer::utf16z(const std::u16string& text) {
    for (char16_t unit : text) u16(unit);
    return u16(0);
}

Writer& Writer::name(const NameOrId& name) {
    if (const auto* id = std::get_if<uint16_t>(&name)) return u16(0xFFFF).u16(*id);
    return utf16z(std::get<std::u16string>(name));
}

Writer& Writer::bytes(const Bytes& more) {
    data_.insert(data_.end(), more.begin(), more.end());
    return *this;
}

Writer& Writer::align4() {
    while (data_.size() % 4) u8(0);
    return *this;
}

namespace {

Bytes entry(const NameOrId& type, const NameOrId& name, const Bytes& data) {
    Writer names;
    names.name(type).name(name).align4();
    const auto header_size = static_cast<uint32_t>(8 + names.data().size() + 16);
    Writer out;
    out.u32(static_cast<uint32_t>(data.size())).u32(header_size).bytes(names.data());
    out.u32(0).u16(0x1030).u16(0x0409).u32(0).u32(0);
    out.bytes(data).align4();
    return out.data();
}

}  // namespace

Bytes build_res(const std::vector<Item>& items) {
    Writer out;
    out.bytes(entry(uint16_t{0}, uint16_t{0}, {}));
    for (const Item& item : items) out.bytes(entry(item.type, item.name, item.data));
    return out.data();
}

}  // namespace restest
