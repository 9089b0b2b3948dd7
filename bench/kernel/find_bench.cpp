// Listing a folder of 10,000 and one of 100,000 sub-folders through FindFirstFileA and
// FindNextFileA, against the least a host program does for the same facts: readdir and fstatat
// for each entry, keeping each entry's name, kind, size and times for its caller as a listing
// does. Both run here, side by side, on the same folder; the sub-folders' long names carry 8.3
// aliases, which the listing reports.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <winbase.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "kernel/prefix.h"
#include "timing.h"

namespace fs = std::filesystem;

namespace {

constexpr int folder_counts[] = {10000, 100000};
constexpr double target_ratio = 1.3;

// What a host program's listing hands its caller for each entry.
struct HostEntry {
    std::string name;
    bool is_folder;
    off_t size;
    timespec written, accessed, changed;
};

size_t list_with_readdir(const std::string& folder) {
    DIR* dir = ::opendir(folder.c_str());
    std::vector<HostEntry> entries;
    while (const dirent* entry = ::readdir(dir)) {
        struct stat st;
        if (::fstatat(::dirfd(dir), entry->d_name, &st, 0) == 0)
            entries.push_back({entry->d_name, S_ISDIR(st.st_mode), st.st_size, st.st_mtim, st.st_atim, st.st_ctim});
    }
    ::closedir(dir);
    return entries.size();
}

size_t list_with_find(const char* pattern) {
    WIN32_FIND_DATAA data;
    HANDLE search = FindFirstFileA(pattern, &data);
    size_t seen = 0;
    if (search == INVALID_HANDLE_VALUE) return seen;
    do ++seen;
    while (FindNextFileA(search, &data));
    FindClose(search);
    return seen;
}

// One folder's figures; false when the two listings saw different entries.
bool compare_in(const fs::path& work, int folder_count, int rounds) {
    const fs::path folder = work / "prefix/drive_c/Many" / std::to_string(folder_count);
    for (int i = 0; i < folder_count; ++i) fs::create_directories(folder / ("Folder " + std::to_string(i)));
    const std::string pattern = "C:\\Many\\" + std::to_string(folder_count) + "\\*";
    size_t host_seen = 0, find_seen = 0;
    const bench::BestOfBoth best = bench::best_ms_turn_about([&] { host_seen = list_with_readdir(folder.string()); },
                                                             [&] { find_seen = list_with_find(pattern.c_str()); }, rounds);
    const double host_ms = best.first_ms, find_ms = best.second_ms;
    // Both see the sub-folders, "." and "..".
    if (host_seen != size_t(folder_count) + 2 || find_seen != size_t(folder_count) + 2) {
        std::fprintf(stderr, "kernel_find_bench: listed %zu and %zu entries, not %d\n", host_seen, find_seen, folder_count + 2);
        return false;
    }
    const double ratio = find_ms / host_ms;
    std::printf("%d sub-folders, best of %d rounds each, taken turn about\n", folder_count, rounds);
    std::printf("  readdir + fstatat          %8.2f ms\n", host_ms);
    std::printf("  FindFirstFileA/NextFileA   %8.2f ms\n", find_ms);
    std::printf("ratio %.2f (target within %.1fx: %s)\n", ratio, target_ratio, ratio <= target_ratio ? "met" : "NOT met");
    return true;
}

}  // namespace

int main() {
    const fs::path work = fs::temp_directory_path() / ("find-bench-" + std::to_string(::getpid()));
    std::string reason;
    if (!w32::kernel::use_prefix((work / "prefix").string(), &reason)) {
        std::fprintf(stderr, "kernel_find_bench: %s\n", reason.c_str());
        return 1;
    }
    bool same = true;
    for (const int count : folder_counts) same = same && compare_in(work, count, count > 10000 ? 10 : bench::rounds);
    fs::remove_all(work);
    return same ? 0 : 1;
}
