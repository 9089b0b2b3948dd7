// Windows path resolution on arbitrary text: whatever it accepts is an absolute path of valid
// names, without "." or "..", short enough for Windows, that resolves to itself again (unless a
// name ends in a dot or a space: Windows keeps those before a separator and drops them at the end).
#include <winerror.h>

#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "kernel/winpath.h"

using w32::kernel::WindowsPath;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view path(reinterpret_cast<const char*>(data), size);
    const WindowsPath cwd{'C', {"SETUP", "DEEP"}};
    WindowsPath out;
    DWORD error = 0;
    if (!w32::kernel::parse_windows_path(path, &cwd, out, error)) {
        if (error != ERROR_PATH_NOT_FOUND && error != ERROR_INVALID_NAME && error != ERROR_FILENAME_EXCED_RANGE)
            std::abort();
        return 0;
    }
    if (out.drive < 'A' || out.drive > 'Z') std::abort();
    for (const std::string& name : out.names)
        if (name.empty() || name == "." || name == ".." || !w32::kernel::is_valid_name(name)) std::abort();
    std::string text = out.text();
    if (text.size() >= MAX_PATH) std::abort();
    if (!out.names.empty() && (out.names.back().back() == '.' || out.names.back().back() == ' ')) return 0;
    WindowsPath again;
    if (!w32::kernel::parse_windows_path(text, nullptr, again, error) || again.text() != text) std::abort();
    return 0;
}
