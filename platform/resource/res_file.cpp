#include "resource/res_file.h"

#include <charconv>
#include <cstring>
#include <string_view>

#include "kernel/ansichar.h"
#include "resource/reader.h"
#include "resource/text.h"

namespace w32::res {

namespace {

ResName ordinal_name(uint16_t ordinal) { return ResName{ordinal, {}}; }
ResName string_name(std::string_view ansi) { return ResName{std::nullopt, kernel::upper_ansi(ansi)}; }

ResName read_name(Reader& reader) {
    NameOrOrdinal name = reader.name_or_ordinal();
    if (name.ordinal) return ordinal_name(*name.ordinal);
    return string_name(ansi_from_utf16(name.text));
}

struct RawEntry {
    Entry entry;
    size_t end = 0;  // offset of the byte after the data
};

std::optional<RawEntry> read_entry(std::span<const uint8_t> image, size_t offset) {
    Reader reader(image.subspan(offset));
    RawEntry raw;
    const uint32_t data_size = reader.u32();
    const uint32_t header_size = reader.u32();
    raw.entry.type = read_name(reader);
    raw.entry.name = read_name(reader);
    reader.align(4);
    reader.skip(4);  // DataVersion
    reader.skip(2);  // MemoryFlags
    raw.entry.language = reader.u16();
    reader.skip(8);  // Version, Characteristics
    // Data starts DWORD-aligned, which also lets the loaders hand it out as Win32 structures.
    if (!reader.ok() || header_size < reader.position() || header_size % 4 != 0 ||
        header_size > image.size() - offset)
        return std::nullopt;
    const size_t data_offset = offset + header_size;
    if (data_size > image.size() - data_offset) return std::nullopt;
    raw.entry.data = image.subspan(data_offset, data_size);
    raw.end = data_offset + data_size;
    return raw;
}

bool is_leading_empty_entry(const Entry& entry) {
    return entry.data.empty() && entry.type == ordinal_name(0) && entry.name == ordinal_name(0);
}

size_t aligned(size_t offset) { return (offset + 3) / 4 * 4; }

std::optional<uint16_t> number_after_hash(std::string_view text) {
    if (text.size() < 2 || text[0] != '#') return std::nullopt;
    unsigned value = 0;
    auto [end, error] = std::from_chars(text.data() + 1, text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value > 0xFFFF) return std::nullopt;
    return static_cast<uint16_t>(value);
}

}  // namespace

std::optional<ResName> name_from_argument(const char* argument) {
    const auto value = reinterpret_cast<uintptr_t>(argument);
    if (value == 0) return std::nullopt;
    if (value >> 16 == 0) return ordinal_name(static_cast<uint16_t>(value));
    std::string_view text(argument, std::strlen(argument));
    if (std::optional<uint16_t> number = number_after_hash(text)) return ordinal_name(*number);
    return string_name(text);
}

std::optional<std::vector<Entry>> parse_res(std::span<const uint8_t> image) {
    std::optional<RawEntry> first = read_entry(image, 0);
    if (!first || !is_leading_empty_entry(first->entry)) return std::nullopt;
    std::vector<Entry> entries;
    for (size_t offset = aligned(first->end); offset < image.size();) {
        std::optional<RawEntry> raw = read_entry(image, offset);
        if (!raw) return std::nullopt;
        entries.push_back(std::move(raw->entry));
        offset = aligned(raw->end);
    }
    return entries;
}

}  // namespace w32::res
