// DlgDirListA and DlgDirSelectExA, and their combo box forms DlgDirListComboBoxA and
// DlgDirSelectComboBoxExA: a dialog's list as a browser of folders and drives, with a static
// control that shows the current directory.
#include <windows.h>

#include <cstring>
#include <string>

#include "kernel/bounded_copy.h"

namespace w32::controls {
namespace {

// The messages a list box and a combo box are filled and read with.
struct ListMessages {
    UINT reset, dir, get_selection, get_length, get_text;
};
constexpr ListMessages kListBox{LB_RESETCONTENT, LB_DIR, LB_GETCURSEL, LB_GETTEXTLEN, LB_GETTEXT};
constexpr ListMessages kComboBox{CB_RESETCONTENT, CB_DIR, CB_GETCURSEL, CB_GETLBTEXTLEN, CB_GETLBTEXT};

bool is_wildcard_name(const std::string& name) { return name.find_first_of("*?") != std::string::npos; }

// "C:\A\*.txt" -> "C:\A\" and "*.txt". A last name without wildcards is a folder too ("C:\A",
// "..", "C:"), listed whole.
void split_path_spec(const std::string& path_spec, std::string& folder, std::string& pattern) {
    size_t cut = path_spec.find_last_of("\\/");
    if (cut == std::string::npos && path_spec.size() >= 2 && path_spec[1] == ':') cut = 1;
    std::string last = cut == std::string::npos ? path_spec : path_spec.substr(cut + 1);
    if (is_wildcard_name(last)) {
        folder = cut == std::string::npos ? "" : path_spec.substr(0, cut + 1);
        pattern = last;
    } else {
        folder = path_spec;
        pattern = "*.*";
    }
}

std::string current_directory() {
    char path[MAX_PATH] = {};
    GetCurrentDirectoryA(sizeof path, path);
    return path;
}

// Only into the room the caller's string had: the buffer may be no longer than that.
void give_back_pattern(LPSTR path_spec, size_t room, const std::string& pattern) {
    if (pattern.size() < room) std::memcpy(path_spec, pattern.c_str(), pattern.size() + 1);
}

// "[-c-]" -> "c:", "[Docs]" -> "Docs\"; a file's name is itself.
bool selection_path(const std::string& text, std::string& path) {
    bool bracketed = text.size() >= 2 && text.front() == '[' && text.back() == ']';
    if (!bracketed) {
        path = text;
        return false;
    }
    std::string inner = text.substr(1, text.size() - 2);
    bool drive = inner.size() == 3 && inner.front() == '-' && inner.back() == '-';
    path = drive ? std::string(1, inner[1]) + ":" : inner + "\\";
    return true;
}

// DDL_POSTMSGS is not honoured: the messages are always sent, since a posted LB_DIR would
// point at a pattern the caller may have freed by then.
int list_directory(HWND dialog, LPSTR path_spec_io, int list_id, int static_id, UINT file_types,
                   const ListMessages& messages) {
    std::string path_spec = path_spec_io ? path_spec_io : "", folder, pattern;
    split_path_spec(path_spec, folder, pattern);
    if (!folder.empty() && !SetCurrentDirectoryA(folder.c_str())) return FALSE;
    if (list_id) {
        HWND list = GetDlgItem(dialog, list_id);
        if (!list) return FALSE;
        SendMessageA(list, messages.reset, 0, 0);
        SendMessageA(list, messages.dir, file_types & ~DDL_POSTMSGS, reinterpret_cast<LPARAM>(pattern.c_str()));
    }
    if (static_id) SetDlgItemTextA(dialog, static_id, current_directory().c_str());
    if (path_spec_io) give_back_pattern(path_spec_io, path_spec.size() + 1, pattern);
    return TRUE;
}

// Nonzero for a folder or a drive.
BOOL select_directory_entry(HWND list, LPSTR out, int room, const ListMessages& messages) {
    LRESULT index = SendMessageA(list, messages.get_selection, 0, 0);
    LRESULT length = index < 0 ? LB_ERR : SendMessageA(list, messages.get_length, static_cast<WPARAM>(index), 0);
    if (length < 0) return FALSE;
    std::string text(static_cast<size_t>(length) + 1, '\0');
    SendMessageA(list, messages.get_text, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.data()));
    text.resize(std::strlen(text.c_str()));
    std::string path;
    bool folder = selection_path(text, path);
    if (out && room > 0) w32::kernel::copy_bounded(path, out, static_cast<size_t>(room));
    return folder;
}

}  // namespace
}  // namespace w32::controls

using namespace w32::controls;

extern "C" int WINAPI DlgDirListA(HWND hDlg, LPSTR lpPathSpec, int nIDListBox, int nIDStaticPath, UINT uFileType) {
    return list_directory(hDlg, lpPathSpec, nIDListBox, nIDStaticPath, uFileType, kListBox);
}

extern "C" int WINAPI DlgDirListComboBoxA(HWND hDlg, LPSTR lpPathSpec, int nIDComboBox, int nIDStaticPath,
                                         UINT uFiletype) {
    return list_directory(hDlg, lpPathSpec, nIDComboBox, nIDStaticPath, uFiletype, kComboBox);
}

// A list of many selections is left alone, as Windows leaves it.
extern "C" BOOL WINAPI DlgDirSelectExA(HWND hwndDlg, LPSTR lpString, int chCount, int idListBox) {
    HWND list = GetDlgItem(hwndDlg, idListBox);
    if (!list) return FALSE;
    if (GetWindowLongA(list, GWL_STYLE) & (LBS_MULTIPLESEL | LBS_EXTENDEDSEL)) return TRUE;
    return select_directory_entry(list, lpString, chCount, kListBox);
}

extern "C" BOOL WINAPI DlgDirSelectComboBoxExA(HWND hwndDlg, LPSTR lpString, int cchOut, int idComboBox) {
    HWND combo = GetDlgItem(hwndDlg, idComboBox);
    return combo ? select_directory_entry(combo, lpString, cchOut, kComboBox) : FALSE;
}
