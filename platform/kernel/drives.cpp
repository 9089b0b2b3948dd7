// The drive services: GetLogicalDriveStringsA, GetLogicalDrives and GetDriveTypeA.
#include "kernel/ansichar.h"
#include "kernel/paths.h"
#include "kernel/prefix.h"

#include <sys/stat.h>

#include <winbase.h>

#include <cstring>

namespace w32::kernel {
namespace {

// "C:\", "C:" or "C:/"; nothing else names a drive's root.
bool root_letter(std::string_view root, char& letter) {
    if (root.size() < 2 || root.size() > 3 || root[1] != ':') return false;
    if (root.size() == 3 && !is_separator(root[2])) return false;
    letter = static_cast<char>(upper_ansi(static_cast<unsigned char>(root[0])));
    return letter >= 'A' && letter <= 'Z';
}

bool has_root_folder(const Drive& drive) {
    struct stat st;
    return ::stat(drive.host_root.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace
}  // namespace w32::kernel

using namespace w32::kernel;

extern "C" {

DWORD WINAPI GetLogicalDriveStringsA(DWORD nBufferLength, LPSTR lpBuffer) {
    std::string strings;
    for (const Drive& drive : prefix().drives) strings += std::string{drive.letter, ':', '\\', '\0'};
    // Room for the final NUL that ends the run.
    const size_t needed = strings.size() + 1;
    if (!lpBuffer || nBufferLength < needed) return static_cast<DWORD>(needed);
    std::memcpy(lpBuffer, strings.data(), strings.size());
    lpBuffer[strings.size()] = '\0';
    return static_cast<DWORD>(strings.size());
}

DWORD WINAPI GetLogicalDrives(void) {
    DWORD mask = 0;
    for (const Drive& drive : prefix().drives) mask |= 1u << (drive.letter - 'A');
    return mask;
}

UINT WINAPI GetDriveTypeA(LPCSTR lpRootPathName) {
    char letter = 0;
    if (!lpRootPathName) {
        const auto cwd = current_windows_directory();
        if (!cwd) return DRIVE_NO_ROOT_DIR;
        letter = cwd->drive;
    } else if (!root_letter(lpRootPathName, letter)) {
        return DRIVE_NO_ROOT_DIR;
    }
    const Drive* drive = find_drive(letter);
    return drive && has_root_folder(*drive) ? DRIVE_FIXED : DRIVE_NO_ROOT_DIR;
}
}
