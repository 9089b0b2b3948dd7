#include "kernel/paths.h"

#include "kernel/alias_table.h"
#include "kernel/ansichar.h"
#include "kernel/codepage.h"
#include "kernel/hostfile.h"
#include "kernel/prefix.h"

#include <sys/stat.h>
#include <unistd.h>

#include <winerror.h>

#include <cerrno>
#include <cstdlib>
#include <memory>

namespace w32::kernel {
namespace {

std::optional<std::string> real_path(const std::string& host_path) {
    std::unique_ptr<char, decltype(&std::free)> resolved(::realpath(host_path.c_str(), nullptr), &std::free);
    if (!resolved) return std::nullopt;
    return std::string(resolved.get());
}

// The host name in `folder` that Windows would take for `name`. Of several that differ only in
// case, the exact one wins, else the first in byte order, so that the choice is stable; a name
// that matches none may be the 8.3 alias of one.
bool find_entry(const std::string& folder, const std::string& name, std::string& entry, DWORD& error) {
    const std::string exact = utf8_from_ansi(name);
    struct stat st;
    if (::lstat(join_host(folder, exact).c_str(), &st) == 0) {
        entry = exact;
        return true;
    }
    if (errno == EACCES) {
        error = ERROR_ACCESS_DENIED;
        return false;
    }
    const HostDir dir = open_host_dir(folder);
    if (!dir) {
        error = errno == EACCES ? ERROR_ACCESS_DENIED : ERROR_PATH_NOT_FOUND;
        return false;
    }
    std::optional<std::string> found;
    std::vector<std::string> names;
    while (const dirent* item = ::readdir(dir.get())) {
        const std::string candidate = item->d_name;
        if (candidate == "." || candidate == "..") continue;
        if (names_equal(ansi_from_utf8(candidate), name) && (!found || candidate < *found)) found = candidate;
        names.push_back(candidate);
    }
    if (!found && name.find('~') != std::string::npos) found = folder_aliases(folder, names).host_name_of(name);
    if (!found) {
        error = ERROR_FILE_NOT_FOUND;
        return false;
    }
    entry = *found;
    return true;
}

bool holds(const std::string& root, const std::string& host_path) {
    if (root == "/") return true;
    return host_path.compare(0, root.size(), root) == 0 &&
           (host_path.size() == root.size() || host_path[root.size()] == '/');
}

std::vector<std::string> ansi_names(std::string_view host_rest) {
    std::vector<std::string> names;
    size_t start = 0;
    for (size_t i = 0; i <= host_rest.size(); ++i) {
        if (i == host_rest.size() || host_rest[i] == '/') {
            if (i > start) names.push_back(ansi_from_utf8(host_rest.substr(start, i - start)));
            start = i + 1;
        }
    }
    return names;
}

}  // namespace

bool is_host_folder(const std::string& host_path) {
    struct stat st;
    return ::stat(host_path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string join_host(const std::string& folder, const std::string& name) {
    if (!folder.empty() && folder.back() == '/') return folder + name;
    return folder + "/" + name;
}

bool host_path_of(const WindowsPath& path, std::string& host_path, DWORD& error) {
    const Drive* drive = find_drive(path.drive);
    if (!drive || !is_host_folder(drive->host_root)) {
        error = ERROR_PATH_NOT_FOUND;
        return false;
    }
    std::string host = drive->host_root;
    for (size_t i = 0; i < path.names.size(); ++i) {
        const bool last = i + 1 == path.names.size();
        std::string entry;
        DWORD lookup_error = ERROR_SUCCESS;
        if (!find_entry(host, path.names[i], entry, lookup_error)) {
            if (!(last && lookup_error == ERROR_FILE_NOT_FOUND)) {
                error = lookup_error == ERROR_FILE_NOT_FOUND ? ERROR_PATH_NOT_FOUND : lookup_error;
                return false;
            }
            entry = utf8_from_ansi(path.names[i]);
        }
        host = join_host(host, entry);
        if (!last && !is_host_folder(host)) {
            error = ERROR_PATH_NOT_FOUND;
            return false;
        }
    }
    host_path = std::move(host);
    return true;
}

bool short_path_of(const WindowsPath& path, WindowsPath& short_path, DWORD& error) {
    const Drive* drive = find_drive(path.drive);
    if (!drive || !is_host_folder(drive->host_root)) {
        error = ERROR_PATH_NOT_FOUND;
        return false;
    }
    WindowsPath result{path.drive, {}};
    std::string host = drive->host_root;
    for (size_t i = 0; i < path.names.size(); ++i) {
        std::string entry;
        DWORD lookup_error = ERROR_SUCCESS;
        if (!find_entry(host, path.names[i], entry, lookup_error)) {
            const bool last = i + 1 == path.names.size();
            error = lookup_error == ERROR_FILE_NOT_FOUND && !last ? ERROR_PATH_NOT_FOUND : lookup_error;
            return false;
        }
        const std::string short_name = folder_aliases(host, host_names_in(host)).short_name_of(entry, ansi_from_utf8(entry));
        result.names.push_back(short_name.empty() ? ansi_from_utf8(entry) : short_name);
        host = join_host(host, entry);
    }
    short_path = std::move(result);
    return true;
}

std::optional<WindowsPath> windows_path_of_host(const std::string& host_path) {
    const Drive* best = nullptr;
    std::string best_root;
    for (const Drive& drive : prefix().drives) {
        const auto root = real_path(drive.host_root);
        if (!root || !holds(*root, host_path)) continue;
        if (!best || root->size() > best_root.size()) {
            best = &drive;
            best_root = *root;
        }
    }
    if (!best) return std::nullopt;
    const size_t skip = best_root == "/" ? 0 : best_root.size();
    return WindowsPath{best->letter, ansi_names(std::string_view(host_path).substr(skip))};
}

std::optional<WindowsPath> current_windows_directory() {
    std::unique_ptr<char, decltype(&std::free)> cwd(::getcwd(nullptr, 0), &std::free);
    if (!cwd) return std::nullopt;
    return windows_path_of_host(cwd.get());
}

bool resolve_path(const char* windows_path, WindowsPath& resolved, std::string& host_path, DWORD& error) {
    if (!windows_path) {
        error = ERROR_INVALID_PARAMETER;
        return false;
    }
    // Only a path that does not start at a drive's root needs the current directory.
    const std::string_view text = windows_path;
    const bool absolute = text.size() >= 3 && ((text[0] >= 'A' && text[0] <= 'Z') || (text[0] >= 'a' && text[0] <= 'z')) &&
                          text[1] == ':' && is_separator(text[2]);
    const auto cwd = absolute ? std::nullopt : current_windows_directory();
    return parse_windows_path(text, cwd ? &*cwd : nullptr, resolved, error) &&
           host_path_of(resolved, host_path, error);
}

bool to_host_path(const char* windows_path, std::string& host_path, DWORD& error) {
    WindowsPath resolved;
    return resolve_path(windows_path, resolved, host_path, error);
}

}  // namespace w32::kernel
