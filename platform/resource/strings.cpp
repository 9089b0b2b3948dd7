#include "resource/strings.h"

#include <windows.h>

#include "resource/module.h"
#include "resource/reader.h"
#include "resource/text.h"

namespace w32::res {

namespace {

constexpr unsigned kStringsPerBlock = 16;

}  // namespace

std::optional<std::u16string> string_in_block(std::span<const uint8_t> block, unsigned index) {
    Reader reader(block);
    for (unsigned i = 0; i < index; ++i) reader.skip(size_t{reader.u16()} * 2);
    const size_t length = reader.u16();
    std::span<const uint8_t> units = reader.bytes(length * 2);
    if (!reader.ok()) return std::nullopt;
    std::u16string text(length, u'\0');
    for (size_t i = 0; i < length; ++i) text[i] = static_cast<char16_t>(units[2 * i] | units[2 * i + 1] << 8);
    return text;
}

std::optional<std::string> load_string(HINSTANCE module, UINT id) {
    const UINT block_id = id / kStringsPerBlock + 1;
    if (block_id > 0xFFFF) return std::nullopt;
    const Entry* block = find_entry(module, RT_STRING, MAKEINTRESOURCEA(block_id));
    if (!block) return std::nullopt;
    std::optional<std::u16string> text = string_in_block(block->data, id % kStringsPerBlock);
    if (!text || text->empty()) return std::nullopt;
    return ansi_from_utf16(*text);
}

}  // namespace w32::res
