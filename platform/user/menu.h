// Menus: the items of menu bars and popup menus, behind HMENU handles that are valid only while
// their menu exists.
#pragma once
#include <windows.h>

#include <string>
#include <vector>

namespace w32::user {

struct MenuItem {
    UINT flags = 0;        // MF_ state and type bits: MF_GRAYED, MF_CHECKED, MF_SEPARATOR, MF_POPUP, ...
    UINT_PTR id = 0;       // the command, or the submenu's handle for MF_POPUP
    std::string text;      // "&Open\tCtrl+O": the mnemonic after &, the accelerator after the tab
    bool separator() const { return (flags & MF_SEPARATOR) != 0; }
    bool popup() const { return (flags & MF_POPUP) != 0; }
    bool enabled() const { return !(flags & (MF_GRAYED | MF_DISABLED)); }
    HMENU submenu() const { return popup() ? reinterpret_cast<HMENU>(id) : nullptr; }
};

struct Menu {
    std::vector<MenuItem> items;
    bool is_popup = false;
};

Menu* find_menu(HMENU handle);
// The item a position (MF_BYPOSITION) or a command (MF_BYCOMMAND, searched through submenus)
// names, with the menu that holds it and its index there.
MenuItem* find_item(HMENU handle, UINT item, UINT flags, Menu** holder = nullptr, int* index = nullptr);
// The letter after '&' in an item's text, upper case, or 0.
char mnemonic_of(const std::string& text);

}  // namespace w32::user
