#include "magick.h"

#include <sys/wait.h>
#include <unistd.h>

namespace restest {

std::optional<std::vector<uint8_t>> magick_rgba(const std::string& path) {
    int pipe_ends[2];
    if (pipe(pipe_ends) != 0) return std::nullopt;
    const std::string input = path + "[0]";
    pid_t child = fork();
    if (child == 0) {
        dup2(pipe_ends[1], STDOUT_FILENO);
        close(pipe_ends[0]);
        close(pipe_ends[1]);
        execlp("convert", "convert", input.c_str(), "-depth", "8", "rgba:-", static_cast<char*>(nullptr));
        _exit(127);
    }
    close(pipe_ends[1]);
    std::vector<uint8_t> output;
    uint8_t buffer[4096];
    for (ssize_t got; (got = read(pipe_ends[0], buffer, sizeof buffer)) > 0;)
        output.insert(output.end(), buffer, buffer + got);
    close(pipe_ends[0]);
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return std::nullopt;
    return output;
}

}  // namespace restest
