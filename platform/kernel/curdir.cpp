// GetCurrentDirectoryA, SetCurrentDirectoryA and GetWindowsDirectoryA.
#include "kernel/curdir.h"

#include "kernel/errors.h"
#include "kernel/paths.h"

#include <sys/stat.h>
#include <unistd.h>

#include <winbase.h>

#include <cerrno>
#include <cstring>

namespace w32::kernel {
namespace {

constexpr const char* windows_directory = "C:\\WINDOWS";

}  // namespace

bool use_current_directory(const std::string& host_dir, std::string* reason) {
    if (::chdir(host_dir.c_str()) == 0) return true;
    if (reason) *reason = host_dir + ": " + std::strerror(errno);
    return false;
}

}  // namespace w32::kernel

using namespace w32::kernel;

extern "C" {

DWORD WINAPI GetCurrentDirectoryA(DWORD nBufferLength, LPSTR lpBuffer) {
    const auto cwd = current_windows_directory();
    if (!cwd) return fail(ERROR_PATH_NOT_FOUND, DWORD{0});
    return copy_text_out(cwd->text(), lpBuffer, nBufferLength);
}

BOOL WINAPI SetCurrentDirectoryA(LPCSTR lpPathName) {
    WindowsPath resolved;
    std::string host;
    DWORD error = ERROR_SUCCESS;
    if (!resolve_path(lpPathName, resolved, host, error)) return fail(error, FALSE);
    struct stat st;
    if (::stat(host.c_str(), &st) != 0) return fail(error_from_errno(errno), FALSE);
    if (!S_ISDIR(st.st_mode)) return fail(ERROR_DIRECTORY, FALSE);
    if (::chdir(host.c_str()) != 0) return fail(error_from_errno(errno), FALSE);
    return TRUE;
}

UINT WINAPI GetWindowsDirectoryA(LPSTR lpBuffer, UINT uSize) {
    return copy_text_out(windows_directory, lpBuffer, uSize);
}
}
