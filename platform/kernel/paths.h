// Windows paths and host paths. Every file service maps its paths through here.
#pragma once
#include <windef.h>

#include <string>

namespace w32::kernel {

// Maps a Windows path (absolute, drive-relative or relative to the current directory) to a
// host path. Every component but the last must exist; the last may be missing (for creation).
// False with a Win32 error code on failure.
bool to_host_path(const char* windows_path, std::string& host_path, DWORD& error);

}  // namespace w32::kernel
