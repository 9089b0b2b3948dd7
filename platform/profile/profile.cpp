// GetProfileStringA, WriteProfileStringA and their Private forms over any .ini file. Every
// write reads the file, changes it and replaces it whole under the prefix lock, so that two
// processes writing at once lose neither's entries.
#include <winbase.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "kernel/errors.h"
#include "kernel/hostfile.h"
#include "kernel/paths.h"
#include "kernel/prefix.h"
#include "kernel/atomic_file.h"
#include "kernel/bounded_copy.h"
#include "kernel/store_file.h"
#include "kernel/trace.h"
#include "profile/ini_text.h"

namespace w32::profile {
namespace {

// A name without a drive or a root lies in the Windows directory.
bool host_file_of(LPCSTR file_name, std::string& host_path, DWORD& error) {
    std::string path = file_name;
    const bool full = path.size() >= 2 && (path[1] == ':' || path[0] == '\\');
    if (!full) {
        char windows[MAX_PATH];
        GetWindowsDirectoryA(windows, sizeof windows);
        path = std::string(windows) + "\\" + path;
    }
    return kernel::to_host_path(path.c_str(), host_path, error);
}

// The file's text, empty when it does not exist yet.
bool read_ini(const std::string& host_path, std::string& text, DWORD& error) {
    auto content = kernel::read_whole_file(host_path);
    if (!content && errno != ENOENT) {
        error = kernel::error_from_errno(errno);
        return false;
    }
    text = content ? std::move(*content) : std::string();
    return true;
}

DWORD copy_text(std::string_view text, LPSTR buffer, DWORD size) {
    return static_cast<DWORD>(kernel::copy_bounded(text, buffer, static_cast<size_t>(size)));
}

// Names each followed by a zero and one more zero at the end; when they do not fit, what fits
// and two zeros, and the count is the buffer's size less two.
DWORD copy_names(const std::vector<std::string>& names, LPSTR buffer, DWORD size) {
    std::string list;
    for (const std::string& name : names) list += name + '\0';
    if (list.size() + 1 <= size) {
        std::memcpy(buffer, list.data(), list.size());
        buffer[list.size()] = '\0';
        return static_cast<DWORD>(list.size());
    }
    if (size < 2) {
        buffer[0] = '\0';
        return 0;
    }
    std::memcpy(buffer, list.data(), size - 2);
    buffer[size - 2] = buffer[size - 1] = '\0';
    return size - 2;
}

// Text that would end its line, or be read back as a different section or key.
bool breaks_structure(LPCSTR section, LPCSTR key, LPCSTR value) {
    const auto has = [](LPCSTR text, const char* chars) { return text && std::strpbrk(text, chars); };
    if (has(section, "\r\n]") || has(key, "\r\n=") || has(value, "\r\n")) return true;
    const std::string_view k = key ? std::string_view(key) : std::string_view();
    const size_t first = k.find_first_not_of(" \t");
    return first != std::string_view::npos && (k[first] == '[' || k[first] == ';');
}

DWORD read_string(LPCSTR lpAppName, LPCSTR lpKeyName, LPCSTR lpDefault, LPSTR lpReturnedString, DWORD nSize,
                  LPCSTR lpFileName) {
    if (!lpReturnedString || nSize == 0) return 0;
    std::string host_path, text;
    DWORD error = ERROR_SUCCESS;
    if (!lpFileName || !host_file_of(lpFileName, host_path, error) || !read_ini(host_path, text, error)) {
        // An unreachable file reads as an empty one.
        text.clear();
    }
    const IniText ini(text);
    if (!lpAppName) return copy_names(ini.sections(), lpReturnedString, nSize);
    if (!lpKeyName) return copy_names(ini.keys(lpAppName), lpReturnedString, nSize);
    if (const auto value = ini.value(lpAppName, lpKeyName)) return copy_text(*value, lpReturnedString, nSize);
    // The default loses its trailing blanks.
    std::string_view fallback = lpDefault ? lpDefault : "";
    while (!fallback.empty() && fallback.back() == ' ') fallback.remove_suffix(1);
    return copy_text(fallback, lpReturnedString, nSize);
}

BOOL write_string(LPCSTR lpAppName, LPCSTR lpKeyName, LPCSTR lpString, LPCSTR lpFileName) {
    if (!lpAppName || !lpFileName || breaks_structure(lpAppName, lpKeyName, lpString))
        return kernel::fail(ERROR_INVALID_PARAMETER, FALSE);
    std::string host_path, text;
    DWORD error = ERROR_SUCCESS;
    if (!host_file_of(lpFileName, host_path, error)) return kernel::fail(error, FALSE);
    kernel::PrefixLock lock(kernel::prefix().host_dir);
    if (!read_ini(host_path, text, error)) {
        kernel::report_not_saved(host_path, "the file cannot be read");
        return kernel::fail(error, FALSE);
    }
    IniText ini(text);
    if (!lpKeyName)
        ini.remove_section(lpAppName);
    else if (!lpString)
        ini.remove_key(lpAppName, lpKeyName);
    else
        ini.set(lpAppName, lpKeyName, lpString);
    const std::string changed = ini.text();
    if (changed == text) return TRUE;
    if (kernel::is_read_only(host_path)) {
        kernel::report_not_saved(host_path, "the file is read-only");
        return kernel::fail(ERROR_ACCESS_DENIED, FALSE);
    }
    if (const int failure = kernel::write_file_atomically(host_path, changed)) {
        kernel::report_not_saved(host_path, kernel::host_error_text(failure));
        return kernel::fail(kernel::error_from_errno(failure), FALSE);
    }
    return TRUE;
}

}  // namespace

// A profile's name with the host file it stands for.
struct File {
    LPCSTR name;
};

std::string describe(File file) {
    std::string out = trace::describe(file.name), host_path;
    DWORD error = ERROR_SUCCESS;
    if (!file.name) return out;
    return out + (host_file_of(file.name, host_path, error) ? " (" + host_path + ")" : " (unresolved)");
}

}  // namespace w32::profile

