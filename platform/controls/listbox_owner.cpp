// What an owner-drawn list box asks its parent. Each message carries the list box's id in
// wParam and a record naming the list box and the item.
#include "controls/listbox_owner.h"

namespace w32::controls::listbox {
namespace {

UINT control_id(const ListBox& lb) { return static_cast<UINT>(GetDlgCtrlID(lb.hwnd)); }

LRESULT ask_parent(const ListBox& lb, UINT message, const void* record) {
    HWND parent = GetParent(lb.hwnd);
    if (!parent) return 0;
    return SendMessageA(parent, message, control_id(lb), reinterpret_cast<LPARAM>(record));
}

UINT item_state(const ListBox& lb, int index) {
    UINT state = 0;
    if (index >= 0 && is_selected(lb, index)) state |= ODS_SELECTED;
    if (index == lb.caret || index < 0) state |= (lb.focused ? ODS_FOCUS : 0);
    if (!IsWindowEnabled(lb.hwnd)) state |= ODS_DISABLED;
    return state;
}

}  // namespace

bool owner_drawn(const ListBox& lb) { return lb.style & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE); }
bool variable_heights(const ListBox& lb) { return lb.style & LBS_OWNERDRAWVARIABLE; }
bool has_strings(const ListBox& lb) { return !owner_drawn(lb) || (lb.style & LBS_HASSTRINGS); }

int measure_item(ListBox& lb, int index, LPARAM data) {
    RECT client;
    GetClientRect(lb.hwnd, &client);
    MEASUREITEMSTRUCT mis{ODT_LISTBOX, control_id(lb), static_cast<UINT>(index), static_cast<UINT>(client.right),
                          static_cast<UINT>(lb.item_height), static_cast<ULONG_PTR>(has_strings(lb) ? 0 : data)};
    ask_parent(lb, WM_MEASUREITEM, &mis);
    // A parent that answers nothing sensible leaves the height the list had.
    return mis.itemHeight >= 1 && mis.itemHeight <= 0x7fff ? static_cast<int>(mis.itemHeight) : lb.item_height;
}

void draw_item(const ListBox& lb, HDC dc, int index, UINT action) {
    bool item = index >= 0 && index < count(lb);
    DRAWITEMSTRUCT dis{ODT_LISTBOX,
                       control_id(lb),
                       static_cast<UINT>(item ? index : -1),
                       action,
                       item_state(lb, item ? index : -1),
                       lb.hwnd,
                       dc,
                       item_rect(lb, item ? index : 0),
                       static_cast<ULONG_PTR>(item ? lb.items[static_cast<size_t>(index)].data : 0)};
    ask_parent(lb, WM_DRAWITEM, &dis);
}

void delete_item(const ListBox& lb, int index) {
    DELETEITEMSTRUCT dis{ODT_LISTBOX, control_id(lb), static_cast<UINT>(index), lb.hwnd,
                         static_cast<ULONG_PTR>(lb.items[static_cast<size_t>(index)].data)};
    ask_parent(lb, WM_DELETEITEM, &dis);
}

int compare_with_item(const ListBox& lb, LPARAM data, int index) {
    // The item not yet in the list has the index -1.
    COMPAREITEMSTRUCT cis{ODT_LISTBOX,
                          control_id(lb),
                          lb.hwnd,
                          static_cast<UINT>(-1),
                          static_cast<ULONG_PTR>(data),
                          static_cast<UINT>(index),
                          static_cast<ULONG_PTR>(lb.items[static_cast<size_t>(index)].data),
                          0};
    return static_cast<int>(ask_parent(lb, WM_COMPAREITEM, &cis));
}

}  // namespace w32::controls::listbox
