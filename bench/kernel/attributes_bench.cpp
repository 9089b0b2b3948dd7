// GetFileAttributesA on a file three folders down, against the least a host program does for
// the same answer: one stat of the host path. Both run here, side by side, on the same file.
#include <sys/stat.h>
#include <unistd.h>

#include <winbase.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "kernel/prefix.h"
#include "timing.h"

namespace fs = std::filesystem;

namespace {

constexpr int calls = 20000;
constexpr double target_ratio = 2.0;

}  // namespace

int main() {
    const fs::path work = fs::temp_directory_path() / ("attributes-bench-" + std::to_string(::getpid()));
    std::string reason;
    if (!w32::kernel::use_prefix((work / "prefix").string(), &reason)) {
        std::fprintf(stderr, "kernel_attributes_bench: %s\n", reason.c_str());
        return 1;
    }
    const fs::path folder = work / "prefix/drive_c/Program Files/Quenvale/Data";
    fs::create_directories(folder);
    std::ofstream(folder / "tarvin.vdt") << "data";
    const std::string host = (folder / "tarvin.vdt").string();
    const char* windows = "C:\\Program Files\\Quenvale\\Data\\tarvin.vdt";

    size_t host_seen = 0, call_seen = 0;
    const double host_ms = bench::best_ms([&] {
        for (int i = 0; i < calls; ++i) {
            struct stat st;
            host_seen += ::stat(host.c_str(), &st) == 0;
        }
    });
    const double call_ms = bench::best_ms([&] {
        for (int i = 0; i < calls; ++i) call_seen += GetFileAttributesA(windows) == FILE_ATTRIBUTE_ARCHIVE;
    });
    fs::remove_all(work);
    if (host_seen != call_seen) {
        std::fprintf(stderr, "kernel_attributes_bench: stat saw %zu, GetFileAttributesA %zu\n", host_seen, call_seen);
        return 1;
    }
    const double ratio = call_ms / host_ms;
    std::printf("%d calls on one file, best of %d rounds each\n", calls, bench::rounds);
    std::printf("  stat                %8.3f us a call\n", 1000 * host_ms / calls);
    std::printf("  GetFileAttributesA  %8.3f us a call\n", 1000 * call_ms / calls);
    std::printf("ratio %.2f (target within %.1fx: %s)\n", ratio, target_ratio, ratio <= target_ratio ? "met" : "NOT met");
    return 0;
}
