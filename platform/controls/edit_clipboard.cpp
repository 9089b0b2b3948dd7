#include "controls/edit_clipboard.h"

#include <cstring>

namespace w32::controls::edit {

bool put_on_clipboard(HWND owner, std::string_view text) {
    if (!OpenClipboard(owner)) return false;
    EmptyClipboard();
    bool placed = false;
    if (HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, text.size() + 1)) {
        if (auto* p = static_cast<char*>(GlobalLock(block))) {
            std::memcpy(p, text.data(), text.size());
            p[text.size()] = '\0';
            GlobalUnlock(block);
            placed = SetClipboardData(CF_TEXT, block) != nullptr;
        }
        if (!placed) GlobalFree(block);
    }
    CloseClipboard();
    return placed;
}

std::optional<std::string> clipboard_text(HWND owner) {
    if (!OpenClipboard(owner)) return std::nullopt;
    std::optional<std::string> text;
    if (HANDLE block = GetClipboardData(CF_TEXT)) {
        if (const auto* p = static_cast<const char*>(GlobalLock(block))) {
            text = std::string(p, strnlen(p, GlobalSize(block)));
            GlobalUnlock(block);
        }
    }
    CloseClipboard();
    return text;
}

}  // namespace w32::controls::edit
