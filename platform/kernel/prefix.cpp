#include "kernel/prefix.h"

#include "kernel/alias_table.h"
#include "kernel/atomic_file.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <mutex>
#include <optional>

namespace w32::kernel {
namespace {

constexpr const char* drive_map_name = "drives";
constexpr const char* version_name = "version";

constexpr const char* default_drive_map =
    "# The drives of this prefix: a letter and a colon, then the host folder it shows.\n"
    "# A relative folder lies inside the prefix. Add lines such as \"D: /media/cdrom\" for more.\n"
    "C: drive_c\n"
    "Z: /\n";

constexpr const char* default_version =
    "# The Windows version this prefix reports: win95 (Windows 95) or nt4 (Windows NT 4.0).\n"
    "win95\n";

// Windows keeps its text files with CR LF line ends.
constexpr const char* default_win_ini =
    "[windows]\r\n"
    "load=\r\n"
    "run=\r\n"
    "\r\n"
    "[Desktop]\r\n"
    "Wallpaper=(None)\r\n"
    "\r\n"
    "[extensions]\r\n"
    "txt=notepad.exe ^.txt\r\n"
    "wri=write.exe ^.wri\r\n";

constexpr const char* default_folders[] = {
    "drive_c",
    "drive_c/WINDOWS",
    "drive_c/WINDOWS/Start Menu",
    "drive_c/WINDOWS/Start Menu/Programs",
    "drive_c/WINDOWS/Start Menu/Programs/Accessories",
    "drive_c/WINDOWS/Start Menu/Programs/StartUp",
    "drive_c/Program Files",
};

std::mutex prefix_mutex;
std::unique_ptr<Prefix> current;

std::string error_text(const std::string& what) { return what + ": " + std::strerror(errno); }

bool exists(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0;
}

std::string absolute(const std::string& path) {
    if (!path.empty() && path[0] == '/') return path;
    char* cwd = ::getcwd(nullptr, 0);
    std::string result = cwd ? std::string(cwd) + "/" + path : path;
    std::free(cwd);
    return result;
}

bool make_folders(const std::string& path, std::string& reason) {
    for (size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
        const std::string part = path.substr(0, slash);
        if (::mkdir(part.c_str(), 0777) != 0 && errno != EEXIST) {
            reason = error_text("cannot create " + part);
            return false;
        }
        if (slash == std::string::npos) return true;
    }
}

// The file appears whole or not at all, and one that exists (perhaps written by a second process
// meanwhile) is kept.
bool create_file(const std::string& path, const char* text, std::string& reason) {
    if (exists(path)) return true;
    if (const int error = create_file_atomically(path, text)) {
        errno = error;
        reason = error_text("cannot write " + path);
        return false;
    }
    return true;
}

// Probes with a file of its own: permission bits do not tell for root or a read-only mount.
bool can_write_in(const std::string& dir, std::string& reason) {
    std::string probe = dir + "/.probe.XXXXXX";
    const int fd = ::mkstemp(probe.data());
    if (fd < 0) {
        reason = error_text("cannot write in " + dir);
        return false;
    }
    ::close(fd);
    ::unlink(probe.c_str());
    return true;
}

bool usable_folder(const std::string& dir, std::string& reason) {
    if (!make_folders(dir, reason)) return false;
    struct stat st;
    if (::stat(dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
        reason = dir + " is not a folder";
        return false;
    }
    return can_write_in(dir, reason);
}

bool create_missing_parts(const std::string& dir, std::string& reason) {
    for (const char* folder : default_folders)
        if (!make_folders(dir + "/" + folder, reason)) return false;
    return create_file(dir + "/drive_c/WINDOWS/win.ini", default_win_ini, reason) &&
           create_file(dir + "/" + version_name, default_version, reason) &&
           create_file(dir + "/" + alias_table_name, alias_table_heading, reason) &&
           create_file(dir + "/" + drive_map_name, default_drive_map, reason);
}

std::string trimmed(const std::string& text) {
    const size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

// The lines of a settings file without comments and blank lines; nothing when it cannot be read.
std::optional<std::vector<std::string>> setting_lines(const std::string& path) {
    std::ifstream in(path);
    if (!in) return std::nullopt;
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        line = trimmed(line);
        if (!line.empty() && line[0] != '#') lines.push_back(line);
    }
    return lines;
}

std::optional<Drive> parse_drive_line(const std::string& line, const std::string& dir) {
    if (line.size() < 3) return std::nullopt;
    const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(line[0])));
    if (letter < 'A' || letter > 'Z' || line[1] != ':' ||
        (line[2] != ' ' && line[2] != '\t'))
        return std::nullopt;
    const std::string folder = trimmed(line.substr(3));
    if (folder.empty()) return std::nullopt;
    return Drive{letter, folder[0] == '/' ? folder : dir + "/" + folder};
}

bool has_letter(const std::vector<Drive>& drives, char letter) {
    return std::any_of(drives.begin(), drives.end(), [&](const Drive& d) { return d.letter == letter; });
}

// A line that names no drive, or a letter an earlier line took, is left out and named, all of
// them in one warning.
std::vector<Drive> read_drive_map(const std::string& dir, std::vector<std::string>& warnings) {
    const std::string path = dir + "/" + drive_map_name;
    const auto lines = setting_lines(path);
    if (!lines) return {{'C', dir + "/drive_c"}, {'Z', "/"}};
    std::vector<Drive> drives;
    std::string ignored;
    for (const std::string& line : *lines) {
        const auto drive = parse_drive_line(line, dir);
        if (drive && !has_letter(drives, drive->letter)) {
            drives.push_back(*drive);
            continue;
        }
        ignored += (ignored.empty() ? " \"" : ", \"") + line + "\"";
    }
    if (!ignored.empty())
        warnings.push_back(path + ": ignoring" + ignored + ": each line is \"X: folder\", one line a letter");
    std::sort(drives.begin(), drives.end(), [](const Drive& a, const Drive& b) { return a.letter < b.letter; });
    return drives;
}

WindowsVersion read_version(const std::string& dir, std::vector<std::string>& warnings) {
    const std::string path = dir + "/" + version_name;
    const auto lines = setting_lines(path);
    if (!lines || lines->empty()) return WindowsVersion::windows95;
    if (lines->front() == "nt4") return WindowsVersion::nt4;
    if (lines->front() != "win95") warnings.push_back(path + ": unknown version \"" + lines->front() + "\", using win95");
    return WindowsVersion::windows95;
}

std::optional<std::string> home_dir() {
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    if (const passwd* entry = ::getpwuid(::getuid()); entry && entry->pw_dir && *entry->pw_dir) return entry->pw_dir;
    return std::nullopt;
}

// "/" and "/data/" give "/x" and "/data/x", not "//x".
std::string below(std::string base, const std::string& name) {
    while (!base.empty() && base.back() == '/') base.pop_back();
    return base + "/" + name;
}

constexpr const char* data_folder_name = "quenvale-setup/prefix";

bool set_up(const std::string& host_dir, std::string* reason) {
    const std::string dir = absolute(host_dir);
    std::string failure;
    const bool complete = usable_folder(dir, failure) && (exists(dir + "/" + drive_map_name) || create_missing_parts(dir, failure));
    auto loaded = std::make_unique<Prefix>();
    loaded->host_dir = dir;
    loaded->drives = read_drive_map(dir, loaded->warnings);
    loaded->version = read_version(dir, loaded->warnings);
    current = std::move(loaded);
    if (reason) *reason = failure;
    return complete;
}

bool set_up_default(std::string* reason) {
    const auto dir = default_prefix_dir();
    if (dir) return set_up(*dir, reason);
    current = std::make_unique<Prefix>();
    if (reason) *reason = "no home folder: HOME is empty or unset and the user database names none; set W32_PREFIX";
    return false;
}

}  // namespace

