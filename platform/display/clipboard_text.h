// Clipboard text crosses between the program's Windows-1252 with CR LF line ends and the host's
// UTF-8 with LF line ends.
#pragma once
#include <string>
#include <string_view>

namespace w32::display {

std::string host_clipboard_from_ansi(std::string_view text_1252);
std::string ansi_from_host_clipboard(std::string_view utf8);

}  // namespace w32::display
