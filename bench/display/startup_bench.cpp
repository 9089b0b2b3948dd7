// Start-up and memory of the setup on a private X server, side by side with the smallest SDL2
// program that shows one frame: the time from process start to the first presented frame (both
// programs exit right after it; ours through W32_EXIT_AFTER_FIRST_PRESENT=1) and the peak
// resident memory, at 1024x768. In the same rounds the setup starts at W32_SCALE=2 on a server of
// twice the size, the same 1024x768 screen shown in 2x2 blocks, against itself at scale 1 on
// either server: with the same screen, and with the same display (a 2048x1536 screen); the
// minimal program on both servers tells what the larger display costs by itself.
//
//   display_startup_bench [RUNS] [PATH-TO-SETUP]    (defaults: 15 runs, setup beside this program)
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "xvfb.h"

namespace fs = std::filesystem;

namespace {

constexpr int screen_width = 1024;
constexpr int screen_height = 768;
constexpr double time_ratio_target = 1.5;
constexpr double scaled_ratio_target = 1.1;
constexpr double peak_mb_target = 40.0;
constexpr double first_frame_limit_s = 30.0;  // a program that never presents is stopped here

struct Run {
    double milliseconds = 0;
    double peak_mb = 0;
};

double now_ms() {
    timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

// The environment of one run: the private display, and a home of its own so that the setup's
// default prefix lands in a throwaway folder.
std::vector<std::string> run_environment(const std::string& display, const fs::path& home, int scale) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        std::string entry = *e;
        std::string name = entry.substr(0, entry.find('='));
        if (name == "DISPLAY" || name == "WAYLAND_DISPLAY" || name == "HOME" || name.rfind("XDG_", 0) == 0 ||
            name.rfind("W32_", 0) == 0)
            continue;
        env.push_back(entry);
    }
    env.push_back("DISPLAY=" + display);
    env.push_back("HOME=" + home.string());
    env.push_back("XDG_DATA_HOME=" + (home / "data").string());
    env.push_back("XDG_CONFIG_HOME=" + (home / "config").string());
    env.push_back("W32_DISPLAY=sdl");
    env.push_back("W32_EXIT_AFTER_FIRST_PRESENT=1");
    env.push_back("W32_SCALE=" + std::to_string(scale));
    return env;
}

// One run to its first frame, or the reason it did not get there.
std::optional<Run> run_once(const std::string& program, const std::vector<std::string>& env,
                            const fs::path& cwd, std::string& failure) {
    std::vector<char*> argv{const_cast<char*>(program.c_str()), nullptr};
    std::vector<char*> envp;
    for (const std::string& e : env) envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addchdir_np(&actions, cwd.c_str());

    double start = now_ms();
    pid_t pid = -1;
    int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        failure = "cannot start " + program;
        return std::nullopt;
    }
    int status = 0;
    rusage usage{};
    while (wait4(pid, &status, WNOHANG, &usage) == 0) {
        if (now_ms() - start > first_frame_limit_s * 1e3) {
            kill(pid, SIGKILL);
            wait4(pid, &status, 0, &usage);
            failure = program + " showed no frame within " + std::to_string(int(first_frame_limit_s)) + " s";
            return std::nullopt;
        }
        timespec pause{0, 200000};
        nanosleep(&pause, nullptr);
    }
    double elapsed = now_ms() - start;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        failure = program + (WIFEXITED(status) ? " exited with " + std::to_string(WEXITSTATUS(status))
                                               : " was killed by signal " + std::to_string(WTERMSIG(status)));
        return std::nullopt;
    }
    return Run{elapsed, usage.ru_maxrss / 1024.0};
}

struct Summary {
    double median_ms = 0;
    double fastest_ms = 0;
    double peak_mb = 0;
};

Summary summarize(std::vector<Run> runs) {
    std::sort(runs.begin(), runs.end(), [](const Run& a, const Run& b) { return a.milliseconds < b.milliseconds; });
    Summary s;
    size_t n = runs.size();
    s.median_ms = n % 2 ? runs[n / 2].milliseconds : (runs[n / 2 - 1].milliseconds + runs[n / 2].milliseconds) / 2;
    s.fastest_ms = runs.front().milliseconds;
    for (const Run& r : runs) s.peak_mb = std::max(s.peak_mb, r.peak_mb);
    return s;
}

// One program measured, on its server.
struct Contender {
    const char* name;
    std::string program;
    std::vector<std::string> env;
    std::vector<Run> runs;
};

