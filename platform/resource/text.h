// Resource texts are UTF-16; the program sees them in the ANSI code page.
#pragma once
#include <string>
#include <string_view>

namespace w32::res {

std::string ansi_from_utf16(std::u16string_view text);

}  // namespace w32::res