std::optional<std::string> default_prefix_dir() {
    if (const char* chosen = std::getenv("W32_PREFIX"); chosen && *chosen) return absolute(chosen);
    // The XDG rules ignore a relative data directory.
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && data[0] == '/') return below(data, data_folder_name);
    const auto home = home_dir();
    if (!home) return std::nullopt;
    return below(below(*home, ".local/share"), data_folder_name);
}

bool use_prefix(const std::string& host_dir, std::string* reason) {
    std::lock_guard lock(prefix_mutex);
    return set_up(host_dir, reason);
}

bool use_default_prefix(std::string* reason) {
    std::lock_guard lock(prefix_mutex);
    return set_up_default(reason);
}

const Prefix& prefix() {
    std::lock_guard lock(prefix_mutex);
    if (!current) {
        std::string reason;
        if (!set_up_default(&reason)) std::fprintf(stderr, "w32: the prefix cannot be used: %s\n", reason.c_str());
        for (const std::string& warning : current->warnings) std::fprintf(stderr, "w32: %s\n", warning.c_str());
    }
    return *current;
}

const Drive* find_drive(char letter) {
    const auto& drives = prefix().drives;
    const auto found = std::find_if(drives.begin(), drives.end(), [&](const Drive& d) { return d.letter == letter; });
    return found == drives.end() ? nullptr : &*found;
}

DWORD version_word(WindowsVersion version) {
    // Windows 95: bit 31 set, major version 4 in the low byte, build 950 in the reserved bits.
    // NT 4.0: bit 31 clear, build 1381 in the high word.
    return version == WindowsVersion::nt4 ? 0x05650004 : 0xC3B60004;
}

}  // namespace w32::kernel
