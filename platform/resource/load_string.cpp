// LoadStringA.
#include <windows.h>

#include <algorithm>
#include <cstring>

#include "resource/strings.h"
#include "kernel/bounded_copy.h"

int WINAPI LoadStringA(HINSTANCE hInstance, UINT uID, LPSTR lpBuffer, int cchBufferMax) {
    // Only the wide variant hands out a pointer to the resource for a zero-sized buffer.
    if (lpBuffer == nullptr || cchBufferMax <= 0) return 0;
    std::optional<std::string> text = w32::res::load_string(hInstance, uID);
    if (!text) {
        lpBuffer[0] = '\0';
        SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
        return 0;
    }
    return static_cast<int>(w32::kernel::copy_bounded(*text, lpBuffer, cchBufferMax));
}
