#include "kernel/winpath.h"

#include "kernel/ansichar.h"

#include <winerror.h>

#include <cstring>

namespace w32::kernel {
namespace {

bool is_drive_letter(char c) {
    const unsigned char upper = upper_ansi(static_cast<unsigned char>(c));
    return upper >= 'A' && upper <= 'Z';
}

std::vector<std::string_view> split(std::string_view rest) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    for (size_t i = 0; i <= rest.size(); ++i) {
        if (i == rest.size() || is_separator(rest[i])) {
            if (i > start) parts.push_back(rest.substr(start, i - start));
            start = i + 1;
        }
    }
    return parts;
}

// Where a path starts: the drive root, the current directory or the root of its drive.
bool starting_point(std::string_view& rest, const WindowsPath* cwd, WindowsPath& start, DWORD& error) {
    if (rest.size() >= 2 && rest[1] == ':' && is_drive_letter(rest[0])) {
        const char drive = static_cast<char>(upper_ansi(static_cast<unsigned char>(rest[0])));
        rest.remove_prefix(2);
        if ((!rest.empty() && is_separator(rest[0])) || !cwd || cwd->drive != drive)
            start = WindowsPath{drive, {}};
        else
            start = *cwd;
        return true;
    }
    // No network: a UNC name (\\server\share) reaches nothing.
    if (rest.size() >= 2 && is_separator(rest[0]) && is_separator(rest[1])) {
        error = ERROR_PATH_NOT_FOUND;
        return false;
    }
    if (!cwd) {
        error = ERROR_PATH_NOT_FOUND;
        return false;
    }
    start = !rest.empty() && is_separator(rest[0]) ? WindowsPath{cwd->drive, {}} : *cwd;
    return true;
}

}  // namespace

std::string WindowsPath::text() const {
    std::string result{drive, ':', '\\'};
    for (size_t i = 0; i < names.size(); ++i) {
        if (i > 0) result += '\\';
        result += names[i];
    }
    return result;
}

std::string trimmed_name(std::string_view name) {
    const size_t end = name.find_last_not_of(". ");
    return std::string(end == std::string_view::npos ? std::string_view() : name.substr(0, end + 1));
}

DWORD copy_text_out(const std::string& text, LPSTR buffer, DWORD size) {
    if (!buffer || size < text.size() + 1) return static_cast<DWORD>(text.size() + 1);
    std::memcpy(buffer, text.c_str(), text.size() + 1);
    return static_cast<DWORD>(text.size());
}

bool is_separator(char c) { return c == '\\' || c == '/'; }

bool is_valid_name(std::string_view name, bool wildcards_allowed) {
    for (char ch : name) {
        const auto c = static_cast<unsigned char>(ch);
        if (c < 0x20) return false;
        switch (c) {
            case '<': case '>': case ':': case '"': case '|': return false;
            case '?': case '*': if (!wildcards_allowed) return false; break;
            default: break;
        }
    }
    return true;
}

bool is_reserved_device_name(std::string_view name) {
    std::string base(name.substr(0, name.find('.')));
    for (char& c : base) c = static_cast<char>(upper_ansi(static_cast<unsigned char>(c)));
    for (const char* device : {"CON", "PRN", "AUX", "NUL"})
        if (base == device) return true;
    return base.size() == 4 && (base.starts_with("COM") || base.starts_with("LPT")) && base[3] >= '1' && base[3] <= '9';
}

bool parse_windows_path(std::string_view path, const WindowsPath* cwd, WindowsPath& out, DWORD& error) {
    if (path.empty()) {
        error = ERROR_PATH_NOT_FOUND;
        return false;
    }
    // The ANSI services take at most MAX_PATH characters with the terminator.
    if (path.size() >= MAX_PATH) {
        error = ERROR_FILENAME_EXCED_RANGE;
        return false;
    }
    std::string_view rest = path;
    WindowsPath result;
    if (!starting_point(rest, cwd, result, error)) return false;
    const auto parts = split(rest);
    for (size_t i = 0; i < parts.size(); ++i) {
        if (!is_valid_name(parts[i])) {
            error = ERROR_INVALID_NAME;
            return false;
        }
        if (parts[i] == ".") continue;
        if (parts[i] == "..") {
            if (!result.names.empty()) result.names.pop_back();
            continue;
        }
        std::string name = trimmed_name(parts[i]);
        if (!name.empty()) result.names.push_back(std::move(name));
    }
    if (result.text().size() >= MAX_PATH) {
        error = ERROR_FILENAME_EXCED_RANGE;
        return false;
    }
    out = std::move(result);
    return true;
}

}  // namespace w32::kernel