void print_row(const char* name, const Summary& s) {
    std::printf("  %-22s %10.1f %10.1f %12.1f\n", name, s.median_ms, s.fastest_ms, s.peak_mb);
}

const char* verdict(bool met) { return met ? "met" : "MISSED"; }

}  // namespace

int main(int argc, char** argv) {
    int runs = argc > 1 ? std::atoi(argv[1]) : 15;
    fs::path here = fs::canonical("/proc/self/exe").parent_path();
    // Runs start in a folder of their own: a relative path is the caller's.
    std::string setup = argc > 2 ? fs::absolute(argv[2]).string() : (here / "setup").string();
    std::string minimal = (here / "display_minimal_sdl").string();
    if (runs < 1) {
        std::fprintf(stderr, "usage: %s [RUNS] [PATH-TO-SETUP]\n", argv[0]);
        return 1;
    }
    std::string why_not;
    auto server = display_test::Xvfb::start(screen_width, screen_height, why_not);
    auto double_server = server ? display_test::Xvfb::start(2 * screen_width, 2 * screen_height, why_not) : nullptr;
    if (!server || !double_server) {
        std::fprintf(stderr, "no private X server: %s\n", why_not.c_str());
        return 1;
    }
    fs::path home = fs::temp_directory_path() / ("display-bench-" + std::to_string(getpid()));
    fs::create_directories(home);
    bool have_setup = access(setup.c_str(), X_OK) == 0;

    // One run of each first, unmeasured, so that all start from a warm file cache.
    std::vector<Contender> contenders{
        {"minimal SDL2 program", minimal, run_environment(server->display(), home, 1), {}},
        {"minimal on 2048x1536", minimal, run_environment(double_server->display(), home, 1), {}}};
    if (have_setup) {
        contenders.push_back({"setup", setup, run_environment(server->display(), home, 1), {}});
        contenders.push_back({"setup at scale 2", setup, run_environment(double_server->display(), home, 2), {}});
        contenders.push_back({"setup on 2048x1536", setup, run_environment(double_server->display(), home, 1), {}});
    }
    std::string failure;
    for (int round = 0; round <= runs && failure.empty(); ++round)
        for (Contender& c : contenders) {
            auto run = run_once(c.program, c.env, home, failure);
            if (!failure.empty()) break;
            if (run && round > 0) c.runs.push_back(*run);
        }
    fs::remove_all(home);
    if (!failure.empty()) {
        std::fprintf(stderr, "benchmark stopped: %s\n", failure.c_str());
        return 1;
    }

    std::printf("Start to first presented frame on Xvfb %dx%d (at scale 2 on %dx%d), %d runs each\n", screen_width,
                screen_height, 2 * screen_width, 2 * screen_height, runs);
    std::printf("  %-22s %10s %10s %12s\n", "program", "median ms", "fastest ms", "peak RSS MB");
    Summary baseline = summarize(contenders[0].runs);
    Summary large_baseline = summarize(contenders[1].runs);
    print_row(contenders[0].name, baseline);
    print_row(contenders[1].name, large_baseline);
    if (!have_setup) {
        std::printf("setup: %s is not built (build the setup target, or give its path); only the minimal program was measured\n",
                    setup.c_str());
        return 2;
    }
    Summary ours = summarize(contenders[2].runs);
    Summary scaled = summarize(contenders[3].runs);
    Summary large = summarize(contenders[4].runs);
    print_row(contenders[2].name, ours);
    print_row(contenders[3].name, scaled);
    print_row(contenders[4].name, large);
    double ratio = ours.median_ms / baseline.median_ms;
    std::printf("time ratio setup / minimal: %.2f (target within %.1fx: %s)\n", ratio, time_ratio_target,
                verdict(ratio <= time_ratio_target));
    std::printf("time ratio minimal on 2048x1536 / on 1024x768: %.2f (what the larger display costs by itself)\n",
                large_baseline.median_ms / baseline.median_ms);
    for (const auto& [name, scale_1] : {std::pair{"same screen", ours}, std::pair{"same display", large}}) {
        double scaled_ratio = scaled.median_ms / scale_1.median_ms;
        std::printf("time ratio setup at scale 2 / at scale 1, %s: %.2f (target within %.1fx: %s)\n", name,
                    scaled_ratio, scaled_ratio_target, verdict(scaled_ratio <= scaled_ratio_target));
    }
    std::printf("setup peak RSS: %.1f MB (target under %.0f MB: %s)\n", ours.peak_mb, peak_mb_target,
                verdict(ours.peak_mb < peak_mb_target));
    return 0;
}
