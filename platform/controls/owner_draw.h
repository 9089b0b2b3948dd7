// What an owner-drawn list box or combo box asks its parent about one item. The record names
// the control the parent knows: the list box itself, or the combo box for its selection field
// and for every item of the list it drops down.
#pragma once
#include <windows.h>

namespace w32::controls {

struct ItemOwner {
    HWND control;  // the parent's child; its id goes in wParam and CtlID
    UINT type;     // ODT_LISTBOX or ODT_COMBOBOX
};

// WM_MEASUREITEM: the height the parent gives the item at `index` (-1: a combo box's selection
// field), or `height` when it answers nothing sensible.
int ask_item_height(const ItemOwner& owner, int index, int width, int height, LPARAM data);

struct ItemDrawing {
    int index;  // -1: no item, only the focus rectangle or an empty selection field
    UINT action;
    UINT state;
    HDC dc;
    RECT rect;
    LPARAM data;
};

// WM_DRAWITEM.
void ask_to_draw_item(const ItemOwner& owner, const ItemDrawing& drawing);

}  // namespace w32::controls
