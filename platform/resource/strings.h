// String tables: RT_STRING blocks of sixteen counted UTF-16 strings; string n is entry n % 16
// of block n / 16 + 1.
#pragma once
#include <windef.h>

#include <optional>
#include <span>
#include <string>

namespace w32::res {

// Entry `index` (0..15) of one block; nullopt when the block is cut short.
std::optional<std::u16string> string_in_block(std::span<const uint8_t> block, unsigned index);
// String `id` of a module (null: the program's) in the ANSI code page; nullopt when it is
// missing or empty, which Windows does not tell apart.
std::optional<std::string> load_string(HINSTANCE module, UINT id);

}  // namespace w32::res
