// LB_DIR: a folder's listing in a list box, as Windows 95 shows it: files by name, folders in
// brackets ("[..]", "[Docs]") and drives between hyphens ("[-c-]").
#include <string>

#include "controls/listbox_shared.h"

namespace w32::controls::listbox {
namespace {

// The DDL_ bits that name file attributes have the FILE_ATTRIBUTE_ values.
constexpr DWORD kFileKinds = FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE;

// Folders come with DDL_DIRECTORY. Without DDL_EXCLUSIVE every file comes but the hidden and
// system ones not asked for; with it, only files with an attribute asked for. Asking for the
// drives makes the listing exclusive, as Windows does.
bool wanted(DWORD attributes, UINT file_types) {
    if (attributes & FILE_ATTRIBUTE_DIRECTORY) return file_types & DDL_DIRECTORY;
    if (file_types & (DDL_EXCLUSIVE | DDL_DRIVES)) return attributes & file_types & kFileKinds;
    DWORD unasked = (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM) & ~file_types;
    return !(attributes & unasked);
}

std::string entry_text(const WIN32_FIND_DATAA& found) {
    if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) return "[" + std::string(found.cFileName) + "]";
    return found.cFileName;
}

LRESULT add_text(ListBox& lb, const std::string& text) { return add(lb, reinterpret_cast<LPARAM>(text.c_str())); }

// The folder itself (".") is never listed.
LRESULT add_entries(ListBox& lb, UINT file_types, LPCSTR path_spec) {
    LRESULT last = LB_ERR;
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA(path_spec, &found);
    if (search == INVALID_HANDLE_VALUE) return LB_ERR;
    do {
        if (lstrcmpA(found.cFileName, ".") != 0 && wanted(found.dwFileAttributes, file_types))
            last = add_text(lb, entry_text(found));
    } while (FindNextFileA(search, &found));
    FindClose(search);
    return last;
}

LRESULT add_drives(ListBox& lb) {
    LRESULT last = LB_ERR;
    DWORD drives = GetLogicalDrives();
    for (char letter = 'a'; letter <= 'z'; ++letter)
        if (drives & (1u << (letter - 'a'))) last = add_text(lb, std::string("[-") + letter + "-]");
    return last;
}

}  // namespace

// The index of the last name added, or LB_ERR when none was.
LRESULT add_directory_listing(ListBox& lb, UINT file_types, LPCSTR path_spec) {
    LRESULT last = path_spec ? add_entries(lb, file_types, path_spec) : LB_ERR;
    if (file_types & DDL_DRIVES) {
        LRESULT drive = add_drives(lb);
        if (drive != LB_ERR) last = drive;
    }
    return last;
}

}  // namespace w32::controls::listbox
