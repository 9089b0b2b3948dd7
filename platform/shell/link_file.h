// Shell link files as [MS-SHLLINK] describes them, written the way the Windows 95 shell writes
// them: the target as an item list from My Computer down, its volume and local path, and the
// link's strings in the ANSI code page.
#pragma once
#include <winbase.h>

#include <optional>
#include <string>
#include <vector>

namespace w32::shell {

// One name of a target path as the file system describes it.
struct PathItem {
    std::string name;  // ANSI
    DWORD attributes = 0;
    DWORD size = 0;
    FILETIME write_time{};
};

struct LinkTarget {
    char drive = 'C';
    std::vector<PathItem> items;  // below the drive's root, the target last
    WIN32_FIND_DATAA data{};      // the target's; all zero when it does not exist
    UINT drive_type = DRIVE_FIXED;
    DWORD volume_serial = 0;

    std::string path() const;  // "C:\A\B"
};

struct Link {
    std::optional<LinkTarget> target;
    std::string description;
    std::string working_directory;
    std::string arguments;
    std::string icon_location;
    int icon_index = 0;
    int show_command = 1;  // SW_SHOWNORMAL
    WORD hotkey = 0;
};

// The longest string a link can hold: its length is a 16-bit count.
constexpr size_t max_link_string = 0xFFFF;

std::string encode_link(const Link& link);

}  // namespace w32::shell
