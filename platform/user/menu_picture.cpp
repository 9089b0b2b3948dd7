/*
 * Carries the size and the look of picture items between a menu and the window that owns it. The
 * owner's answers are kept on the items, and a later call gathers an item's values into an
 * ItemPicture. Drawing works from that copy and no longer needs the item. Owner-drawn items are
 * passed on as messages, while bitmaps are copied to the DC here.
 */
#include "user/menu_picture.h"

namespace w32::user {
namespace {

UINT owner_state(UINT flags) {
    return ((flags & MF_GRAYED) ? ODS_GRAYED : 0) | ((flags & MF_DISABLED) ? ODS_DISABLED : 0) |
           ((flags & MF_CHECKED) ? ODS_CHECKED : 0);
}

bool unmeasured(const MenuItem& item) { return (item.flags & MF_OWNERDRAW) && !item.separator() && !item.measured; }

// The first unmeasured item of the menu with the command and value, or any if `id` is null.
const MenuItem* find_unmeasured(HMENU menu, const UINT* id = nullptr, ULONG_PTR data = 0) {
    const Menu* found = find_menu(menu);
    if (!found) return nullptr;
    for (const MenuItem& item : found->items)
        if (unmeasured(item) && (!id || (static_cast<UINT>(item.id) == *id && item.data == data))) return &item;
    return nullptr;
}

SIZE bitmap_size(HBITMAP bitmap) {
    BITMAP info{};
    // GetObjectA gives 0 for a handle that is no bitmap, null included, and the picture then has
    // an empty size.
    if (!GetObjectA(bitmap, sizeof info, &info)) return SIZE{0, 0};
    return SIZE{info.bmWidth, info.bmHeight};
}

void draw_bitmap(HDC dc, HBITMAP bitmap, SIZE size, RECT place, bool selected) {
    HDC source = CreateCompatibleDC(dc);
    HGDIOBJ old = SelectObject(source, bitmap);
    // A bitmap 10 high in a place from 20 to 38 starts at (20 + 38 - 10) / 2 = 24, with 4 left
    // above and below.
    int y = (place.top + place.bottom - size.cy) / 2;
    BitBlt(dc, place.left, y, size.cx, size.cy, source, 0, 0, selected ? NOTSRCCOPY : SRCCOPY);
    // The bitmap must be out of the DC before the DC is deleted.
    SelectObject(source, old);
    DeleteDC(source);
}

}  // namespace

void measure_owner_items(HWND owner, HMENU menu, int row_height) {
    while (const MenuItem* item = find_unmeasured(menu)) {
        // Copied before the message goes out, since the owner may change the menu while answering
        // and leave `item` dangling.
        const UINT id = static_cast<UINT>(item->id);
        const ULONG_PTR data = item->data;
        MEASUREITEMSTRUCT mis{ODT_MENU, 0, id, 0, static_cast<UINT>(row_height), data};
        SendMessageA(owner, WM_MEASUREITEM, 0, reinterpret_cast<LPARAM>(&mis));
        // The answer goes to the item asked about, wherever the owner moved it meanwhile; one it
        // removed is no longer waiting.
        if ((item = find_unmeasured(menu, &id, data)))
            item->measured = SIZE{static_cast<LONG>(mis.itemWidth), static_cast<LONG>(mis.itemHeight)};
    }
}

ItemPicture picture_of(const MenuItem& item) {
    ItemPicture picture;
    if (item.separator() || !(item.flags & (MF_OWNERDRAW | MF_BITMAP))) return picture;
    picture.id = static_cast<UINT>(item.id);
    picture.data = item.data;
    picture.state = owner_state(item.flags);
    if (item.flags & MF_OWNERDRAW) {
        picture.owner_drawn = true;
        // Zero until the owner has answered, so a layout calls measure_owner_items first.
        picture.size = item.measured.value_or(SIZE{0, 0});
    } else {
        picture.bitmap = item.bitmap;
        picture.size = bitmap_size(item.bitmap);
    }
    return picture;
}

void draw_picture(HDC dc, HWND owner, HMENU menu, const ItemPicture& picture, RECT place, UINT action, bool selected) {
    if (picture.bitmap) return draw_bitmap(dc, picture.bitmap, picture.size, place, selected);
    DRAWITEMSTRUCT dis{ODT_MENU, 0, picture.id, action, picture.state | (selected ? ODS_SELECTED : 0u),
                       reinterpret_cast<HWND>(menu), dc, place, picture.data};
    SendMessageA(owner, WM_DRAWITEM, 0, reinterpret_cast<LPARAM>(&dis));
}

}  // namespace w32::user
