// Windows path syntax: drives, separators, "." and "..", and the characters names may hold.
#pragma once
#include <windef.h>

#include <string>
#include <string_view>
#include <vector>

namespace w32::kernel {

// An absolute, resolved Windows path: a drive and the names below its root, in ANSI.
struct WindowsPath {
    char drive = 'C';
    std::vector<std::string> names;

    std::string text() const;  // "C:\" for a root, else "C:\A\B" without a trailing backslash
};

bool is_separator(char c);
// Windows refuses < > : " | ? * and control characters in names; patterns may hold * and ?.
bool is_valid_name(std::string_view name, bool wildcards_allowed = false);

// The name without its trailing periods and spaces, which Windows drops from every name, so
// "Quenvale. . \a" reaches the folder "Quenvale".
std::string trimmed_name(std::string_view name);

// CON, PRN, AUX, NUL, COM1 to COM9 and LPT1 to LPT9, in any case and with any extension: the
// names of devices, which no file or folder can take.
bool is_reserved_device_name(std::string_view name);

// Resolves an absolute ("C:\A"), drive-relative ("C:A"), root-relative ("\A") or relative ("A")
// path against the current directory `cwd` (null when it lies on no drive). ".." never climbs
// above a root; trailing dots and spaces are dropped as Windows drops them. False with
// ERROR_PATH_NOT_FOUND, ERROR_INVALID_NAME or ERROR_FILENAME_EXCED_RANGE.
bool parse_windows_path(std::string_view path, const WindowsPath* cwd, WindowsPath& out, DWORD& error);

// Windows' rule for text into a caller's buffer: the length on success, else the size needed
// with the terminator, and nothing written.
DWORD copy_text_out(const std::string& text, LPSTR buffer, DWORD size);

}  // namespace w32::kernel
