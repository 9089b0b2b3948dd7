// Menu items described by MENUITEMINFOA: InsertMenuItemA, GetMenuItemInfoA and SetMenuItemInfoA.
// Only the parts that fMask names are read or written; the others stay as they were.
#include <windows.h>

#include "kernel/bounded_copy.h"
#include "user/menu.h"

namespace w32::user {
namespace {

constexpr UINT type_bits = MFT_SEPARATOR | MFT_MENUBARBREAK | MFT_MENUBREAK | MFT_RADIOCHECK | MFT_RIGHTJUSTIFY |
                           MFT_RIGHTORDER | MFT_BITMAP | MFT_OWNERDRAW;
// The types whose dwTypeData is no text: a bitmap handle, or the owner's value for its item.
constexpr UINT textless_types = MFT_SEPARATOR | MFT_BITMAP | MFT_OWNERDRAW;
constexpr UINT state_bits = MFS_GRAYED | MFS_CHECKED | MFS_HILITE | MFS_DEFAULT;
constexpr UINT known_masks = MIIM_STATE | MIIM_ID | MIIM_SUBMENU | MIIM_CHECKMARKS | MIIM_TYPE | MIIM_DATA;

bool well_formed(const MENUITEMINFOA* info) {
    return info && info->cbSize == sizeof(MENUITEMINFOA) && !(info->fMask & ~known_masks);
}

UINT flags_naming(BOOL by_position) { return by_position ? MF_BYPOSITION : MF_BYCOMMAND; }

void apply_type(const MENUITEMINFOA& info, MenuItem& item) {
    item.flags = (item.flags & ~type_bits) | (info.fType & type_bits);
    item.bitmap = (info.fType & MFT_BITMAP) ? reinterpret_cast<HBITMAP>(info.dwTypeData) : nullptr;
    if (info.fType & MFT_OWNERDRAW) item.data = reinterpret_cast<ULONG_PTR>(info.dwTypeData);
    item.text = (info.fType & textless_types) || !info.dwTypeData ? "" : info.dwTypeData;
}

// Changes `item` as `info` says; false, with `item` half changed, when `info` asks for what a
// menu cannot hold (an item both bitmap and owner-drawn, a submenu that is no menu). A changed
// item is measured again.
bool apply(const MENUITEMINFOA& info, MenuItem& item) {
    if (info.fMask & MIIM_TYPE) {
        if ((info.fType & MFT_BITMAP) && (info.fType & MFT_OWNERDRAW)) return false;
        apply_type(info, item);
    }
    item.measured.reset();
    if (info.fMask & MIIM_STATE) item.flags = (item.flags & ~state_bits) | (info.fState & state_bits);
    if (info.fMask & MIIM_ID) item.id = info.wID;
    if (info.fMask & MIIM_SUBMENU) {
        if (info.hSubMenu && !find_menu(info.hSubMenu)) return false;
        item.sub = info.hSubMenu;
    }
    if (info.fMask & MIIM_CHECKMARKS) {
        item.checked_mark = info.hbmpChecked;
        item.unchecked_mark = info.hbmpUnchecked;
    }
    if (info.fMask & MIIM_DATA) item.data = info.dwItemData;
    return true;
}

// The text goes into the caller's buffer of cch characters, cut to fit with its terminator; cch
// comes back as the characters written, or with no buffer as the text's whole length. A bitmap
// item hands back its bitmap in dwTypeData, an owner-drawn one the owner's value.
void report_type(const MenuItem& item, MENUITEMINFOA& info) {
    info.fType = item.flags & type_bits;
    if (item.flags & textless_types) {
        if (item.flags & MFT_BITMAP) info.dwTypeData = reinterpret_cast<LPSTR>(item.bitmap);
        else if (item.flags & MFT_OWNERDRAW) info.dwTypeData = reinterpret_cast<LPSTR>(item.data);
        info.cch = 0;
        return;
    }
    if (!info.dwTypeData || info.cch == 0) {
        info.cch = static_cast<UINT>(item.text.size());
        return;
    }
    info.cch = static_cast<UINT>(kernel::copy_bounded(item.text, info.dwTypeData, static_cast<size_t>(info.cch)));
}

void report(const MenuItem& item, MENUITEMINFOA& info) {
    if (info.fMask & MIIM_TYPE) report_type(item, info);
    if (info.fMask & MIIM_STATE) info.fState = item.flags & state_bits;
    if (info.fMask & MIIM_ID) info.wID = static_cast<UINT>(item.id);
    if (info.fMask & MIIM_SUBMENU) info.hSubMenu = item.submenu();
    if (info.fMask & MIIM_CHECKMARKS) {
        info.hbmpChecked = item.checked_mark;
        info.hbmpUnchecked = item.unchecked_mark;
    }
    if (info.fMask & MIIM_DATA) info.dwItemData = item.data;
}

BOOL fail(DWORD error) {
    SetLastError(error);
    return FALSE;
}

}  // namespace
}  // namespace w32::user

using namespace w32::user;

extern "C" {

BOOL WINAPI InsertMenuItemA(HMENU hmenu, UINT item, BOOL fByPosition, LPCMENUITEMINFOA lpmi) {
    if (!find_menu(hmenu)) return fail(ERROR_INVALID_MENU_HANDLE);
    MenuItem made;
    if (!well_formed(lpmi) || !apply(*lpmi, made)) return fail(ERROR_INVALID_PARAMETER);
    return insert_item(hmenu, item, flags_naming(fByPosition), made);
}

BOOL WINAPI GetMenuItemInfoA(HMENU hmenu, UINT item, BOOL fByPosition, LPMENUITEMINFOA lpmii) {
    if (!find_menu(hmenu)) return fail(ERROR_INVALID_MENU_HANDLE);
    if (!well_formed(lpmii)) return fail(ERROR_INVALID_PARAMETER);
    const MenuItem* found = find_item(hmenu, item, flags_naming(fByPosition));
    if (!found) return fail(ERROR_MENU_ITEM_NOT_FOUND);
    report(*found, *lpmii);
    return TRUE;
}

// The item is changed whole or not at all.
BOOL WINAPI SetMenuItemInfoA(HMENU hmenu, UINT item, BOOL fByPosition, LPCMENUITEMINFOA lpmii) {
    if (!find_menu(hmenu)) return fail(ERROR_INVALID_MENU_HANDLE);
    if (!well_formed(lpmii)) return fail(ERROR_INVALID_PARAMETER);
    Menu* holder = nullptr;
    MenuItem* found = find_item(hmenu, item, flags_naming(fByPosition), &holder);
    if (!found) return fail(ERROR_MENU_ITEM_NOT_FOUND);
    MenuItem changed = *found;
    if (!apply(*lpmii, changed) || (changed.popup() && !fits_as_submenu(holder->handle, changed.submenu())))
        return fail(ERROR_INVALID_PARAMETER);
    *found = changed;
    if (found->popup()) find_menu(found->submenu())->is_popup = true;
    return TRUE;
}

}  // extern "C"
