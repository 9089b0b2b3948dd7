// CPU time of the copy step: the fourteen files of the medium expanded by the real program,
// tick by tick on the virtual clock (status line, bar and all), against libmspack expanding the
// same files one after the other in one process. Each round of the program is a process of its
// own, since a program runs once per process; the best round of each side counts.
//
//   copy_bench [--rounds N]
#include <mspack.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "own_process.h"
#include "setup.h"
#include "setup_resources.h"
#include "testing/harness.h"

namespace fs = std::filesystem;

namespace {

constexpr int kRows = 14;
constexpr int kTicks = kRows + 1;  // the last one ends the dialog

double cpu_ms() {
    timespec t;
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

std::vector<fs::path> medium_files() {
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(MEDIUM_DIR)) files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

// One run of the setup up to its copy dialog, then its ticks, timed. Prints the milliseconds.
int program_round() {
    w32::testing::Harness harness;
    for (const fs::path& file : medium_files()) fs::copy_file(file, harness.drive_c() + "/SETUP/" + file.filename().string());
    harness.start_winmain(WinMain, setup_resources());
    harness.advance(100);
    harness.press(VK_RETURN);  // I Agree
    harness.advance(100);
    harness.press(VK_RETURN);  // Next
    harness.advance(100);
    if (!harness.window("Quenvale - Decompressing status")) return 1;
    double start = cpu_ms();
    for (int i = 0; i < kTicks; ++i) harness.advance(50);
    double took = cpu_ms() - start;
    int installed = 0;
    for (const auto& entry : fs::directory_iterator(harness.drive_c() + "/Quenvale")) installed += entry.is_regular_file();
    if (installed != kRows || harness.window("Quenvale - Decompressing status")) return 1;
    std::printf("%f\n", took);
    return 0;
}

double libmspack_round(const fs::path& work) {
    std::vector<fs::path> files = medium_files();
    double start = cpu_ms();
    msszdd_decompressor* szdd = mspack_create_szdd_decompressor(nullptr);
    for (const fs::path& file : files) {
        fs::path out = work / file.filename();
        if (szdd->decompress(szdd, file.c_str(), out.c_str()) != MSPACK_ERR_OK) return -1;
    }
    mspack_destroy_szdd_decompressor(szdd);
    return cpu_ms() - start;
}

}  // namespace

int main(int argc, char** argv) {
    int rounds = 20;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--once") return program_round();
        if (arg == "--rounds" && i + 1 < argc) rounds = std::max(1, std::atoi(argv[++i]));
    }
    fs::path work = fs::temp_directory_path() / ("copy-bench-" + std::to_string(getpid()));
    fs::create_directories(work);
    double program = 1e30, mspack = 1e30;
    for (int i = 0; i < rounds; ++i) {
        double ours = bench::figure_of_own_process("/proc/self/exe", "--once");
        double theirs = libmspack_round(work);
        if (ours < 0 || theirs < 0) {
            std::fprintf(stderr, "copy_bench: a round failed\n");
            fs::remove_all(work);
            return 1;
        }
        program = std::min(program, ours);
        mspack = std::min(mspack, theirs);
    }
    fs::remove_all(work);
    std::printf("copy step %.2f ms CPU (%d ticks) | libmspack %.2f ms CPU | ratio %.2f (goal at most 1.2), best of %d\n",
                program, kTicks, mspack, program / mspack, rounds);
    return 0;
}
