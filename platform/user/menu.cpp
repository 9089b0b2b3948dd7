// Menu objects and the calls that build, change and read them by flags words: CreateMenu,
// CreatePopupMenu, AppendMenuA, InsertMenuA, ModifyMenuA, DeleteMenu, RemoveMenu, DestroyMenu, GetMenuItemCount,
// GetMenuItemID, GetSubMenu, GetMenuStringA, GetMenuState, CheckMenuItem, CheckMenuRadioItem and
// EnableMenuItem.
#include "user/menu.h"

#include <cctype>
#include <map>
#include <memory>

#include "kernel/bounded_copy.h"
#include "user/reset.h"

namespace w32::user {
namespace {

std::map<HMENU, std::unique_ptr<Menu>>& menus() {
    static std::map<HMENU, std::unique_ptr<Menu>> all;
    return all;
}

HMENU add_menu(bool popup) {
    auto menu = std::make_unique<Menu>();
    menu->is_popup = popup;
    HMENU handle = reinterpret_cast<HMENU>(menu.get());
    menu->handle = handle;
    menus().emplace(handle, std::move(menu));
    return handle;
}

// The state and type bits an item keeps; the rest of a flags word says how the call names the item.
constexpr UINT kept_flags = MF_GRAYED | MF_DISABLED | MF_CHECKED | MF_SEPARATOR | MF_MENUBARBREAK | MF_MENUBREAK |
                            MF_HILITE | MF_DEFAULT | MF_RIGHTJUSTIFY | MF_OWNERDRAW | MF_BITMAP;

bool holds(HMENU outer, HMENU inner) {
    const Menu* menu = find_menu(outer);
    if (outer == inner) return true;
    if (!menu) return false;
    for (const MenuItem& item : menu->items)
        if (item.popup() && holds(item.submenu(), inner)) return true;
    return false;
}

bool make_item(UINT flags, UINT_PTR id, LPCSTR text, MenuItem& item) {
    HMENU sub = (flags & MF_POPUP) ? reinterpret_cast<HMENU>(id) : nullptr;
    if (sub && !find_menu(sub)) return false;
    if ((flags & MF_BITMAP) && (flags & MF_OWNERDRAW)) return false;  // one picture or the other
    item.flags = flags & kept_flags;
    item.id = id;
    item.sub = sub;
    // Pictures come in the text's place: the bitmap, or the owner's value for its item.
    if (flags & MF_BITMAP) item.bitmap = reinterpret_cast<HBITMAP>(const_cast<LPSTR>(text));
    if (flags & MF_OWNERDRAW) item.data = reinterpret_cast<ULONG_PTR>(text);
    item.text = (flags & (MF_SEPARATOR | MF_BITMAP | MF_OWNERDRAW)) || !text ? "" : text;
    return true;
}

BOOL insert(HMENU handle, UINT position, UINT flags, UINT_PTR id, LPCSTR text) {
    MenuItem item;
    if (!find_menu(handle) || !make_item(flags, id, text, item)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    return insert_item(handle, position, flags, item);
}

void destroy_menu(HMENU handle) {
    auto found = menus().find(handle);
    if (found == menus().end()) return;
    std::unique_ptr<Menu> menu = std::move(found->second);
    menus().erase(found);
    for (const MenuItem& item : menu->items)
        if (item.popup()) destroy_menu(item.submenu());
}

BOOL remove(HMENU handle, UINT position, UINT flags, bool destroy_submenu) {
    Menu* holder = nullptr;
    int index = 0;
    MenuItem* item = find_item(handle, position, flags, &holder, &index);
    if (!item) return FALSE;
    HMENU submenu = item->submenu();
    holder->items.erase(holder->items.begin() + index);
    if (destroy_submenu && submenu) destroy_menu(submenu);
    return TRUE;
}

// Sets or clears state bits and returns the item's earlier state of them, or -1.
DWORD change_state(HMENU handle, UINT item, UINT flags, UINT mask, UINT set) {
    MenuItem* found = find_item(handle, item, flags);
    if (!found) return static_cast<DWORD>(-1);
    DWORD before = found->flags & mask;
    found->flags = (found->flags & ~mask) | (set & mask);
    return before;
}

}  // namespace

Menu* find_menu(HMENU handle) {
    auto found = menus().find(handle);
    return found == menus().end() ? nullptr : found->second.get();
}

BOOL insert_item(HMENU handle, UINT position, UINT flags, const MenuItem& item) {
    Menu* menu = find_menu(handle);
    if (!menu) {
        SetLastError(ERROR_INVALID_MENU_HANDLE);
        return FALSE;
    }
    Menu* holder = menu;
    int index = static_cast<int>(menu->items.size());
    // (UINT)-1 by position, or a command that is nowhere, appends.
    if (position != static_cast<UINT>(-1) && !find_item(handle, position, flags, &holder, &index)) {
        holder = menu;
        index = static_cast<int>(menu->items.size());
    }
    if (item.popup() && !fits_as_submenu(holder->handle, item.submenu())) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    holder->items.insert(holder->items.begin() + index, item);
    if (item.popup()) find_menu(item.submenu())->is_popup = true;
    return TRUE;
}

// A menu in its own submenus would have no end to walk.
bool fits_as_submenu(HMENU holder, HMENU sub) { return find_menu(sub) && !holds(sub, holder); }

MenuItem* find_item(HMENU handle, UINT item, UINT flags, Menu** holder, int* index) {
    Menu* menu = find_menu(handle);
    if (!menu) return nullptr;
    if (flags & MF_BYPOSITION) {
        if (item >= menu->items.size()) return nullptr;
        if (holder) *holder = menu;
        if (index) *index = static_cast<int>(item);
        return &menu->items[item];
    }
    for (size_t i = 0; i < menu->items.size(); ++i) {
        MenuItem& candidate = menu->items[i];
        if (candidate.popup())
            if (MenuItem* inner = find_item(candidate.submenu(), item, flags, holder, index)) return inner;
        // A popup answers to its own command when none of its items has it.
        if (!candidate.separator() && candidate.id == item) {
            if (holder) *holder = menu;
            if (index) *index = static_cast<int>(i);
            return &candidate;
        }
    }
    return nullptr;
}

char mnemonic_of(const std::string& text) {
    for (size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != '&') continue;
        if (text[i + 1] != '&') return static_cast<char>(std::toupper(static_cast<unsigned char>(text[i + 1])));
        ++i;  // "&&" is an ampersand
    }
    return 0;
}

void reset_menus() { menus().clear(); }

}  // namespace w32::user

