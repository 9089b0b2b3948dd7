// Reading and driving a folder list (a list view in list mode) and its dialog.
#pragma once
#include <windows.h>
#include <commctrl.h>

#include <string>
#include <vector>

#include "testing/harness.h"

namespace setup_test {

inline std::vector<std::string> list_items(HWND list) {
    std::vector<std::string> items;
    int count = static_cast<int>(SendMessage(list, LVM_GETITEMCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        char text[256] = {0};
        LV_ITEM item{};
        item.mask = LVIF_TEXT;
        item.iItem = i;
        item.pszText = text;
        item.cchTextMax = sizeof text;
        SendMessage(list, LVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&item));
        items.push_back(text);
    }
    return items;
}

inline int list_image(HWND list, int index) {
    LV_ITEM item{};
    item.mask = LVIF_IMAGE;
    item.iItem = index;
    SendMessage(list, LVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&item));
    return item.iImage;
}

inline int index_of(HWND list, const std::string& text) {
    std::vector<std::string> items = list_items(list);
    for (size_t i = 0; i < items.size(); ++i)
        if (items[i] == text) return static_cast<int>(i);
    return -1;
}

// Double-clicks an item where the user sees it.
inline void double_click_item(w32::testing::Harness& harness, HWND list, int index) {
    SendMessage(list, LVM_ENSUREVISIBLE, index, FALSE);
    RECT r{};
    r.left = LVIR_BOUNDS;
    SendMessage(list, LVM_GETITEMRECT, index, reinterpret_cast<LPARAM>(&r));
    harness.double_click_client(list, (r.left + r.right) / 2, (r.top + r.bottom) / 2);
}

inline void double_click_item(w32::testing::Harness& harness, HWND list, const std::string& text) {
    double_click_item(harness, list, index_of(list, text));
}

// The sub-folders of a Windows path in the order the platform's search yields them.
inline std::vector<std::string> sub_folders(const std::string& pattern) {
    std::vector<std::string> names;
    WIN32_FIND_DATA fd;
    HANDLE find = FindFirstFile(pattern.c_str(), &fd);
    if (find == INVALID_HANDLE_VALUE) return names;
    do {
        if ((fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) && fd.cFileName[0] != '.') names.push_back(fd.cFileName);
    } while (FindNextFile(find, &fd));
    FindClose(find);
    return names;
}

}  // namespace setup_test
