// Text on the clipboard, for the edit control's copy and paste.
#pragma once
#include <windows.h>

#include <optional>
#include <string>
#include <string_view>

namespace w32::controls::edit {

bool put_on_clipboard(HWND owner, std::string_view text);
// The clipboard's text, or nothing when it holds none or cannot be opened.
std::optional<std::string> clipboard_text(HWND owner);

}  // namespace w32::controls::edit