using namespace w32::user;

extern "C" {

HMENU WINAPI CreateMenu(void) { return add_menu(false); }
HMENU WINAPI CreatePopupMenu(void) { return add_menu(true); }

BOOL WINAPI DestroyMenu(HMENU hMenu) {
    if (!find_menu(hMenu)) {
        SetLastError(ERROR_INVALID_MENU_HANDLE);
        return FALSE;
    }
    destroy_menu(hMenu);
    return TRUE;
}

BOOL WINAPI AppendMenuA(HMENU hMenu, UINT uFlags, UINT_PTR uIDNewItem, LPCSTR lpNewItem) {
    return insert(hMenu, static_cast<UINT>(-1), uFlags | MF_BYPOSITION, uIDNewItem, lpNewItem);
}

BOOL WINAPI InsertMenuA(HMENU hMenu, UINT uPosition, UINT uFlags, UINT_PTR uIDNewItem, LPCSTR lpNewItem) {
    return insert(hMenu, uPosition, uFlags, uIDNewItem, lpNewItem);
}

BOOL WINAPI ModifyMenuA(HMENU hMnu, UINT uPosition, UINT uFlags, UINT_PTR uIDNewItem, LPCSTR lpNewItem) {
    Menu* holder = nullptr;
    MenuItem* item = find_item(hMnu, uPosition, uFlags, &holder);
    MenuItem changed;
    if (!item || !make_item(uFlags, uIDNewItem, lpNewItem, changed)) return FALSE;
    if (changed.popup() && !fits_as_submenu(holder->handle, changed.submenu())) return FALSE;
    *item = changed;
    if (changed.popup()) find_menu(changed.submenu())->is_popup = true;
    return TRUE;
}

BOOL WINAPI DeleteMenu(HMENU hMenu, UINT uPosition, UINT uFlags) { return remove(hMenu, uPosition, uFlags, true); }
BOOL WINAPI RemoveMenu(HMENU hMenu, UINT uPosition, UINT uFlags) { return remove(hMenu, uPosition, uFlags, false); }

int WINAPI GetMenuItemCount(HMENU hMenu) {
    Menu* menu = find_menu(hMenu);
    return menu ? static_cast<int>(menu->items.size()) : -1;
}

UINT WINAPI GetMenuItemID(HMENU hMenu, int nPos) {
    MenuItem* item = nPos < 0 ? nullptr : find_item(hMenu, static_cast<UINT>(nPos), MF_BYPOSITION);
    if (!item || item->popup()) return static_cast<UINT>(-1);
    return static_cast<UINT>(item->id);
}

HMENU WINAPI GetSubMenu(HMENU hMenu, int nPos) {
    MenuItem* item = nPos < 0 ? nullptr : find_item(hMenu, static_cast<UINT>(nPos), MF_BYPOSITION);
    return item ? item->submenu() : nullptr;
}

// The text without its terminator, cut to the buffer; with no buffer, the length it needs.
int WINAPI GetMenuStringA(HMENU hMenu, UINT uIDItem, LPSTR lpString, int cchMax, UINT flags) {
    MenuItem* item = find_item(hMenu, uIDItem, flags);
    if (!item) return 0;
    if (!lpString || cchMax <= 0) return static_cast<int>(item->text.size());
    return static_cast<int>(w32::kernel::copy_bounded(item->text, lpString, cchMax));
}

UINT WINAPI GetMenuState(HMENU hMenu, UINT uId, UINT uFlags) {
    MenuItem* item = find_item(hMenu, uId, uFlags);
    if (!item) return static_cast<UINT>(-1);
    UINT state = item->flags & ~MFT_RADIOCHECK;
    // A submenu's item count comes in the high byte.
    if (item->popup()) state = (state & 0xFF) | MF_POPUP | (static_cast<UINT>(GetMenuItemCount(item->submenu())) << 8);
    return state;
}

DWORD WINAPI CheckMenuItem(HMENU hMenu, UINT uIDCheckItem, UINT uCheck) {
    return change_state(hMenu, uIDCheckItem, uCheck, MF_CHECKED, uCheck);
}

BOOL WINAPI EnableMenuItem(HMENU hMenu, UINT uIDEnableItem, UINT uEnable) {
    return static_cast<BOOL>(change_state(hMenu, uIDEnableItem, uEnable, MF_GRAYED | MF_DISABLED, uEnable));
}

// Checks one item of a group with a bullet (MFT_RADIOCHECK) and clears the others' marks.
BOOL WINAPI CheckMenuRadioItem(HMENU hmenu, UINT first, UINT last, UINT check, UINT flags) {
    if (!find_item(hmenu, check, flags)) return FALSE;
    constexpr UINT radio_mark = MF_CHECKED | MFT_RADIOCHECK;
    for (UINT i = first; i <= last && i >= first; ++i)
        change_state(hmenu, i, flags, radio_mark, i == check ? radio_mark : 0);
    return TRUE;
}

}  // extern "C"
