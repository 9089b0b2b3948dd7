// The process entry point: starts the platform, registers the program's embedded resources as
// its module and calls the program's WinMain.
#include <windows.h>

#include <csignal>
#include <string>

#include "controls/controls.h"
#include "resource/resources.h"
#include "user/platform.h"

extern "C" const unsigned char w32_module_res[];
extern "C" const size_t w32_module_res_size;

int WINAPI WinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPSTR lpCmdLine, int nCmdShow);

int main(int argc, char** argv) {
    std::string command_line;
    for (int i = 1; i < argc; ++i) {
        if (i > 1) command_line += ' ';
        command_line += argv[i];
    }
    // A file-size limit is a write error for the program to report, not the end of the process.
    std::signal(SIGXFSZ, SIG_IGN);
    if (!w32::start_platform()) return 1;
    w32::controls::register_control_classes();
    HINSTANCE instance = w32::res::register_module(w32_module_res, w32_module_res_size);
    return WinMain(instance, nullptr, command_line.data(), SW_SHOWDEFAULT);
}
