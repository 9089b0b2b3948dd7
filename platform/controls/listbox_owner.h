// The owner-drawn list box (LBS_OWNERDRAWFIXED, LBS_OWNERDRAWVARIABLE): what it asks its parent
// (WM_MEASUREITEM, WM_DRAWITEM, WM_DELETEITEM, WM_COMPAREITEM), and the items of a list without
// LBS_HASSTRINGS, which are only the item data the program gave.
#pragma once
#include <windows.h>

#include "controls/listbox_shared.h"

namespace w32::controls::listbox {

bool owner_drawn(const ListBox& lb);
bool variable_heights(const ListBox& lb);
// A list that is not owner-drawn always keeps strings.
bool has_strings(const ListBox& lb);

// The height the parent gives an item. LBS_OWNERDRAWFIXED asks once, at creation, for all its
// items (item 0, no data); LBS_OWNERDRAWVARIABLE asks for each item as it is added.
int measure_item(ListBox& lb, int index, LPARAM data);
// WM_DRAWITEM for the item at `index`, or for the focus rectangle alone (index -1) of an empty list.
void draw_item(const ListBox& lb, HDC dc, int index, UINT action);
// Tells the parent that an item goes, while it is still in the list.
void delete_item(const ListBox& lb, int index);
// The parent's order of an item not yet in the list (its data) and the item at `index`:
// below zero when the new one sorts first.
int compare_with_item(const ListBox& lb, LPARAM data, int index);

}  // namespace w32::controls::listbox
