// A private X server for the display tests and the start-up benchmark, and the external X tools
// they drive, started by argument vector.
#pragma once
#include <sys/types.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace display_test {

// Xvfb on a display number it picks itself, local sockets only. Stopped when destroyed.
class Xvfb {
public:
    // Null when Xvfb is not installed or does not come up; the reason is in `why_not`.
    static std::unique_ptr<Xvfb> start(int width, int height, std::string& why_not, int depth = 24);
    Xvfb(const Xvfb&) = delete;
    Xvfb& operator=(const Xvfb&) = delete;
    ~Xvfb();
    const std::string& display() const { return display_; }  // ":N"

private:
    Xvfb(pid_t pid, std::string display) : pid_(pid), display_(std::move(display)) {}
    pid_t pid_ = -1;
    std::string display_;
};

bool program_installed(const std::string& name);
// Runs a program to its end with the caller's environment; its exit code, or -1 when it could
// not be started or was killed.
int run_program(const std::vector<std::string>& argv);
// Runs a program to its end and gives what it wrote to stdout; empty when it failed.
std::optional<std::string> program_output(const std::vector<std::string>& argv);

}  // namespace display_test
