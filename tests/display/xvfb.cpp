/*
 * Starts child programs, waits for them and passes back their exit code, their output or, for an X
 * server, its display number. Launches go through spawn_quiet, and data returns through a
 * close-on-exec pipe whose write end the parent closes right after spawning, so that the child's
 * exit shows up as end of file. Xvfb::start returns an object only once the display number has
 * arrived, and that object then owns the process until its destructor stops it. Each successfully
 * started child is waited for once, which keeps zombies from piling up.
 */
#include "xvfb.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>
#include <sstream>

extern char** environ;

namespace display_test {
namespace {

// Limits each poll rather than the whole start: bytes that arrive without a newline begin a new
// wait.
constexpr int startup_limit_ms = 20000;  // Xvfb needs well under a second; this only stops a hang

// The pointers borrow the strings' storage, so `argv` must outlive the result. The closing null
// marks the end of the list for posix_spawnp.
std::vector<char*> c_argv(const std::vector<std::string>& argv) {
    std::vector<char*> pointers;
    for (const std::string& arg : argv) pointers.push_back(const_cast<char*>(arg.c_str()));
    pointers.push_back(nullptr);
    return pointers;
}

// Spawns with stderr on /dev/null and stdout there too unless `stdout_fd` is given;
// `keep_fd` is handed over as `child_fd`.
pid_t spawn_quiet(const std::vector<std::string>& argv, int keep_fd = -1, int child_fd = -1,
                  int stdout_fd = -1) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (stdout_fd >= 0)
        posix_spawn_file_actions_adddup2(&actions, stdout_fd, STDOUT_FILENO);
    else
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    // The pipe's own descriptors close at exec; the copy made by dup2 does not, so this is the one
    // the child can write to.
    if (keep_fd >= 0) posix_spawn_file_actions_adddup2(&actions, keep_fd, child_fd);
    auto args = c_argv(argv);
    pid_t pid = -1;
    if (posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

// Xvfb writes its display number to -displayfd once it accepts clients.
std::optional<int> read_display_number(int fd) {
    std::string text;
    pollfd ready{fd, POLLIN, 0};
    while (text.find('\n') == std::string::npos) {
        // Zero is a timeout and a negative value an error; both count as a failed start.
        if (poll(&ready, 1, startup_limit_ms) <= 0) return std::nullopt;
        char buffer[32];
        ssize_t n = read(fd, buffer, sizeof buffer);
        if (n <= 0) return std::nullopt;
        text.append(buffer, static_cast<size_t>(n));
    }
    int number = -1;
    std::istringstream(text) >> number;
    if (number < 0) return std::nullopt;
    return number;
}

bool exited_cleanly(pid_t pid) {
    int status = 0;
    return waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Needs a positive pid, because kill treats zero and negative values as process groups. Blocks
// until the child has gone.
void stop(pid_t pid) {
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
}

}  // namespace

std::unique_ptr<Xvfb> Xvfb::start(int width, int height, std::string& why_not, int depth) {
    if (!program_installed("Xvfb")) {
        why_not = "Xvfb is not installed";
        return nullptr;
    }
    int pipe_fds[2];
    if (pipe2(pipe_fds, O_CLOEXEC) != 0) {
        why_not = "no pipe for Xvfb";
        return nullptr;
    }
    // dup2 onto the same number would keep close-on-exec, so the child's copy gets its own.
    int child_fd = pipe_fds[1] == 3 ? 4 : 3;
    std::string geometry = std::to_string(width) + "x" + std::to_string(height) + "x" + std::to_string(depth);
    pid_t pid = spawn_quiet({"Xvfb", "-displayfd", std::to_string(child_fd), "-nolisten", "tcp",
                             "-noreset", "-screen", "0", geometry},
                            pipe_fds[1], child_fd);
    close(pipe_fds[1]);
    std::optional<int> number = pid > 0 ? read_display_number(pipe_fds[0]) : std::nullopt;
    close(pipe_fds[0]);
    if (!number) {
        // After a timeout the server may still be running; if it has already exited, this still
        // reaps it.
        if (pid > 0) stop(pid);
        why_not = "Xvfb did not come up";
        return nullptr;
    }
    return std::unique_ptr<Xvfb>(new Xvfb(pid, ":" + std::to_string(*number)));
}

Xvfb::~Xvfb() {
    if (pid_ > 0) stop(pid_);
}

bool program_installed(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::istringstream folders(path ? path : "");
    for (std::string folder; std::getline(folders, folder, ':');)
        if (!folder.empty() && access((folder + "/" + name).c_str(), X_OK) == 0) return true;
    return false;
}

int run_program(const std::vector<std::string>& argv) {
    pid_t pid = spawn_quiet(argv);
    if (pid <= 0) return -1;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

}  // namespace display_test

namespace display_test {

std::optional<std::string> program_output(const std::vector<std::string>& argv) {
    int pipe_fds[2];
    if (pipe2(pipe_fds, O_CLOEXEC) != 0) return std::nullopt;
    pid_t pid = spawn_quiet(argv, -1, -1, pipe_fds[1]);
    close(pipe_fds[1]);
    std::string output;
    char buffer[4096];
    // Drains the pipe before waiting: a child with more output than the pipe holds would block on
    // its write and never exit.
    for (ssize_t n; (n = read(pipe_fds[0], buffer, sizeof buffer)) > 0;) output.append(buffer, static_cast<size_t>(n));
    close(pipe_fds[0]);
    if (pid <= 0 || !exited_cleanly(pid)) return std::nullopt;
    return output;
}

}  // namespace display_test
