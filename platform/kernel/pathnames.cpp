// GetFullPathNameA and GetShortPathNameA: a path's full form, and its form in 8.3 names.
#include "kernel/errors.h"
#include "kernel/paths.h"
#include "kernel/trace.h"

#include <winbase.h>

#include <cstring>

namespace w32::kernel {
namespace {

bool ends_with_separator(std::string_view path) { return !path.empty() && is_separator(path.back()); }

// "C:\A\" keeps the separator it was given; a root has its own.
std::string text_of(const WindowsPath& path, bool trailing_separator) {
    std::string text = path.text();
    if (trailing_separator && !path.names.empty()) text += '\\';
    return text;
}

bool parse_against_current_directory(LPCSTR path, WindowsPath& parsed, DWORD& error) {
    const auto cwd = current_windows_directory();
    return parse_windows_path(path, cwd ? &*cwd : nullptr, parsed, error);
}

DWORD full_path_name(LPCSTR lpFileName, DWORD nBufferLength, LPSTR lpBuffer, LPSTR* lpFilePart) {
    if (!lpFileName) return fail(ERROR_INVALID_PARAMETER, DWORD{0});
    WindowsPath parsed;
    DWORD error = ERROR_SUCCESS;
    if (!parse_against_current_directory(lpFileName, parsed, error)) return fail(error, DWORD{0});
    const bool trailing = ends_with_separator(lpFileName);
    const std::string text = text_of(parsed, trailing);
    const DWORD copied = copy_text_out(text, lpBuffer, nBufferLength);
    if (lpFilePart && copied == text.size()) {
        // The part after the last separator; none for a root or a folder given with its separator.
        *lpFilePart = parsed.names.empty() || trailing ? nullptr : lpBuffer + text.rfind('\\') + 1;
    }
    return copied;
}

DWORD short_path_name(LPCSTR lpszLongPath, LPSTR lpszShortPath, DWORD cchBuffer) {
    if (!lpszLongPath) return fail(ERROR_INVALID_PARAMETER, DWORD{0});
    WindowsPath parsed, short_path;
    DWORD error = ERROR_SUCCESS;
    if (!parse_against_current_directory(lpszLongPath, parsed, error) || !short_path_of(parsed, short_path, error))
        return fail(error, DWORD{0});
    return copy_text_out(text_of(short_path, ends_with_separator(lpszLongPath)), lpszShortPath, cchBuffer);
}

}  // namespace
}  // namespace w32::kernel

using namespace w32::kernel;
using w32::trace::Path;

extern "C" {

DWORD WINAPI GetFullPathNameA(LPCSTR lpFileName, DWORD nBufferLength, LPSTR lpBuffer, LPSTR* lpFilePart) {
    return w32::trace::call(w32::trace::file, "GetFullPathNameA",
                            [&] { return full_path_name(lpFileName, nBufferLength, lpBuffer, lpFilePart); },
                            lpFileName, nBufferLength, lpBuffer, lpFilePart);
}

DWORD WINAPI GetShortPathNameA(LPCSTR lpszLongPath, LPSTR lpszShortPath, DWORD cchBuffer) {
    return w32::trace::call(w32::trace::file, "GetShortPathNameA",
                            [&] { return short_path_name(lpszLongPath, lpszShortPath, cchBuffer); },
                            Path{lpszLongPath}, lpszShortPath, cchBuffer);
}

}  // extern "C"
