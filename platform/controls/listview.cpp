// The list view in its list mode (LVS_LIST): items with a small icon and a label, laid out in
// columns of equal width that fill top to bottom and then left to right, scrolled a column at a
// time. Selection by click and keys; WM_NOTIFY tells the parent of clicks, double clicks (also
// on empty space) and state changes.
#include <commctrl.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "controls/controls.h"
#include "controls/list_common.h"
#include "controls/scroll_request.h"

namespace w32::controls {
namespace {

struct Item {
    std::string text;
    int image = 0;
    LPARAM param = 0;
    UINT state = 0;  // LVIS_SELECTED, LVIS_FOCUSED
};

struct ListView : ControlState {
    ListView(HWND window, const CREATESTRUCTA&)
        : hwnd(window), text_height(font_height(window, nullptr)),
          average_char_width(text_metrics(window, nullptr).tmAveCharWidth) {}

    LRESULT handle(UINT message, WPARAM wparam, LPARAM lparam);

    HWND hwnd;
    HFONT font = nullptr;
    std::vector<Item> items;
    HIMAGELIST small_images = nullptr;
    HIMAGELIST normal_images = nullptr;
    HIMAGELIST state_images = nullptr;
    int focus_item = -1;
    int first_column = 0;  // the horizontal scroll position, in columns
    int set_column_width = 0;  // LVM_SETCOLUMNWIDTH; 0 while the default holds
    int text_height;
    int average_char_width;
    bool focused = false;
    bool clicked = false;  // a single press whose release makes NM_CLICK
    POINT click_at{};      // where that press was
    bool laying_out = false;
};

struct Layout {
    int item_height;
    int column_width;
    int icon_width;
    int icon_height;
    int rows;
    int columns;
    int page_columns;  // columns that fit wholly
};

// The style as it is now: the program may change it after creation.
DWORD style(const ListView& lv) { return static_cast<DWORD>(GetWindowLongA(lv.hwnd, GWL_STYLE)); }

int count(const ListView& lv) { return static_cast<int>(lv.items.size()); }
bool valid(const ListView& lv, int index) { return index >= 0 && index < count(lv); }

// --- Layout -----------------------------------------------------------------------------------

void icon_size(const ListView& lv, int& cx, int& cy) {
    cx = cy = 0;
    if (lv.small_images) ImageList_GetIconSize(lv.small_images, &cx, &cy);
}

int label_left_offset(int icon_width) { return 2 + icon_width + (icon_width ? 2 : 0); }

// Until the program sets a width, every column has room for the icon and sixteen average
// characters of the font, whatever the items are, so that a page holds as many items whether
// the list is empty or full.
int default_column_width(const ListView& lv, int icon_width) {
    return label_left_offset(icon_width) + 16 * lv.average_char_width;
}

int widest_label(const ListView& lv) {
    int widest = 0;
    for (const Item& item : lv.items) widest = std::max(widest, text_width(lv.hwnd, lv.font, item.text));
    return widest;
}

// LVSCW_AUTOSIZE: the widest label with its margins and a gap before the next column.
int fitting_column_width(const ListView& lv) {
    int icon_width, icon_height;
    icon_size(lv, icon_width, icon_height);
    return label_left_offset(icon_width) + widest_label(lv) + 4 + 12;
}

Layout layout(const ListView& lv) {
    Layout l{};
    icon_size(lv, l.icon_width, l.icon_height);
    l.item_height = std::max(l.icon_height + 1, lv.text_height + 2);
    l.column_width = lv.set_column_width ? lv.set_column_width : default_column_width(lv, l.icon_width);
    RECT c;
    GetClientRect(lv.hwnd, &c);
    int bar = GetSystemMetrics(SM_CYHSCROLL);
    int full_height = c.bottom + ((GetWindowLongA(lv.hwnd, GWL_STYLE) & WS_HSCROLL) ? bar : 0);
    int n = count(lv);
    l.rows = std::max(1, full_height / l.item_height);
    bool needs_bar = (n + l.rows - 1) / l.rows * l.column_width > c.right;
    if (needs_bar && !(style(lv) & LVS_NOSCROLL)) l.rows = std::max(1, (full_height - bar) / l.item_height);
    l.columns = (n + l.rows - 1) / l.rows;
    l.page_columns = std::max(1, static_cast<int>(c.right) / l.column_width);
    return l;
}

int max_first_column(const Layout& l) { return std::max(0, l.columns - l.page_columns); }

RECT cell_rect(const ListView& lv, const Layout& l, int index) {
    int x = (index / l.rows - lv.first_column) * l.column_width, y = index % l.rows * l.item_height;
    return RECT{x, y, x + l.column_width, y + l.item_height};
}

RECT icon_rect(const ListView& lv, const Layout& l, int index) {
    RECT cell = cell_rect(lv, l, index);
    return RECT{cell.left + 2, cell.top, cell.left + 2 + l.icon_width, cell.bottom};
}

int label_width(const ListView& lv, int index) { return text_width(lv.hwnd, lv.font, lv.items[index].text) + 4; }

RECT label_rect(const ListView& lv, const Layout& l, int index) {
    RECT cell = cell_rect(lv, l, index);
    int left = cell.left + label_left_offset(l.icon_width);
    return RECT{left, cell.top, std::min<LONG>(left + label_width(lv, index), cell.right), cell.bottom};
}

void update_scroll_bar(ListView& lv, const Layout& l) {
    if (style(lv) & LVS_NOSCROLL) {
        if (style(lv) & WS_HSCROLL) ShowScrollBar(lv.hwnd, SB_HORZ, FALSE);
        return;
    }
    SCROLLINFO si{sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE | SIF_POS, 0, std::max(0, l.columns - 1),
                  static_cast<UINT>(l.page_columns), lv.first_column, 0};
    SetScrollInfo(lv.hwnd, SB_HORZ, &si, TRUE);
}

// Everything that depends on the items, the size or the font is worked out again here.
void relayout(ListView& lv) {
    if (lv.laying_out) return;
    lv.laying_out = true;
    Layout l = layout(lv);
    lv.first_column = std::clamp(lv.first_column, 0, max_first_column(l));
    update_scroll_bar(lv, l);
    lv.laying_out = false;
    InvalidateRect(lv.hwnd, nullptr, TRUE);
}

void scroll_to_column(ListView& lv, int column) {
    Layout l = layout(lv);
    column = std::clamp(column, 0, max_first_column(l));
    if (column == lv.first_column) return;
    lv.first_column = column;
    update_scroll_bar(lv, l);
    InvalidateRect(lv.hwnd, nullptr, TRUE);
}

void ensure_visible(ListView& lv, int index) {
    if (!valid(lv, index)) return;
    Layout l = layout(lv);
    int column = index / l.rows;
    if (column < lv.first_column)
        scroll_to_column(lv, column);
    else if (column >= lv.first_column + l.page_columns)
        scroll_to_column(lv, column - l.page_columns + 1);
}

// Where a point outside the client area lies: LVHT_ABOVE, LVHT_BELOW, LVHT_TOLEFT, LVHT_TORIGHT.
UINT outside_flags(const ListView& lv, POINT p) {
    RECT c;
    GetClientRect(lv.hwnd, &c);
    UINT flags = 0;
    if (p.y < c.top) flags |= LVHT_ABOVE;
    if (p.y >= c.bottom) flags |= LVHT_BELOW;
    if (p.x < c.left) flags |= LVHT_TOLEFT;
    if (p.x >= c.right) flags |= LVHT_TORIGHT;
    return flags;
}

// The item whose icon or label lies under the point, or -1; beside them is nowhere.
int hit_test(const ListView& lv, POINT p, UINT* flags = nullptr) {
    UINT where = outside_flags(lv, p);
    if (flags) *flags = where ? where : LVHT_NOWHERE;
    if (where) return -1;
    Layout l = layout(lv);
    if (p.y >= l.rows * l.item_height) return -1;
    int column = lv.first_column + p.x / l.column_width, row = p.y / l.item_height;
    int index = column * l.rows + row;
    if (!valid(lv, index)) return -1;
    RECT icon = icon_rect(lv, l, index), label = label_rect(lv, l, index);
    if (l.icon_width && PtInRect(&icon, p)) {
        if (flags) *flags = LVHT_ONITEMICON;
        return index;
    }
    if (PtInRect(&label, p)) {
        if (flags) *flags = LVHT_ONITEMLABEL;
        return index;
    }
    return -1;
}

// --- Notifications and item changes ------------------------------------------------------------

LRESULT send_notify(const ListView& lv, NMHDR& header) {
    HWND parent = GetParent(lv.hwnd);
    if (!parent) return 0;
    return SendMessageA(parent, WM_NOTIFY, static_cast<WPARAM>(header.idFrom), reinterpret_cast<LPARAM>(&header));
}

NMHDR header_of(const ListView& lv, UINT code) { return NMHDR{lv.hwnd, static_cast<UINT_PTR>(GetDlgCtrlID(lv.hwnd)), code}; }

void notify_code(const ListView& lv, UINT code) {
    NMHDR header = header_of(lv, code);
    send_notify(lv, header);
}

UINT modifier_keys() {
    UINT keys = 0;
    for (auto [vk, flag] : {std::pair{VK_MENU, LVKF_ALT}, {VK_CONTROL, LVKF_CONTROL}, {VK_SHIFT, LVKF_SHIFT}})
        if (GetKeyState(vk) < 0) keys |= flag;
    return keys;
}

// NM_CLICK and NM_DBLCLK name the item under the pointer, or -1 on empty space, and the
// modifier keys held.
void notify_activation(const ListView& lv, UINT code, int index, POINT at) {
    NMITEMACTIVATE nm{};
    nm.hdr = header_of(lv, code);
    nm.iItem = index;
    nm.ptAction = at;
    nm.uKeyFlags = modifier_keys();
    if (valid(lv, index)) nm.lParam = lv.items[static_cast<size_t>(index)].param;
    send_notify(lv, nm.hdr);
}

// LVN_ITEMCHANGING, LVN_ITEMCHANGED, LVN_INSERTITEM, LVN_DELETEITEM and LVN_DELETEALLITEMS.
LRESULT notify_item(const ListView& lv, UINT code, int index, UINT changed = 0, UINT old_state = 0, UINT new_state = 0) {
    NMLISTVIEW nm{};
    nm.hdr = header_of(lv, code);
    nm.iItem = index;
    nm.uChanged = changed;
    nm.uOldState = old_state;
    nm.uNewState = new_state;
    if (valid(lv, index)) nm.lParam = lv.items[static_cast<size_t>(index)].param;
    return send_notify(lv, nm.hdr);
}

void invalidate_item(const ListView& lv, int index) {
    if (!valid(lv, index)) return;
    Layout l = layout(lv);
    RECT r = cell_rect(lv, l, index);
    InvalidateRect(lv.hwnd, &r, TRUE);
}

// The fields of `wanted` named by `changed` (LVIF_ bits) that differ from the item's.
UINT differences(const Item& item, const Item& wanted, UINT changed) {
    UINT differ = 0;
    if ((changed & LVIF_TEXT) && wanted.text != item.text) differ |= LVIF_TEXT;
    if ((changed & LVIF_IMAGE) && wanted.image != item.image) differ |= LVIF_IMAGE;
    if ((changed & LVIF_PARAM) && wanted.param != item.param) differ |= LVIF_PARAM;
    if ((changed & LVIF_STATE) && wanted.state != item.state) differ |= LVIF_STATE;
    return differ;
}

// Tells an accessibility client of a change of selection or focus; its child ids count from 1.
void announce_state(const ListView& lv, int index, UINT old_state, UINT new_state) {
    UINT changed = old_state ^ new_state;
    if (changed & LVIS_SELECTED) NotifyWinEvent(EVENT_OBJECT_SELECTION, lv.hwnd, OBJID_CLIENT, index + 1);
    if (changed & new_state & LVIS_FOCUSED) NotifyWinEvent(EVENT_OBJECT_FOCUS, lv.hwnd, OBJID_CLIENT, index + 1);
}

// Asks the parent, then changes one item; returns false when the parent refused. The parent
// may change the list while it is asked or told, so the index is checked again.
bool change_item(ListView& lv, int index, const Item& wanted, UINT changed) {
    UINT differ = differences(lv.items[static_cast<size_t>(index)], wanted, changed);
    if (!differ) return true;
    UINT old_state = lv.items[static_cast<size_t>(index)].state;
    UINT new_state = (differ & LVIF_STATE) ? wanted.state : old_state;
    if (notify_item(lv, LVN_ITEMCHANGING, index, differ, old_state, new_state)) return false;
    if (!valid(lv, index)) return false;
    Item& item = lv.items[static_cast<size_t>(index)];
    if (differ & LVIF_TEXT) item.text = wanted.text;
    if (differ & LVIF_IMAGE) item.image = wanted.image;
    if (differ & LVIF_PARAM) item.param = wanted.param;
    item.state = new_state;
    if (differ & LVIF_STATE) {
        if (new_state & LVIS_FOCUSED)
            lv.focus_item = index;
        else if (lv.focus_item == index)
            lv.focus_item = -1;
    }
    invalidate_item(lv, index);
    announce_state(lv, index, old_state, new_state);
    notify_item(lv, LVN_ITEMCHANGED, index, differ, old_state, new_state);
    return true;
}

Item with_state(const Item& item, UINT state, UINT mask) {
    Item wanted = item;
    wanted.state = (item.state & ~mask) | (state & mask);
    return wanted;
}

bool apply_state(ListView& lv, int index, UINT state, UINT mask) {
    return change_item(lv, index, with_state(lv.items[static_cast<size_t>(index)], state, mask), LVIF_STATE);
}

// What an item gaining the focus or, with LVS_SINGLESEL, the selection takes from the others.
void make_room_for(ListView& lv, int index, UINT state, UINT mask) {
    if ((mask & state & LVIS_SELECTED) && (style(lv) & LVS_SINGLESEL))
        for (int i = 0; i < count(lv); ++i)
            if (i != index && (lv.items[static_cast<size_t>(i)].state & LVIS_SELECTED)) apply_state(lv, i, 0, LVIS_SELECTED);
    if ((mask & state & LVIS_FOCUSED) && lv.focus_item != index && valid(lv, lv.focus_item))
        apply_state(lv, lv.focus_item, 0, LVIS_FOCUSED);
}

// Changes one item's fields and state, keeping one focused item and, with LVS_SINGLESEL, one
// selection.
bool set_fields(ListView& lv, int index, const Item& wanted, UINT changed) {
    if (changed & LVIF_STATE) make_room_for(lv, index, wanted.state, ~0u);
    return valid(lv, index) && change_item(lv, index, wanted, changed);
}

bool set_state(ListView& lv, int index, UINT state, UINT mask) {
    if (!valid(lv, index)) return false;
    make_room_for(lv, index, state, mask);
    return valid(lv, index) && apply_state(lv, index, state, mask);
}

void clear_selection(ListView& lv) {
    for (int i = 0; i < count(lv); ++i)
        if (lv.items[static_cast<size_t>(i)].state & LVIS_SELECTED) apply_state(lv, i, 0, LVIS_SELECTED);
}

void choose(ListView& lv, int index) {
    set_state(lv, index, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    ensure_visible(lv, index);
}

// --- Items --------------------------------------------------------------------------------------

bool sorted_before(const ListView& lv, const std::string& a, const std::string& b) {
    int order = lstrcmpiA(a.c_str(), b.c_str());
    return (style(lv) & LVS_SORTDESCENDING) ? order > 0 : order < 0;
}

int insert_position(const ListView& lv, int wanted, const std::string& text) {
    if (!(style(lv) & (LVS_SORTASCENDING | LVS_SORTDESCENDING))) return std::min(wanted, count(lv));
    int i = 0;
    while (i < count(lv) && !sorted_before(lv, text, lv.items[static_cast<size_t>(i)].text)) ++i;
    return i;
}

std::string text_of(const LVITEMA& item) {
    if (!(item.mask & LVIF_TEXT) || !item.pszText || item.pszText == reinterpret_cast<LPSTR>(-1)) return {};
    return item.pszText;
}

// The item keeps the state it is given; an item given the focus or, with LVS_SINGLESEL, the
// selection takes it from the others.
LRESULT insert_item(ListView& lv, const LVITEMA* item) {
    if (!item || item->iItem < 0 || item->iSubItem != 0) return -1;
    Item entry;
    entry.text = text_of(*item);
    if (item->mask & LVIF_IMAGE) entry.image = item->iImage;
    if (item->mask & LVIF_PARAM) entry.param = item->lParam;
    UINT state = (item->mask & LVIF_STATE) ? item->state & item->stateMask : 0;
    int index = insert_position(lv, item->iItem, entry.text);
    lv.items.insert(lv.items.begin() + index, entry);
    if (lv.focus_item >= index) ++lv.focus_item;
    relayout(lv);
    make_room_for(lv, index, state, state);
    if (!valid(lv, index)) return -1;
    lv.items[static_cast<size_t>(index)].state = state;
    if (state & LVIS_FOCUSED) lv.focus_item = index;
    notify_item(lv, LVN_INSERTITEM, index);
    return index;
}

// The focus passes to the item that takes the deleted one's place, or to the new last item.
void erase_item(ListView& lv, int index) {
    lv.items.erase(lv.items.begin() + index);
    if (lv.focus_item > index) {
        --lv.focus_item;
    } else if (lv.focus_item == index) {
        lv.focus_item = std::min(index, count(lv) - 1);
        if (valid(lv, lv.focus_item)) lv.items[static_cast<size_t>(lv.focus_item)].state |= LVIS_FOCUSED;
    }
}

LRESULT delete_item(ListView& lv, int index) {
    if (!valid(lv, index)) return FALSE;
    notify_item(lv, LVN_DELETEITEM, index);
    if (!valid(lv, index)) return FALSE;
    erase_item(lv, index);
    relayout(lv);
    return TRUE;
}

// Also what the control does as it is destroyed; the parent may decline the LVN_DELETEITEM
// for each item.
LRESULT delete_all(ListView& lv) {
    if (!notify_item(lv, LVN_DELETEALLITEMS, -1))
        for (int i = 0; i < count(lv); ++i) notify_item(lv, LVN_DELETEITEM, i);
    lv.items.clear();
    lv.focus_item = -1;
    lv.first_column = 0;
    relayout(lv);
    return TRUE;
}

void copy_text(const std::string& text, LPSTR buffer, int size) {
    if (!buffer || size <= 0) return;
    size_t n = std::min(text.size(), static_cast<size_t>(size) - 1);
    std::copy_n(text.begin(), n, buffer);
    buffer[n] = '\0';
}

LRESULT get_item(const ListView& lv, LVITEMA* item) {
    if (!item || !valid(lv, item->iItem) || item->iSubItem != 0) return FALSE;
    const Item& entry = lv.items[static_cast<size_t>(item->iItem)];
    if (item->mask & LVIF_TEXT) copy_text(entry.text, item->pszText, item->cchTextMax);
    if (item->mask & LVIF_IMAGE) item->iImage = entry.image;
    if (item->mask & LVIF_PARAM) item->lParam = entry.param;
    if (item->mask & LVIF_STATE) item->state = entry.state & item->stateMask;
    return TRUE;
}

LRESULT set_item(ListView& lv, const LVITEMA* item) {
    if (!item || !valid(lv, item->iItem) || item->iSubItem != 0) return FALSE;
    const Item& entry = lv.items[static_cast<size_t>(item->iItem)];
    Item wanted = with_state(entry, item->state, (item->mask & LVIF_STATE) ? item->stateMask : 0);
    if (item->mask & LVIF_TEXT) wanted.text = text_of(*item);
    if (item->mask & LVIF_IMAGE) wanted.image = item->iImage;
    if (item->mask & LVIF_PARAM) wanted.param = item->lParam;
    return set_fields(lv, item->iItem, wanted, item->mask & (LVIF_TEXT | LVIF_IMAGE | LVIF_PARAM | LVIF_STATE));
}

LRESULT get_item_text(const ListView& lv, int index, LVITEMA* item) {
    if (!item || !valid(lv, index)) return 0;
    const std::string& text = lv.items[static_cast<size_t>(index)].text;
    copy_text(text, item->pszText, item->cchTextMax);
    return item->pszText && item->cchTextMax > 0 ? static_cast<LRESULT>(std::min<size_t>(text.size(), item->cchTextMax - 1)) : 0;
}

LRESULT set_item_state(ListView& lv, int index, const LVITEMA* item) {
    if (!item) return FALSE;
    if (index == -1) {
        // A list of one selection cannot select every item.
        if ((item->state & item->stateMask & LVIS_SELECTED) && (style(lv) & LVS_SINGLESEL)) return FALSE;
        for (int i = 0; i < count(lv); ++i) set_state(lv, i, item->state, item->stateMask);
        return TRUE;
    }
    return set_state(lv, index, item->state, item->stateMask);
}

// The neighbour in a direction of the list's columns, or -1 at the edge.
int neighbour(const ListView& lv, int index, UINT direction) {
    int rows = layout(lv).rows, n = count(lv);
    switch (direction) {
    case LVNI_ABOVE: return index % rows ? index - 1 : -1;
    case LVNI_BELOW: return (index + 1) % rows && index + 1 < n ? index + 1 : -1;
    case LVNI_TOLEFT: return index - rows >= 0 ? index - rows : -1;
    case LVNI_TORIGHT: return index + rows < n ? index + rows : -1;
    default: return index + 1 < n ? index + 1 : -1;
    }
}

LRESULT next_item(const ListView& lv, int start, UINT flags) {
    UINT wanted = ((flags & LVNI_SELECTED) ? LVIS_SELECTED : 0) | ((flags & LVNI_FOCUSED) ? LVIS_FOCUSED : 0);
    UINT direction = flags & (LVNI_ABOVE | LVNI_BELOW | LVNI_TOLEFT | LVNI_TORIGHT);
    if (direction && !valid(lv, start)) return -1;
    int index = start < -1 || start >= count(lv) ? -1 : start;
    for (index = direction ? neighbour(lv, index, direction) : index + 1; valid(lv, index);
         index = neighbour(lv, index, direction ? direction : LVNI_ALL))
        if ((lv.items[static_cast<size_t>(index)].state & wanted) == wanted) return index;
    return -1;
}

LRESULT item_rect(const ListView& lv, int index, RECT* r) {
    if (!r || !valid(lv, index)) return FALSE;
    Layout l = layout(lv);
    RECT icon = icon_rect(lv, l, index), label = label_rect(lv, l, index);
    switch (r->left) {
    case LVIR_ICON: *r = icon; break;
    case LVIR_LABEL: *r = label; break;
    case LVIR_BOUNDS:
    case LVIR_SELECTBOUNDS: UnionRect(r, &icon, &label); break;
    default: return FALSE;
    }
    return TRUE;
}

// List mode has one width, that of column 0; without a header both kinds of automatic size fit
// the labels.
LRESULT set_column_width(ListView& lv, WPARAM column, int width) {
    if (column != 0) return FALSE;
    if (width == LVSCW_AUTOSIZE || width == LVSCW_AUTOSIZE_USEHEADER)
        width = fitting_column_width(lv);
    else if (width < 1)
        return FALSE;
    lv.set_column_width = width;
    relayout(lv);
    return TRUE;
}

LRESULT hit_test_message(const ListView& lv, LVHITTESTINFO* info) {
    if (!info) return -1;
    info->iItem = hit_test(lv, info->pt, &info->flags);
    return info->iItem;
}

HIMAGELIST& image_slot(ListView& lv, WPARAM which) {
    return which == LVSIL_SMALL ? lv.small_images : which == LVSIL_STATE ? lv.state_images : lv.normal_images;
}

LRESULT set_image_list(ListView& lv, WPARAM which, HIMAGELIST list) {
    HIMAGELIST& slot = image_slot(lv, which);
    HIMAGELIST old = slot;
    slot = list;
    relayout(lv);
    return reinterpret_cast<LRESULT>(old);
}

// Without LVS_SHAREIMAGELISTS the control owns the lists it was given.
void destroy_image_lists(ListView& lv) {
    if (style(lv) & LVS_SHAREIMAGELISTS) return;
    for (HIMAGELIST list : {lv.small_images, lv.normal_images, lv.state_images})
        if (list) ImageList_Destroy(list);
}

// --- Painting -------------------------------------------------------------------------------------

void paint_item(const ListView& lv, const Layout& l, HDC dc, int index) {
    const Item& item = lv.items[static_cast<size_t>(index)];
    RECT icon = icon_rect(lv, l, index), label = label_rect(lv, l, index);
    bool selected = (item.state & LVIS_SELECTED) && (lv.focused || (style(lv) & LVS_SHOWSELALWAYS));
    // The icon takes the highlight colour only while the control has the focus, as the label does.
    if (lv.small_images)
        ImageList_Draw(lv.small_images, item.image, dc, icon.left, icon.top + (l.item_height - l.icon_height) / 2,
                       ILD_TRANSPARENT | (selected && lv.focused ? ILD_SELECTED : 0));
    if (selected) FillRect(dc, &label, GetSysColorBrush(lv.focused ? COLOR_HIGHLIGHT : COLOR_3DFACE));
    SetTextColor(dc, GetSysColor(selected && lv.focused ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
    RECT text = label;
    InflateRect(&text, -2, 0);
    DrawTextA(dc, item.text.c_str(), static_cast<int>(item.text.size()), &text,
              DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
    if (lv.focused && index == lv.focus_item) DrawFocusRect(dc, &label);
}

void paint(ListView& lv) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(lv.hwnd, &ps);
    RECT c;
    GetClientRect(lv.hwnd, &c);
    FillRect(dc, &c, GetSysColorBrush(COLOR_WINDOW));
    HGDIOBJ old_font = SelectObject(dc, font_or_default(lv.font));
    SetBkMode(dc, TRANSPARENT);
    Layout l = layout(lv);
    int first = lv.first_column * l.rows;
    int last = std::min(count(lv), (lv.first_column + l.page_columns + 1) * l.rows);
    for (int i = first; i < last; ++i) paint_item(lv, l, dc, i);
    SelectObject(dc, old_font);
    EndPaint(lv.hwnd, &ps);
}

// --- Input ----------------------------------------------------------------------------------------

POINT point_of(LPARAM lparam) { return POINT{GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam)}; }

// A press picks the item under it, and returns it; on empty space it leaves nothing selected.
int press_at(ListView& lv, POINT p) {
    if (GetFocus() != lv.hwnd) SetFocus(lv.hwnd);
    if (lv.destroyed) return -1;
    int index = hit_test(lv, p);
    if (index >= 0)
        choose(lv, index);
    else
        clear_selection(lv);
    return index;
}

LRESULT button_down(ListView& lv, LPARAM lparam) {
    press_at(lv, point_of(lparam));
    if (lv.destroyed) return 0;
    lv.clicked = true;
    lv.click_at = point_of(lparam);
    return 0;
}

// The click names the item under the press, as it is after the press chose it.
LRESULT button_up(ListView& lv) {
    if (!lv.clicked) return 0;
    lv.clicked = false;
    notify_activation(lv, NM_CLICK, hit_test(lv, lv.click_at), lv.click_at);
    return 0;
}

LRESULT double_click(ListView& lv, LPARAM lparam) {
    lv.clicked = false;
    int index = press_at(lv, point_of(lparam));
    if (!lv.destroyed) notify_activation(lv, NM_DBLCLK, valid(lv, index) ? index : -1, point_of(lparam));
    return 0;
}

int key_target(const ListView& lv, UINT vk) {
    if (lv.items.empty()) return -1;
    int current = valid(lv, lv.focus_item) ? lv.focus_item : -1;
    if (current < 0) return 0;
    Layout l = layout(lv);
    int last = count(lv) - 1;
    switch (vk) {
    case VK_UP: return std::max(0, current - 1);
    case VK_DOWN: return std::min(last, current + 1);
    case VK_LEFT: return current - l.rows >= 0 ? current - l.rows : current;
    case VK_RIGHT: return current + l.rows <= last ? current + l.rows : (current / l.rows < last / l.rows ? last : current);
    case VK_PRIOR: return std::max(0, current - l.rows * l.page_columns);
    case VK_NEXT: return std::min(last, current + l.rows * l.page_columns);
    case VK_HOME: return 0;
    case VK_END: return last;
    default: return -1;
    }
}

LRESULT key_down(ListView& lv, UINT vk) {
    if (vk == VK_RETURN) {
        notify_code(lv, NM_RETURN);
        return 0;
    }
    if (vk == VK_SPACE && valid(lv, lv.focus_item)) {
        choose(lv, lv.focus_item);
        return 0;
    }
    int target = key_target(lv, vk);
    if (target >= 0) choose(lv, target);
    return 0;
}

LRESULT hscroll(ListView& lv, WPARAM wparam) {
    Layout l = layout(lv);
    if (std::optional<int> column =
            scroll_target(LOWORD(wparam), lv.first_column, l.page_columns, max_first_column(l), HIWORD(wparam)))
        scroll_to_column(lv, *column);
    return 0;
}

LRESULT focus_changed(ListView& lv, bool gained) {
    lv.focused = gained;
    // The keyboard needs an item to start from: the first one, focused but not selected.
    if (gained && !valid(lv, lv.focus_item) && !lv.items.empty()) set_state(lv, 0, LVIS_FOCUSED, LVIS_FOCUSED);
    if (lv.destroyed) return 0;
    InvalidateRect(lv.hwnd, nullptr, TRUE);
    notify_code(lv, gained ? NM_SETFOCUS : NM_KILLFOCUS);
    return 0;
}

void set_font(ListView& lv, HFONT font, bool repaint) {
    lv.font = font;
    lv.text_height = font_height(lv.hwnd, font);
    lv.average_char_width = text_metrics(lv.hwnd, font).tmAveCharWidth;
    relayout(lv);
    if (!repaint) ValidateRect(lv.hwnd, nullptr);
}

LRESULT list_view_message(ListView& lv, UINT message, WPARAM wparam, LPARAM lparam) {
    auto* item = reinterpret_cast<LVITEMA*>(lparam);
    int index = static_cast<int>(wparam);
    switch (message) {
    case LVM_GETIMAGELIST: return reinterpret_cast<LRESULT>(image_slot(lv, wparam));
    case LVM_SETIMAGELIST: return set_image_list(lv, wparam, reinterpret_cast<HIMAGELIST>(lparam));
    case LVM_GETITEMCOUNT: return count(lv);
    case LVM_GETITEMA: return get_item(lv, item);
    case LVM_SETITEMA: return set_item(lv, item);
    case LVM_INSERTITEMA: return insert_item(lv, item);
    case LVM_DELETEITEM: return delete_item(lv, index);
    case LVM_DELETEALLITEMS: return delete_all(lv);
    case LVM_GETNEXTITEM: return next_item(lv, index, LOWORD(lparam));
    case LVM_GETITEMRECT: return item_rect(lv, index, reinterpret_cast<RECT*>(lparam));
    case LVM_HITTEST: return hit_test_message(lv, reinterpret_cast<LVHITTESTINFO*>(lparam));
    case LVM_ENSUREVISIBLE: ensure_visible(lv, index); return valid(lv, index);
    case LVM_GETCOLUMNWIDTH: return layout(lv).column_width;
    case LVM_SETCOLUMNWIDTH: return set_column_width(lv, wparam, static_cast<short>(LOWORD(lparam)));
    case LVM_GETTOPINDEX: return lv.first_column * layout(lv).rows;
    case LVM_GETCOUNTPERPAGE: {
        Layout l = layout(lv);
        return l.rows * l.page_columns;
    }
    case LVM_SETITEMSTATE: return set_item_state(lv, index, item);
    case LVM_GETITEMSTATE:
        return valid(lv, index) ? static_cast<LRESULT>(lv.items[static_cast<size_t>(index)].state & lparam) : 0;
    case LVM_GETITEMTEXTA: return get_item_text(lv, index, item);
    case LVM_GETSELECTEDCOUNT:
        return std::count_if(lv.items.begin(), lv.items.end(), [](const Item& i) { return i.state & LVIS_SELECTED; });
    default: return 0;
    }
}

LRESULT ListView::handle(UINT message, WPARAM wparam, LPARAM lparam) {
    if (message >= LVM_FIRST && message < LVM_FIRST + 0x100) return list_view_message(*this, message, wparam, lparam);
    switch (message) {
    case WM_DESTROY: delete_all(*this); return 0;
    case WM_NCDESTROY: destroy_image_lists(*this); return 0;
    case WM_PAINT: paint(*this); return 0;
    case WM_ERASEBKGND: return 1;
    case WM_SIZE: relayout(*this); return 0;
    case WM_STYLECHANGED:  // a change of view, or of LVS_NOSCROLL; the column width stays
        if (static_cast<int>(wparam) == GWL_STYLE) relayout(*this);
        return 0;
    case WM_SETFONT: set_font(*this, reinterpret_cast<HFONT>(wparam), lparam != 0); return 0;
    case WM_GETFONT: return reinterpret_cast<LRESULT>(font);
    case WM_HSCROLL: return hscroll(*this, wparam);
    case WM_MOUSEWHEEL:
        scroll_to_column(*this, first_column - static_cast<short>(HIWORD(wparam)) / WHEEL_DELTA);
        return 0;
    case WM_LBUTTONDOWN: return button_down(*this, lparam);
    case WM_LBUTTONUP: return button_up(*this);
    case WM_LBUTTONDBLCLK: return double_click(*this, lparam);
    case WM_KEYDOWN: return key_down(*this, static_cast<UINT>(wparam));
    case WM_SETFOCUS: return focus_changed(*this, true);
    case WM_KILLFOCUS: return focus_changed(*this, false);
    case WM_GETDLGCODE: return DLGC_WANTARROWS | DLGC_WANTCHARS;
    default: break;
    }
    return DefWindowProcA(hwnd, message, wparam, lparam);
}

}  // namespace

void register_listview_class() {
    register_control_class(WC_LISTVIEWA, control_proc<ListView>, CS_DBLCLKS | CS_GLOBALCLASS, IDC_ARROW);
}

}  // namespace w32::controls

extern "C" {

// The classes are registered when the platform starts, so there is nothing left to do.
void WINAPI InitCommonControls(void) {}

BOOL WINAPI InitCommonControlsEx(const INITCOMMONCONTROLSEX* picce) {
    return picce && picce->dwSize == sizeof(INITCOMMONCONTROLSEX) ? TRUE : FALSE;
}

}  // extern "C"
