// What the list box (LISTBOX) and the list a combo box drops down (ComboLBox) share: their
// items, the selection, the LB_ messages, painting, scrolling and the font. Each class's own
// input is in its own file: listbox.cpp and combo_list.cpp.
#pragma once
#include <windows.h>

#include <string>
#include <vector>

#include "controls/basic_control.h"

namespace w32::controls::listbox {

struct Item {
    std::string text;  // empty in an owner-drawn list without LBS_HASSTRINGS
    LPARAM data = 0;
    bool selected = false;  // the multiple-selection styles only
    int height = 0;         // LBS_OWNERDRAWVARIABLE only
};

struct ListBox : ControlState {
    ListBox(HWND window, const CREATESTRUCTA& cs, HWND combo_box);

    HWND hwnd;
    HWND combo;  // set for a combo box's drop-down list
    DWORD style;
    std::vector<Item> items;
    int selection = LB_ERR;  // single selection
    int caret = 0;           // the item with the focus rectangle
    int anchor = 0;          // where a range chosen with Shift starts
    int top = 0;
    HFONT font = nullptr;
    int item_height;  // every item's, but an LBS_OWNERDRAWVARIABLE list's own
    bool focused = false;
    bool redraws;  // off with LBS_NOREDRAW or WM_SETREDRAW FALSE: changes are not drawn
};

int count(const ListBox& lb);
bool multiple(const ListBox& lb);
bool extended(const ListBox& lb);
// LBS_NOSEL: the items are shown and the caret moves, but nothing is ever selected.
bool selectable(const ListBox& lb);
bool valid(const ListBox& lb, WPARAM index);
int visible_rows(const ListBox& lb);
// Where an item is drawn, in client coordinates; above the client area when scrolled away.
RECT item_rect(const ListBox& lb, int index);
// The item under a point of the client area, or LB_ERR.
int item_at(const ListBox& lb, POINT client);
POINT point_of(LPARAM lparam);

// Chooses the one selected item of a list of one selection; returns whether it changed.
bool select(ListBox& lb, int index);
// LBN_ notifications go to the parent of a plain list box with LBS_NOTIFY only.
void notify(ListBox& lb, WORD code);

// Many selections.
bool is_selected(const ListBox& lb, int index);
// Returns whether the item changed.
bool set_selected(ListBox& lb, int index, bool on);
// Selects first to last (either way round); with `only`, deselects the rest.
bool select_range(ListBox& lb, int first, int last, bool on, bool only);
void move_caret(ListBox& lb, int index);
// The focus rectangle is only shown while the list has the focus, and always in a combo box's
// list, whose combo box keeps the focus.
bool shows_caret(const ListBox& lb);
// Redraws one item after a change of its selection (ODA_SELECT) or focus (ODA_FOCUS): an
// owner-drawn list asks its parent at once, as Windows does; the others repaint it later.
void refresh_item(ListBox& lb, int index, UINT action);

// Adds an item where its list puts it (at the end, or in order in a sorted list); its index.
LRESULT add(ListBox& lb, LPARAM value);
// LB_DIR: the names of a folder's entries and the drives, as DlgDirListA shows them
// (listbox_dir.cpp).
LRESULT add_directory_listing(ListBox& lb, UINT file_types, LPCSTR path_spec);

// What both classes answer alike (LB_ messages, painting, scrolling, the font and the focus);
// the rest goes to DefWindowProcA.
LRESULT handle_shared(ListBox& lb, UINT message, WPARAM wparam, LPARAM lparam);

}  // namespace w32::controls::listbox
