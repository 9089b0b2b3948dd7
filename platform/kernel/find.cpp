// FindFirstFileA, FindNextFileA and FindClose. A search takes its whole listing when it starts,
// in the order the host's folder yields it, like the on-disk order of a FAT volume; a folder
// below a root also yields "." and ".." first, as on Windows.
#include "kernel/alias_table.h"
#include "kernel/bounded_copy.h"
#include "kernel/codepage.h"
#include "kernel/errors.h"
#include "kernel/hostfile.h"
#include "kernel/paths.h"
#include "kernel/pattern.h"
#include "kernel/reset.h"
#include "kernel/trace.h"

#include <sys/stat.h>

#include <winbase.h>

#include <cerrno>
#include <cstring>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

namespace w32::kernel {
namespace {

// An entry as the listing keeps it until it is handed out: the record without the room for a
// long name that most names leave empty, so that a large folder's listing stays small.
struct Entry {
    explicit Entry(const WIN32_FIND_DATAA& data)
        : attributes(data.dwFileAttributes), created(data.ftCreationTime), accessed(data.ftLastAccessTime),
          written(data.ftLastWriteTime), size_high(data.nFileSizeHigh), size_low(data.nFileSizeLow),
          name(data.cFileName) {}
    void copy_to(WIN32_FIND_DATAA& data) const {
        data = WIN32_FIND_DATAA{attributes, created, accessed, written, size_high, size_low};
        std::memcpy(data.cFileName, name.c_str(), name.size() + 1);
        copy_bounded(alternate, data.cAlternateFileName, sizeof data.cAlternateFileName);
    }
    DWORD attributes;
    FILETIME created, accessed, written;
    DWORD size_high, size_low;
    std::string name;
    std::string alternate;
};

struct Search {
    std::vector<Entry> entries;
    size_t next = 0;
};

std::mutex searches_mutex;
std::unordered_map<HANDLE, std::unique_ptr<Search>> searches;

// "C:\A\*.txt" -> "C:\A\" and "*.txt"; "C:*.txt" -> "C:" and "*.txt"; "*.txt" -> "." and "*.txt".
void split_pattern(std::string_view path, std::string& folder, std::string& pattern) {
    size_t cut = std::string_view::npos;
    for (size_t i = 0; i < path.size(); ++i)
        if (is_separator(path[i])) cut = i + 1;
    if (cut == std::string_view::npos && path.size() >= 2 && path[1] == ':') cut = 2;
    if (cut == std::string_view::npos) {
        folder = std::string(1, '.');
        pattern = std::string(path);
    } else {
        folder = std::string(path.substr(0, cut));
        pattern = std::string(path.substr(cut));
    }
}

void add_entry(Search& search, const std::string& host_path, const std::string& name) {
    WIN32_FIND_DATAA data;
    DWORD ignored;
    if (find_data_of(host_path, name, name, data, ignored)) search.entries.emplace_back(data);
}

void add_dot_entries(Search& search, const WindowsPath& folder, const std::string& host_folder,
                     const std::string& pattern) {
    DWORD ignored;
    if (matches_pattern(pattern, ".")) add_entry(search, host_folder, ".");
    WindowsPath parent = folder;
    parent.names.pop_back();
    std::string host_parent;
    if (matches_pattern(pattern, "..") && host_path_of(parent, host_parent, ignored))
        add_entry(search, host_parent, "..");
}

// Windows matches a pattern against both names of an entry: "*.htm" finds "index.html" by its
// alias INDEX~1.HTM, and "PROGRA~1" finds "Program Files".
bool matches_either_name(FilePattern& pattern, const FolderAliases& aliases, size_t index, const std::string& ansi_name) {
    if (pattern.matches(ansi_name)) return true;
    const std::string short_name = aliases.short_name_at(index, ansi_name);
    return !short_name.empty() && pattern.matches(short_name);
}

bool list_folder(const WindowsPath& folder, const std::string& host_folder, const std::string& pattern_text,
                 Search& search, DWORD& error) {
    const HostDir dir = open_host_dir(host_folder);
    if (!dir) {
        error = errno == ENOENT || errno == ENOTDIR ? ERROR_PATH_NOT_FOUND : error_from_errno(errno);
        return false;
    }
    if (!folder.names.empty()) add_dot_entries(search, folder, host_folder, pattern_text);
    const std::vector<std::string> host_names = host_names_in(dir.get());
    const FolderAliases aliases = folder_aliases(host_folder, host_names);
    const FolderExaminer examiner(::dirfd(dir.get()), host_folder);
    FilePattern pattern(pattern_text);
    WIN32_FIND_DATAA data;
    search.entries.reserve(search.entries.size() + host_names.size());
    for (size_t i = 0; i < host_names.size(); ++i) {
        // The ANSI form is what the caller sees and matches; see paths.h for names it cannot hold.
        const std::string ansi_name = ansi_from_utf8(host_names[i]);
        DWORD vanished;
        if (matches_either_name(pattern, aliases, i, ansi_name) &&
            examiner.find_data_of(host_names[i], ansi_name, data, vanished))
            search.entries.emplace_back(data).alternate = aliases.alternate_name_at(i, ansi_name);
    }
    // A search kept open holds no more than its entries.
    search.entries.shrink_to_fit();
    return true;
}

std::unique_ptr<Search> start_search(const char* path, DWORD& error) {
    if (std::string_view(path).size() >= MAX_PATH) {
        error = ERROR_FILENAME_EXCED_RANGE;
        return nullptr;
    }
    std::string folder_text, pattern;
    split_pattern(path, folder_text, pattern);
    // A name without wildcards is a name like any other, whose trailing periods and spaces go.
    if (pattern.find_first_of("*?") == std::string::npos && pattern != "." && pattern != "..")
        pattern = trimmed_name(pattern);
    if (!is_valid_name(pattern, true)) {
        error = ERROR_INVALID_NAME;
        return nullptr;
    }
    WindowsPath folder;
    std::string host_folder;
    if (!resolve_path(folder_text.c_str(), folder, host_folder, error)) return nullptr;
    auto search = std::make_unique<Search>();
    if (!list_folder(folder, host_folder, pattern, *search, error)) return nullptr;
    if (search->entries.empty()) {
        error = ERROR_FILE_NOT_FOUND;
        return nullptr;
    }
    return search;
}

Search* search_of(HANDLE handle) {
    const auto found = searches.find(handle);
    return found == searches.end() ? nullptr : found->second.get();
}

HANDLE find_first_file(LPCSTR lpFileName, LPWIN32_FIND_DATAA lpFindFileData) {
    if (!lpFileName || !lpFindFileData) return fail(ERROR_INVALID_PARAMETER, INVALID_HANDLE_VALUE);
    DWORD error = ERROR_SUCCESS;
    auto search = start_search(lpFileName, error);
    if (!search) return fail(error, INVALID_HANDLE_VALUE);
    search->entries[search->next++].copy_to(*lpFindFileData);
    std::lock_guard lock(searches_mutex);
    HANDLE handle = search.get();
    searches.emplace(handle, std::move(search));
    return handle;
}

}  // namespace

void reset_searches() {
    std::lock_guard lock(searches_mutex);
    searches.clear();
}

}  // namespace w32::kernel

using namespace w32::kernel;

extern "C" {

HANDLE WINAPI FindFirstFileA(LPCSTR lpFileName, LPWIN32_FIND_DATAA lpFindFileData) {
    return w32::trace::call(w32::trace::file, "FindFirstFileA", [&] { return find_first_file(lpFileName, lpFindFileData); },
                            w32::trace::Pattern{lpFileName}, lpFindFileData);
}

BOOL WINAPI FindNextFileA(HANDLE hFindFile, LPWIN32_FIND_DATAA lpFindFileData) {
    std::lock_guard lock(searches_mutex);
    Search* search = search_of(hFindFile);
    if (!search) return fail(ERROR_INVALID_HANDLE, FALSE);
    if (!lpFindFileData) return fail(ERROR_INVALID_PARAMETER, FALSE);
    if (search->next == search->entries.size()) return fail(ERROR_NO_MORE_FILES, FALSE);
    search->entries[search->next++].copy_to(*lpFindFileData);
    return TRUE;
}

BOOL WINAPI FindClose(HANDLE hFindFile) {
    std::lock_guard lock(searches_mutex);
    if (searches.erase(hFindFile) == 0) return fail(ERROR_INVALID_HANDLE, FALSE);
    return TRUE;
}
}
