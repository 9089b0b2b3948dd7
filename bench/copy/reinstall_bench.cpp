// CPU time (the process's own and the system's on its behalf) of the copy step over an existing
// installation (every destination kept aside, the kept files deleted at the end) against the same
// step into an empty folder, rounds of the two interleaved in one run. The waits for the disk, the
// same on both sides and the part a busy machine spreads most, are left out. Each round is a
// process of its own, since a program runs once per process; the best round of each side counts.
//
//   reinstall_bench [--rounds N]
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "own_process.h"
#include "setup.h"
#include "setup_resources.h"
#include "testing/harness.h"

namespace fs = std::filesystem;

namespace {

constexpr int kRows = 14;
constexpr int kTicks = kRows + 1;  // the last one ends the dialog
const char* const kCopyDialog = "Quenvale - Decompressing status";

double cpu_ms() {
    timespec t;
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

// The files of the medium on drive C:, and for a reinstall an installation of the same names.
void prepare(w32::testing::Harness& harness, bool over) {
    for (const auto& entry : fs::directory_iterator(MEDIUM_DIR))
        fs::copy_file(entry.path(), harness.drive_c() + "/SETUP/" + entry.path().filename().string());
    if (!over) return;
    const char* installed[kRows] = {"tarvin.vdt",   "moslen.vdt",   "quenvale.cfg", "murvex.dll",    "tolvin.dll",
                                    "pendro.dll",   "skarnel.dll",  "vetrusk1.dll", "quenvale.exe",  "quenhelp.hlp",
                                    "notes.wri",    "sample.bmp",   "sample.gif",   "removeapp.exe"};
    fs::create_directories(harness.drive_c() + "/Quenvale");
    for (const char* name : installed)
        fs::copy_file(fs::path(MEDIUM_DIR) / "quenvale.ex_", harness.drive_c() + "/Quenvale/" + name);
}

// One run of the setup up to its copy dialog, then its ticks, timed. Prints the milliseconds.
int program_round(bool over) {
    w32::testing::Harness harness;
    prepare(harness, over);
    harness.start_winmain(WinMain, setup_resources());
    harness.advance(100);
    harness.press(VK_RETURN);  // I Agree
    harness.advance(100);
    harness.press(VK_RETURN);  // Next
    if (over) harness.press(VK_RETURN);  // Yes, into the folder that exists
    harness.advance(100);
    if (!harness.window(kCopyDialog)) return 1;
    const double start = cpu_ms();
    for (int i = 0; i < kTicks; ++i) harness.advance(50);
    const double took = cpu_ms() - start;
    int files = 0;
    for (const auto& entry : fs::directory_iterator(harness.drive_c() + "/Quenvale")) files += entry.is_regular_file();
    if (files != kRows || harness.window(kCopyDialog)) return 1;
    std::printf("%f\n", took);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    int rounds = 20;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--empty" || arg == "--over") return program_round(arg == "--over");
        if (arg == "--rounds" && i + 1 < argc) rounds = std::max(1, std::atoi(argv[++i]));
    }
    double over = 1e30, empty = 1e30;
    for (int i = 0; i < rounds; ++i) {
        const double reinstall = bench::figure_of_own_process("/proc/self/exe", "--over");
        const double fresh = bench::figure_of_own_process("/proc/self/exe", "--empty");
        if (reinstall < 0 || fresh < 0) {
            std::fprintf(stderr, "reinstall_bench: a round failed\n");
            return 1;
        }
        over = std::min(over, reinstall);
        empty = std::min(empty, fresh);
    }
    std::printf("copy step over an installation %.2f ms CPU | into an empty folder %.2f ms CPU | ratio %.2f (goal at most 1.2), "
                "best of %d\n",
                over, empty, over / empty, rounds);
    return 0;
}
