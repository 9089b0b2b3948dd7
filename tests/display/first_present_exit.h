// Opens the host the environment asks for in a child process and presents one frame: the
// child's exit code, or -1 when it did not exit. A child that gets past the present exits with 3,
// one that cannot open the host with 2.
#pragma once
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <vector>

#include "display/host.h"

namespace display_test {

inline int exit_code_after_one_present() {
    const pid_t child = fork();
    if (child < 0) return -1;
    if (child == 0) {
        int width = 0, height = 0;
        auto opened = w32::display::make_host_from_environment(width, height);
        if (!opened) _exit(2);
        std::vector<uint32_t> pixels(static_cast<size_t>(width) * height, 0x123456);
        opened->present(pixels.data(), width, height, RECT{0, 0, width, height});
        _exit(3);
    }
    int status = 0;
    if (waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

}  // namespace display_test
