// The process entry point: opens the prefix, starts the platform on the host the environment
// chooses with the program's embedded resources as its module, and calls the program's WinMain.
#include <windows.h>

#include <csignal>
#include <cstdio>
#include <string>

#include "a11y/bridge.h"
#include "display/host.h"
#include "kernel/prefix.h"
#include "kernel/trace.h"
#include "start/start.h"

// What the program's executable brings: its entry point (WinMain, declared with C linkage by
// windows.h, so that programs written in C or C++ link alike) and its resources, embedded by the
// build's w32_embedded_resources under this name.
extern "C" const unsigned char w32_module_res[];
extern "C" const size_t w32_module_res_size;

namespace {

// The application's name on the accessibility bus: the program's file name.
std::string program_name(const char* argv0) {
    std::string name = argv0 ? argv0 : "";
    size_t slash = name.find_last_of('/');
    return slash == std::string::npos ? name : name.substr(slash + 1);
}

// Before any window: a run without a usable prefix could install nothing.
bool open_prefix() {
    std::string reason;
    if (!w32::kernel::use_default_prefix(&reason)) {
        std::fprintf(stderr, "w32: the prefix cannot be used: %s\n", reason.c_str());
        return false;
    }
    for (const std::string& warning : w32::kernel::prefix().warnings) std::fprintf(stderr, "w32: %s\n", warning.c_str());
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    std::string command_line;
    for (int i = 1; i < argc; ++i) {
        if (i > 1) command_line += ' ';
        command_line += argv[i];
    }
    // A file-size limit is a write error for the program to report, not the end of the process.
    std::signal(SIGXFSZ, SIG_IGN);
    if (!w32::trace::start_from_environment() || !open_prefix()) return 1;
    int width = 0, height = 0;
    std::unique_ptr<w32::display::Host> host = w32::display::make_host_from_environment(width, height);
    if (!host) return 1;
    HINSTANCE instance = w32::start_platform(std::move(host), width, height, {w32_module_res, w32_module_res_size});
    w32::a11y::start_bridge(program_name(argv[0]));
    return WinMain(instance, nullptr, command_line.data(), SW_SHOWDEFAULT);
}
