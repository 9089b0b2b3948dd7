// ShellExecuteA: a file or folder opens in the host's own opener, the program that W32_OPENER
// names (by default xdg-open, and none on a screen nobody sees), started by argument vector, in
// a session of its own, and never waited for.
#include "display/host.h"
#include "kernel/errors.h"
#include "kernel/paths.h"
#include "kernel/trace.h"

#include <shellapi.h>
#include <winbase.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>

extern char** environ;

namespace w32::shell {
namespace {

constexpr INT_PTR started = 33;  // any result above 32 means success

HINSTANCE result(INT_PTR value) { return reinterpret_cast<HINSTANCE>(value); }

// The opener to start, or nothing when none is wanted.
std::optional<std::string> opener() {
    const char* chosen = std::getenv("W32_OPENER");
    if (chosen && *chosen) {
        if (std::string_view(chosen) == "none") return std::nullopt;
        return chosen;
    }
    if (!display::host().seen()) return std::nullopt;
    return "xdg-open";
}

bool is_open_verb(LPCSTR verb) { return !verb || !*verb || lstrcmpiA(verb, "open") == 0; }

// A name that cannot be resolved for any other reason counts as not found.
INT_PTR error_result(DWORD error) {
    switch (error) {
        case ERROR_PATH_NOT_FOUND: return SE_ERR_PNF;
        case ERROR_ACCESS_DENIED: return SE_ERR_ACCESSDENIED;
        default: return SE_ERR_FNF;
    }
}

// Starts `program` on `host_path`, detached: its own session, input from /dev/null, and a
// thread that reaps it whenever it ends.
int spawn_opener(const std::string& program, const std::string& host_path) {
    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attributes;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawnattr_init(&attributes);
    sigset_t none;
    sigemptyset(&none);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGMASK);
    char* argv[] = {const_cast<char*>(program.c_str()), const_cast<char*>(host_path.c_str()), nullptr};
    pid_t pid = 0;
    const int error = trace::call(
        trace::shell, "posix_spawnp",
        [&] { return posix_spawnp(&pid, program.c_str(), &actions, &attributes, argv, environ); }, program.c_str(),
        host_path.c_str());
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    if (error == 0) std::thread([pid] { ::waitpid(pid, nullptr, 0); }).detach();
    return error;
}

// Parameters and directory serve programs that ShellExecute starts; an opener takes neither.
HINSTANCE execute(LPCSTR lpOperation, LPCSTR lpFile) {
    if (!is_open_verb(lpOperation)) return result(w32::kernel::fail(ERROR_NO_ASSOCIATION, SE_ERR_NOASSOC));
    std::string host;
    DWORD error = ERROR_FILE_NOT_FOUND;
    struct stat st;
    if (!lpFile || !w32::kernel::to_host_path(lpFile, host, error) || ::stat(host.c_str(), &st) != 0)
        return result(w32::kernel::fail(error, error_result(error)));
    const auto program = opener();
    if (!program) return result(started);
    const int spawn_error = spawn_opener(*program, host);
    if (spawn_error == 0) return result(started);
    if (spawn_error == ENOMEM || spawn_error == EAGAIN) return result(w32::kernel::fail(ERROR_NOT_ENOUGH_MEMORY, SE_ERR_OOM));
    return result(w32::kernel::fail(ERROR_NO_ASSOCIATION, SE_ERR_NOASSOC));
}

}  // namespace
}  // namespace w32::shell

using namespace w32::shell;

extern "C" {

// The opener started shows as a line of its own, before this call's.
HINSTANCE WINAPI ShellExecuteA(HWND hwnd, LPCSTR lpOperation, LPCSTR lpFile, LPCSTR lpParameters,
                               LPCSTR lpDirectory, INT nShowCmd) {
    return w32::trace::call(w32::trace::shell, "ShellExecuteA", [&] { return execute(lpOperation, lpFile); }, hwnd,
                            lpOperation, w32::trace::Path{lpFile}, lpParameters, lpDirectory, nShowCmd);
}
}
