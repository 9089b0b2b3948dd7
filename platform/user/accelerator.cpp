// TranslateAcceleratorA: a key down (for virtual-key entries) or a character (for the others)
// that an entry of the table names, with the entry's Shift, Ctrl and Alt, becomes WM_COMMAND
// with 1 in the high word for the window given, sent at once.
#include <windows.h>

#include "resource/accelerators.h"

namespace {

bool held(int vk) { return GetKeyState(vk) < 0; }

bool modifiers_match(const ACCEL& entry, bool alt) {
    return held(VK_SHIFT) == ((entry.fVirt & FSHIFT) != 0) && held(VK_CONTROL) == ((entry.fVirt & FCONTROL) != 0) &&
           alt == ((entry.fVirt & FALT) != 0);
}

bool matches(const ACCEL& entry, const MSG& msg) {
    const bool virtual_key = (entry.fVirt & FVIRTKEY) != 0;
    switch (msg.message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        return virtual_key && entry.key == msg.wParam && modifiers_match(entry, held(VK_MENU));
    case WM_CHAR:
    case WM_SYSCHAR:
        // A character entry names the character itself (Ctrl+C is 3); only Alt is told apart.
        return !virtual_key && entry.key == msg.wParam && (msg.message == WM_SYSCHAR) == ((entry.fVirt & FALT) != 0);
    default: return false;
    }
}

}  // namespace

extern "C" {

int WINAPI TranslateAcceleratorA(HWND hWnd, HACCEL hAccTable, LPMSG lpMsg) {
    const std::vector<ACCEL>* table = w32::res::accelerator_table(hAccTable);
    if (!table) {
        SetLastError(ERROR_INVALID_ACCEL_HANDLE);
        return 0;
    }
    if (!lpMsg || !IsWindow(hWnd)) return 0;
    for (const ACCEL& entry : *table) {
        if (!matches(entry, *lpMsg)) continue;
        SendMessageA(hWnd, WM_COMMAND, MAKEWPARAM(entry.cmd, 1), 0);
        return 1;
    }
    return 0;
}

}  // extern "C"
