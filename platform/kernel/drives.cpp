// The drive services: GetLogicalDriveStringsA, GetLogicalDrives and GetDriveTypeA.
#include "kernel/ansichar.h"
#include "kernel/paths.h"
#include "kernel/prefix.h"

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

// A drive whose host folder is missing (a medium not inserted) or is no folder is no drive.
bool is_usable(const Drive& drive) { return is_host_folder(drive.host_root); }

}  // namespace
}  // namespace w32::kernel

using namespace w32::kernel;

extern "C" {

DWORD WINAPI GetLogicalDriveStringsA(DWORD nBufferLength, LPSTR lpBuffer) {
    std::string strings;
    for (const Drive& drive : prefix().drives)
        if (is_usable(drive)) strings += std::string{drive.letter, ':', '\\', '\0'};
    // Room for the final NUL that ends the run.
    const size_t needed = strings.size() + 1;
    if (!lpBuffer || nBufferLength < needed) return static_cast<DWORD>(needed);
    std::memcpy(lpBuffer, strings.data(), strings.size());
    lpBuffer[strings.size()] = '\0';
    return static_cast<DWORD>(strings.size());
}

DWORD WINAPI GetLogicalDrives(void) {
    DWORD mask = 0;
    for (const Drive& drive : prefix().drives)
        if (is_usable(drive)) mask |= 1u << (drive.letter - 'A');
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
    return drive && is_usable(*drive) ? DRIVE_FIXED : DRIVE_NO_ROOT_DIR;
}
}
