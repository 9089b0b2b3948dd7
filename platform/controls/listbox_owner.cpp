// What an owner-drawn list box asks its parent. Each message carries the control's id in
// wParam and a record naming the control and the item. The list a combo box drops down speaks
// for its combo box: the combo box's parent hears it, as of an ODT_COMBOBOX item.
#include "controls/listbox_owner.h"

#include "controls/owner_draw.h"

namespace w32::controls {
namespace {

UINT control_id(const ItemOwner& owner) { return static_cast<UINT>(GetDlgCtrlID(owner.control)); }

LRESULT ask_parent(const ItemOwner& owner, UINT message, const void* record) {
    HWND parent = GetParent(owner.control);
    if (!parent) return 0;
    return SendMessageA(parent, message, control_id(owner), reinterpret_cast<LPARAM>(record));
}

}  // namespace

int ask_item_height(const ItemOwner& owner, int index, int width, int height, LPARAM data) {
    MEASUREITEMSTRUCT mis{owner.type, control_id(owner), static_cast<UINT>(index), static_cast<UINT>(width),
                          static_cast<UINT>(height), static_cast<ULONG_PTR>(data)};
    ask_parent(owner, WM_MEASUREITEM, &mis);
    return mis.itemHeight >= 1 && mis.itemHeight <= 0x7fff ? static_cast<int>(mis.itemHeight) : height;
}

void ask_to_draw_item(const ItemOwner& owner, const ItemDrawing& d) {
    DRAWITEMSTRUCT dis{owner.type, control_id(owner), static_cast<UINT>(d.index), d.action, d.state, owner.control, d.dc, d.rect,
                       static_cast<ULONG_PTR>(d.data)};
    ask_parent(owner, WM_DRAWITEM, &dis);
}

}  // namespace w32::controls

namespace w32::controls::listbox {
namespace {

ItemOwner owner_of(const ListBox& lb) {
    return lb.combo ? ItemOwner{lb.combo, ODT_COMBOBOX} : ItemOwner{lb.hwnd, ODT_LISTBOX};
}

// A combo box's list is disabled with its combo box.
UINT item_state(const ListBox& lb, int index) {
    UINT state = 0;
    if (index >= 0 && is_selected(lb, index)) state |= ODS_SELECTED;
    if (index == lb.caret || index < 0) state |= (shows_caret(lb) ? ODS_FOCUS : 0);
    if (!IsWindowEnabled(owner_of(lb).control)) state |= ODS_DISABLED;
    return state;
}

}  // namespace

bool owner_drawn(const ListBox& lb) { return lb.style & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE); }
bool variable_heights(const ListBox& lb) { return lb.style & LBS_OWNERDRAWVARIABLE; }
bool has_strings(const ListBox& lb) { return !owner_drawn(lb) || (lb.style & LBS_HASSTRINGS); }

int measure_item(ListBox& lb, int index, LPARAM data) {
    RECT client;
    GetClientRect(lb.hwnd, &client);
    // A parent that answers nothing sensible leaves the height the list had.
    return ask_item_height(owner_of(lb), index, client.right, lb.item_height, has_strings(lb) ? 0 : data);
}

void draw_item(const ListBox& lb, HDC dc, int index, UINT action) {
    bool item = index >= 0 && index < count(lb);
    ask_to_draw_item(owner_of(lb), ItemDrawing{item ? index : -1, action, item_state(lb, item ? index : -1), dc,
                                               item_rect(lb, item ? index : 0),
                                               item ? lb.items[static_cast<size_t>(index)].data : 0});
}

void delete_item(const ListBox& lb, int index) {
    ItemOwner owner = owner_of(lb);
    DELETEITEMSTRUCT dis{owner.type, control_id(owner), static_cast<UINT>(index), owner.control,
                         static_cast<ULONG_PTR>(lb.items[static_cast<size_t>(index)].data)};
    ask_parent(owner, WM_DELETEITEM, &dis);
}

int compare_with_item(const ListBox& lb, LPARAM data, int index) {
    ItemOwner owner = owner_of(lb);
    // The item not yet in the list has the index -1.
    COMPAREITEMSTRUCT cis{owner.type,
                          control_id(owner),
                          owner.control,
                          static_cast<UINT>(-1),
                          static_cast<ULONG_PTR>(data),
                          static_cast<UINT>(index),
                          static_cast<ULONG_PTR>(lb.items[static_cast<size_t>(index)].data),
                          0};
    return static_cast<int>(ask_parent(owner, WM_COMPAREITEM, &cis));
}

}  // namespace w32::controls::listbox
