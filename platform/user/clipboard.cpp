// The clipboard holds text only, and lives in the host's clipboard.
#include <windows.h>

#include <cstring>
#include <string>

#include "display/host.h"

#include "user/reset.h"

namespace {

struct Clipboard {
    bool open = false;
    HGLOBAL last_read = nullptr;
};

Clipboard& clipboard() {
    static Clipboard c;
    return c;
}

}  // namespace

namespace w32::user {

void reset_clipboard() {
    if (clipboard().last_read) GlobalFree(clipboard().last_read);
    clipboard() = Clipboard{};
}

}  // namespace w32::user

extern "C" {

BOOL WINAPI OpenClipboard(HWND hWndNewOwner) {
    if (clipboard().open) return FALSE;
    clipboard().open = true;
    return TRUE;
}

BOOL WINAPI CloseClipboard(void) {
    if (!clipboard().open) return FALSE;
    clipboard().open = false;
    return TRUE;
}

BOOL WINAPI EmptyClipboard(void) {
    if (!clipboard().open) return FALSE;
    w32::display::host().set_clipboard_text("");
    return TRUE;
}

// The clipboard takes the memory block over, as on Windows.
HANDLE WINAPI SetClipboardData(UINT uFormat, HANDLE hMem) {
    if (!clipboard().open || uFormat != CF_TEXT || !hMem) return nullptr;
    const char* text = static_cast<const char*>(GlobalLock(hMem));
    if (!text) return nullptr;
    std::string value(text, strnlen(text, GlobalSize(hMem)));
    GlobalUnlock(hMem);
    GlobalFree(hMem);
    w32::display::host().set_clipboard_text(value);
    return hMem;
}

// The returned block belongs to the clipboard and stays valid until the next read.
HANDLE WINAPI GetClipboardData(UINT uFormat) {
    if (!clipboard().open || uFormat != CF_TEXT) return nullptr;
    std::string text = w32::display::host().clipboard_text();
    if (clipboard().last_read) GlobalFree(clipboard().last_read);
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, text.size() + 1);
    if (!block) return nullptr;
    char* p = static_cast<char*>(GlobalLock(block));
    std::memcpy(p, text.c_str(), text.size() + 1);
    GlobalUnlock(block);
    clipboard().last_read = block;
    return block;
}

BOOL WINAPI IsClipboardFormatAvailable(UINT format) {
    return format == CF_TEXT && !w32::display::host().clipboard_text().empty();
}

}  // extern "C"
