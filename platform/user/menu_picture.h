// Menu items that show no text of their own: owner-drawn items, which the window that owns the
// menu measures (WM_MEASUREITEM) and draws (WM_DRAWITEM), and bitmap items, which show their
// HBITMAP. Bars and popups lay them out and draw them alike.
#pragma once
#include <windows.h>

#include "user/menu.h"

namespace w32::user {

struct ItemPicture {
    bool owner_drawn = false;
    HBITMAP bitmap = nullptr;
    UINT id = 0;          // itemID of WM_MEASUREITEM and WM_DRAWITEM: the command
    ULONG_PTR data = 0;   // itemData: the program's value for the item
    UINT state = 0;       // ODS_GRAYED, ODS_DISABLED and ODS_CHECKED as the item's flags say
    SIZE size{};          // what the owner asked for, or the bitmap's size
    bool shown() const { return owner_drawn || bitmap; }
};

// Asks the owner the size of each owner-drawn item of the menu not measured since it last
// changed, offering `row_height`. The owner may change or destroy the menu as it answers.
void measure_owner_items(HWND owner, HMENU menu, int row_height);

// The picture an item shows, or none (shown() false) for text and separators; an owner-drawn
// item has the size its owner last answered.
ItemPicture picture_of(const MenuItem& item);

// Draws the picture in `place`: WM_DRAWITEM to the owner with `action` (ODA_DRAWENTIRE or
// ODA_SELECT), or the bitmap at the left of `place`, centred in its height, inverted when selected.
void draw_picture(HDC dc, HWND owner, HMENU menu, const ItemPicture& picture, RECT place, UINT action, bool selected);

}  // namespace w32::user
