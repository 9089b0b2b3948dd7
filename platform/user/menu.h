// Menus: the items of menu bars and popup menus, behind HMENU handles that are valid only while
// their menu exists.
#pragma once
#include <windows.h>

#include <optional>
#include <string>
#include <vector>

namespace w32::user {

struct MenuItem {
    UINT flags = 0;        // MF_ (and MFT_, MFS_) type and state bits: MF_GRAYED, MF_CHECKED, MF_SEPARATOR, ...
    UINT_PTR id = 0;       // the command; AppendMenuA's popups carry their submenu's handle here
    HMENU sub = nullptr;   // the submenu it opens, or null
    std::string text;      // "&Open\tCtrl+O": the mnemonic after &, the accelerator after the tab
    ULONG_PTR data = 0;    // the program's own value (MIIM_DATA), handed to an owner-drawn item's owner
    HBITMAP bitmap = nullptr;  // MF_BITMAP: the picture shown instead of text
    // What the owner answered to WM_MEASUREITEM for an MF_OWNERDRAW item; asked again once the
    // item is changed.
    mutable std::optional<SIZE> measured;
    HBITMAP checked_mark = nullptr, unchecked_mark = nullptr;  // MIIM_CHECKMARKS; null: the standard mark
    bool separator() const { return (flags & MF_SEPARATOR) != 0; }
    bool popup() const { return sub != nullptr; }
    bool enabled() const { return !(flags & (MF_GRAYED | MF_DISABLED)); }
    HMENU submenu() const { return sub; }
};

struct Menu {
    HMENU handle = nullptr;
    std::vector<MenuItem> items;
    bool is_popup = false;
};

Menu* find_menu(HMENU handle);
// The item a position (MF_BYPOSITION) or a command (MF_BYCOMMAND, searched through submenus)
// names, with the menu that holds it and its index there.
MenuItem* find_item(HMENU handle, UINT item, UINT flags, Menu** holder = nullptr, int* index = nullptr);
// Puts `item` before the one a position or command names; one that names nothing appends. False
// when its submenu cannot hang there.
BOOL insert_item(HMENU handle, UINT position, UINT flags, const MenuItem& item);
// Whether `sub` can hang from an item of `holder`: a menu that exists and does not hold `holder`.
bool fits_as_submenu(HMENU holder, HMENU sub);
// The letter after '&' in an item's text, upper case, or 0.
char mnemonic_of(const std::string& text);

}  // namespace w32::user
