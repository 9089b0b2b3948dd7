// The prefix: the host folder that holds this system's drives, its Windows directory and its
// settings. Layout:
//   PREFIX/drives                  the drive map, one "X: folder" a line; relative folders lie
//                                  inside the prefix (C: drive_c, Z: / by default)
//   PREFIX/version                 "win95" (the default) or "nt4": the version word GetVersion gives
//   PREFIX/drive_c/WINDOWS         win.ini, Start Menu/Programs/{Accessories,StartUp}
//   PREFIX/drive_c/Program Files
// A prefix is complete once its drive map exists; until then the missing parts are created on
// first use. Nothing that exists is ever replaced.
#pragma once
#include <windef.h>

#include <optional>
#include <string>
#include <vector>

namespace w32::kernel {

struct Drive {
    char letter;            // 'A' to 'Z'
    std::string host_root;  // absolute
};

enum class WindowsVersion { windows95, nt4 };

struct Prefix {
    std::string host_dir;
    std::vector<Drive> drives;  // in letter order
    WindowsVersion version = WindowsVersion::windows95;
    std::vector<std::string> warnings;  // what its setting files hold that it cannot use
};

// $W32_PREFIX (made absolute from the current directory), else
// $XDG_DATA_HOME/quenvale-setup/prefix, else ~/.local/share/quenvale-setup/prefix. Nothing when
// there is no home folder to put it in.
std::optional<std::string> default_prefix_dir();

// Points the platform at the prefix in `host_dir`, creating what is missing. It must be a
// folder this process can write in. On failure the prefix is still used as far as it exists,
// and `reason` says what went wrong.
bool use_prefix(const std::string& host_dir, std::string* reason = nullptr);
// The same for the default prefix.
bool use_default_prefix(std::string* reason = nullptr);

// The prefix in use; the default one is set up by the first call.
const Prefix& prefix();
const Drive* find_drive(char letter);

DWORD version_word(WindowsVersion version);

}  // namespace w32::kernel