using namespace w32;
using w32::profile::File;

extern "C" {

DWORD WINAPI GetPrivateProfileStringA(LPCSTR lpAppName, LPCSTR lpKeyName, LPCSTR lpDefault,
                                      LPSTR lpReturnedString, DWORD nSize, LPCSTR lpFileName) {
    return trace::call(
        trace::profile, "GetPrivateProfileStringA",
        [&] { return profile::read_string(lpAppName, lpKeyName, lpDefault, lpReturnedString, nSize, lpFileName); },
        lpAppName, lpKeyName, lpDefault, lpReturnedString, nSize, File{lpFileName});
}

BOOL WINAPI WritePrivateProfileStringA(LPCSTR lpAppName, LPCSTR lpKeyName, LPCSTR lpString, LPCSTR lpFileName) {
    return trace::call(trace::profile, "WritePrivateProfileStringA",
                       [&] { return profile::write_string(lpAppName, lpKeyName, lpString, lpFileName); }, lpAppName,
                       lpKeyName, lpString, File{lpFileName});
}

// These two show the file they stand for after their arguments.
DWORD WINAPI GetProfileStringA(LPCSTR lpAppName, LPCSTR lpKeyName, LPCSTR lpDefault, LPSTR lpReturnedString,
                               DWORD nSize) {
    return trace::call(
        trace::profile, "GetProfileStringA",
        [&] { return profile::read_string(lpAppName, lpKeyName, lpDefault, lpReturnedString, nSize, "win.ini"); },
        lpAppName, lpKeyName, lpDefault, lpReturnedString, nSize, File{"win.ini"});
}

BOOL WINAPI WriteProfileStringA(LPCSTR lpAppName, LPCSTR lpKeyName, LPCSTR lpString) {
    return trace::call(trace::profile, "WriteProfileStringA",
                       [&] { return profile::write_string(lpAppName, lpKeyName, lpString, "win.ini"); }, lpAppName,
                       lpKeyName, lpString, File{"win.ini"});
}
}
