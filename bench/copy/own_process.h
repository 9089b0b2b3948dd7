// A round of a benchmark in a process of its own: the benchmark starts itself with one argument
// that names the round, and the round prints its figure on its standard output.
#pragma once
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

extern char** environ;

namespace bench {

// The figure the round printed, or -1 when it failed.
inline double figure_of_own_process(const char* self, const char* round) {
    int out[2];
    if (pipe(out) != 0) return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    char* argv[] = {const_cast<char*>(self), const_cast<char*>(round), nullptr};
    pid_t pid;
    int spawned = posix_spawn(&pid, self, &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    if (spawned != 0) return -1;
    char text[64] = {0};
    ssize_t got = read(out[0], text, sizeof text - 1);
    close(out[0]);
    int status;
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0 || got <= 0) return -1;
    return std::atof(text);
}

}  // namespace bench
