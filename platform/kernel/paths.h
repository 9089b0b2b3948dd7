// Windows paths and host paths. Every file service maps its paths through here.
//
// Host names are UTF-8 and Windows names Windows-1252. A host name with characters that
// Windows-1252 cannot hold shows with '?' in their place (as Windows' ANSI services show it), and
// since '?' is no valid name character, such a file or folder cannot be reached by its name
// through the ANSI services: it can be listed, never opened. Host names that hold a character
// Windows refuses (such as ':' or '\') are listed as they are and cannot be opened either.
#pragma once
#include <windef.h>

#include "kernel/winpath.h"

#include <optional>
#include <string>

namespace w32::kernel {

// Maps a Windows path (absolute, drive-relative or relative to the current directory) to a
// host path. Every component but the last must exist; the last may be missing (for creation).
// False with a Win32 error code on failure.
bool to_host_path(const char* windows_path, std::string& host_path, DWORD& error);

// The same, also giving the resolved Windows path.
bool resolve_path(const char* windows_path, WindowsPath& resolved, std::string& host_path, DWORD& error);

// Finds each name in its host folder as Windows matches names: exactly when it can, else
// without regard to case.
bool host_path_of(const WindowsPath& path, std::string& host_path, DWORD& error);

// The path with each name replaced by its 8.3 name, for a path that exists. False with the error
// of the first name missing.
bool short_path_of(const WindowsPath& path, WindowsPath& short_path, DWORD& error);

// The Windows path of an absolute host path: the drive whose root holds it (the longest root
// wins), then the host's names in ANSI. Nothing when no drive holds it.
std::optional<WindowsPath> windows_path_of_host(const std::string& host_path);

// The host's current directory as a Windows path.
std::optional<WindowsPath> current_windows_directory();

bool is_host_folder(const std::string& host_path);
std::string join_host(const std::string& folder, const std::string& name);

}  // namespace w32::kernel
