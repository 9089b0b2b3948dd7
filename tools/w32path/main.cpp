// w32path 'C:\SETUP': prints the host path that a Windows path names in the prefix in use
// ($W32_PREFIX, else the default one), creating the prefix when it is missing. The last
// component need not exist, so the path of a folder still to be made can be asked for.
#include "kernel/codepage.h"
#include "kernel/paths.h"
#include "kernel/prefix.h"

#include <winerror.h>

#include <cstdio>
#include <string>

namespace {

const char* describe(DWORD error) {
    switch (error) {
        case ERROR_PATH_NOT_FOUND: return "no such drive or folder";
        case ERROR_INVALID_NAME: return "not a valid Windows name";
        case ERROR_FILENAME_EXCED_RANGE: return "the path is too long";
        case ERROR_ACCESS_DENIED: return "access denied";
        default: return "cannot be mapped";
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: w32path 'C:\\FOLDER\\NAME'\n");
        return 2;
    }
    std::string reason;
    if (!w32::kernel::use_default_prefix(&reason)) {
        std::fprintf(stderr, "w32path: %s\n", reason.c_str());
        return 1;
    }
    // The shell hands over UTF-8; Windows paths are ANSI.
    const std::string windows_path = w32::kernel::ansi_from_utf8(argv[1]);
    std::string host_path;
    DWORD error = ERROR_SUCCESS;
    if (!w32::kernel::to_host_path(windows_path.c_str(), host_path, error)) {
        std::fprintf(stderr, "w32path: %s: %s (error %u)\n", argv[1], describe(error), static_cast<unsigned>(error));
        return 1;
    }
    std::printf("%s\n", host_path.c_str());
    return 0;
}
