// The system ANSI code page (Windows-1252) and the host's UTF-8.
#pragma once
#include <string>
#include <string_view>

namespace w32::kernel {

std::string utf8_from_ansi(std::string_view ansi);
// Characters that Windows-1252 cannot hold become '?', as in Windows' ANSI services.
std::string ansi_from_utf8(std::string_view utf8);

}  // namespace w32::kernel
