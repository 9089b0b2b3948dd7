// The list view's items: inserting, changing, deleting, sorting and finding them, their states
// (one focused item and, with LVS_SINGLESEL, one selection), and what the parent hears of each
// change through WM_NOTIFY, where it may refuse a change or give an item's text and image on
// demand.
#include <algorithm>
#include <cstring>
#include <utility>

#include "controls/listview.h"

namespace w32::controls::listview {
namespace {

// What LVN_GETDISPINFO offers the parent to write a text into.
constexpr int kDispInfoText = 260;

Item& item_at(ListView& lv, int index) { return lv.items[static_cast<size_t>(index)]; }
const Item& item_at(const ListView& lv, int index) { return lv.items[static_cast<size_t>(index)]; }

// LVN_ITEMCHANGING, LVN_ITEMCHANGED, LVN_INSERTITEM, LVN_DELETEITEM and LVN_DELETEALLITEMS.
LRESULT notify_item(const ListView& lv, UINT code, int index, UINT changed = 0, UINT old_state = 0, UINT new_state = 0) {
    NMLISTVIEW nm{};
    nm.hdr = header_of(lv, code);
    nm.iItem = index;
    nm.uChanged = changed;
    nm.uOldState = old_state;
    nm.uNewState = new_state;
    if (valid(lv, index)) nm.lParam = item_at(lv, index).param;
    return send_notify(lv, nm.hdr);
}

// Asks the parent for what an item leaves to it (LVIF_TEXT, LVIF_IMAGE).
LVITEMA ask_display_info(const ListView& lv, int index, int subitem, UINT mask, char* text) {
    NMLVDISPINFOA di{};
    di.hdr = header_of(lv, LVN_GETDISPINFOA);
    di.item.mask = mask;
    di.item.iItem = index;
    di.item.iSubItem = subitem;
    di.item.state = item_at(lv, index).state;
    di.item.lParam = item_at(lv, index).param;
    di.item.pszText = text;
    di.item.cchTextMax = kDispInfoText;
    text[0] = '\0';
    send_notify(lv, di.hdr);
    return di.item;
}

const Text* text_record(const ListView& lv, int index, int subitem) {
    const Item& item = item_at(lv, index);
    if (subitem == 0) return &item.label;
    auto found = item.subitems.find(subitem);
    return found == item.subitems.end() ? nullptr : &found->second;
}

// The text a program's record gives: LPSTR_TEXTCALLBACK leaves it to the parent.
Text text_of(const LVITEMA& item) {
    if (!(item.mask & LVIF_TEXT) || !item.pszText) return {};
    if (item.pszText == LPSTR_TEXTCALLBACKA) return Text{{}, true};
    return Text{item.pszText, false};
}

// The fields of `wanted` named by `changed` (LVIF_ bits) that differ from the item's.
UINT differences(const Item& item, const Item& wanted, UINT changed) {
    UINT differ = 0;
    if ((changed & LVIF_TEXT) && (wanted.label.text != item.label.text || wanted.label.callback != item.label.callback))
        differ |= LVIF_TEXT;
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

// Asks the parent, then changes one item; returns false when the parent refused. The states in
// the notifications are the item's only when its state changes, 0 otherwise. The parent may
// change the list while it is asked or told, so the index is checked again.
bool change_item(ListView& lv, int index, const Item& wanted, UINT changed) {
    UINT differ = differences(item_at(lv, index), wanted, changed);
    if (!differ) return true;
    bool state_changes = (differ & LVIF_STATE) != 0;
    UINT old_state = state_changes ? item_at(lv, index).state : 0;
    UINT new_state = state_changes ? wanted.state : 0;
    if (notify_item(lv, LVN_ITEMCHANGING, index, differ, old_state, new_state)) return false;
    if (!valid(lv, index)) return false;
    Item& item = item_at(lv, index);
    if (differ & LVIF_TEXT) item.label = wanted.label;
    if (differ & LVIF_IMAGE) item.image = wanted.image;
    if (differ & LVIF_PARAM) item.param = wanted.param;
    if (state_changes) {
        item.state = new_state;
        if (new_state & LVIS_FOCUSED)
            lv.focus_item = index;
        else if (lv.focus_item == index)
            lv.focus_item = -1;
    }
    if (differ & LVIF_TEXT) relayout(lv);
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
    return change_item(lv, index, with_state(item_at(lv, index), state, mask), LVIF_STATE);
}

// What an item gaining the focus or, with LVS_SINGLESEL, the selection takes from the others.
void make_room_for(ListView& lv, int index, UINT state, UINT mask) {
    if ((mask & state & LVIS_SELECTED) && (style(lv) & LVS_SINGLESEL))
        for (int i = 0; i < count(lv); ++i)
            if (i != index && (item_at(lv, i).state & LVIS_SELECTED)) apply_state(lv, i, 0, LVIS_SELECTED);
    if ((mask & state & LVIS_FOCUSED) && lv.focus_item != index && valid(lv, lv.focus_item))
        apply_state(lv, lv.focus_item, 0, LVIS_FOCUSED);
}

// Changes one item's fields and state, keeping one focused item and, with LVS_SINGLESEL, one
// selection.
bool set_fields(ListView& lv, int index, const Item& wanted, UINT changed) {
    if (changed & LVIF_STATE) make_room_for(lv, index, wanted.state, ~0u);
    return valid(lv, index) && change_item(lv, index, wanted, changed);
}

bool sorted_before(const ListView& lv, const std::string& a, const std::string& b) {
    int order = lstrcmpiA(a.c_str(), b.c_str());
    return (style(lv) & LVS_SORTDESCENDING) ? order > 0 : order < 0;
}

int insert_position(const ListView& lv, int wanted, const std::string& text) {
    if (!(style(lv) & (LVS_SORTASCENDING | LVS_SORTDESCENDING))) return std::min(wanted, count(lv));
    int i = 0;
    while (i < count(lv) && !sorted_before(lv, text, display_text(lv, i, 0))) ++i;
    return i;
}

// The focus passes to the item that takes the deleted one's place, or to the new last item.
void erase_item(ListView& lv, int index) {
    lv.items.erase(lv.items.begin() + index);
    if (lv.focus_item > index) {
        --lv.focus_item;
    } else if (lv.focus_item == index) {
        lv.focus_item = std::min(index, count(lv) - 1);
        if (valid(lv, lv.focus_item)) item_at(lv, lv.focus_item).state |= LVIS_FOCUSED;
    }
}

bool set_subitem_text(ListView& lv, int index, int subitem, const Text& text) {
    if (!valid(lv, index) || subitem < 0) return false;
    if (subitem == 0) {
        Item wanted = item_at(lv, index);
        wanted.label = text;
        return set_fields(lv, index, wanted, LVIF_TEXT);
    }
    item_at(lv, index).subitems[subitem] = text;
    invalidate_item(lv, index);
    return true;
}

bool matches(const ListView& lv, int index, const LVFINDINFOA& find) {
    if (find.flags & LVFI_PARAM) return item_at(lv, index).param == find.lParam;
    if (!(find.flags & (LVFI_STRING | LVFI_PARTIAL)) || !find.psz) return false;
    std::string text = display_text(lv, index, 0);
    if (find.flags & LVFI_PARTIAL) text = text.substr(0, std::strlen(find.psz));
    return lstrcmpiA(text.c_str(), find.psz) == 0;
}

UINT modifier_keys() {
    UINT keys = 0;
    for (auto [vk, flag] : {std::pair{VK_MENU, LVKF_ALT}, {VK_CONTROL, LVKF_CONTROL}, {VK_SHIFT, LVKF_SHIFT}})
        if (GetKeyState(vk) < 0) keys |= flag;
    return keys;
}

}  // namespace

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

// The text shown for an item's label (subitem 0) or one of its subitems: the parent gives the
// texts it kept for itself.
std::string display_text(const ListView& lv, int index, int subitem) {
    if (!valid(lv, index)) return {};
    const Text* text = text_record(lv, index, subitem);
    if (!text) return {};
    if (!text->callback) return text->text;
    char buffer[kDispInfoText];
    LVITEMA answer = ask_display_info(lv, index, subitem, LVIF_TEXT, buffer);
    if (!answer.pszText || answer.pszText == LPSTR_TEXTCALLBACKA) return {};
    // The parent may point at a text of its own rather than fill the buffer.
    if (answer.pszText == buffer) return std::string(buffer, strnlen(buffer, sizeof buffer));
    return answer.pszText;
}

int display_image(const ListView& lv, int index) {
    const Item& item = item_at(lv, index);
    if (item.image != I_IMAGECALLBACK) return item.image;
    char buffer[kDispInfoText];
    return ask_display_info(lv, index, 0, LVIF_IMAGE, buffer).iImage;
}

void invalidate_item(const ListView& lv, int index) {
    if (!valid(lv, index)) return;
    Layout l = layout(lv);
    RECT r = item_bounds(lv, l, index), label = label_rect(lv, l, index);
    UnionRect(&r, &r, &label);
    InvalidateRect(lv.hwnd, &r, TRUE);
}

bool change_text(ListView& lv, int index, const std::string& text) {
    return set_subitem_text(lv, index, 0, Text{text, false});
}

bool set_state(ListView& lv, int index, UINT state, UINT mask) {
    if (!valid(lv, index)) return false;
    make_room_for(lv, index, state, mask);
    return valid(lv, index) && apply_state(lv, index, state, mask);
}

void clear_selection(ListView& lv) {
    for (int i = 0; i < count(lv); ++i)
        if (item_at(lv, i).state & LVIS_SELECTED) apply_state(lv, i, 0, LVIS_SELECTED);
}

void choose(ListView& lv, int index) {
    set_state(lv, index, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    ensure_visible(lv, index);
}

// NM_CLICK and NM_DBLCLK name the item under the pointer, or -1 on empty space, and the
// modifier keys held.
void notify_activation(const ListView& lv, UINT code, int index, POINT at) {
    NMITEMACTIVATE nm{};
    nm.hdr = header_of(lv, code);
    nm.iItem = index;
    nm.ptAction = at;
    nm.uKeyFlags = modifier_keys();
    if (valid(lv, index)) nm.lParam = item_at(lv, index).param;
    send_notify(lv, nm.hdr);
}

// The item keeps the state it is given; an item given the focus or, with LVS_SINGLESEL, the
// selection takes it from the others. The icon views give it the next place of their
// arrangement.
LRESULT insert_item(ListView& lv, const LVITEMA* item) {
    if (!item || item->iItem < 0 || item->iSubItem != 0) return -1;
    Item entry;
    entry.label = text_of(*item);
    if (item->mask & LVIF_IMAGE) entry.image = item->iImage;
    if (item->mask & LVIF_PARAM) entry.param = item->lParam;
    entry.position = slot_position(lv, layout(lv), count(lv));
    UINT state = (item->mask & LVIF_STATE) ? item->state & item->stateMask : 0;
    int index = insert_position(lv, item->iItem, entry.label.text);
    lv.items.insert(lv.items.begin() + index, entry);
    if (lv.focus_item >= index) ++lv.focus_item;
    relayout(lv);
    make_room_for(lv, index, state, state);
    if (!valid(lv, index)) return -1;
    item_at(lv, index).state = state;
    if (state & LVIS_FOCUSED) lv.focus_item = index;
    notify_item(lv, LVN_INSERTITEM, index);
    return index;
}

LRESULT delete_item(ListView& lv, int index) {
    if (!valid(lv, index)) return FALSE;
    if (lv.editing.item == index) end_label_edit(lv, false);
    notify_item(lv, LVN_DELETEITEM, index);
    if (!valid(lv, index)) return FALSE;
    erase_item(lv, index);
    relayout(lv);
    return TRUE;
}

// Also what the control does as it is destroyed; the parent may decline the LVN_DELETEITEM
// for each item.
LRESULT delete_all(ListView& lv) {
    end_label_edit(lv, false);
    if (!notify_item(lv, LVN_DELETEALLITEMS, -1))
        for (int i = 0; i < count(lv); ++i) notify_item(lv, LVN_DELETEITEM, i);
    lv.items.clear();
    lv.focus_item = -1;
    lv.first_column = lv.top_row = 0;
    lv.origin = POINT{0, 0};
    relayout(lv);
    return TRUE;
}

// A subitem has only a text; the parent's texts are asked for, as for painting.
LRESULT get_item(ListView& lv, LVITEMA* item) {
    if (!item || !valid(lv, item->iItem) || item->iSubItem < 0) return FALSE;
    const Item& entry = item_at(lv, item->iItem);
    if (item->mask & LVIF_TEXT) kernel::copy_bounded(display_text(lv, item->iItem, item->iSubItem), item->pszText, item->cchTextMax);
    if (item->iSubItem > 0) return TRUE;
    if (item->mask & LVIF_IMAGE) item->iImage = display_image(lv, item->iItem);
    if (item->mask & LVIF_PARAM) item->lParam = entry.param;
    if (item->mask & LVIF_STATE) item->state = entry.state & item->stateMask;
    return TRUE;
}

LRESULT set_item(ListView& lv, const LVITEMA* item) {
    if (!item || !valid(lv, item->iItem) || item->iSubItem < 0) return FALSE;
    if (item->iSubItem > 0) return (item->mask & LVIF_TEXT) ? set_subitem_text(lv, item->iItem, item->iSubItem, text_of(*item)) : TRUE;
    const Item& entry = item_at(lv, item->iItem);
    Item wanted = with_state(entry, item->state, (item->mask & LVIF_STATE) ? item->stateMask : 0);
    if (item->mask & LVIF_TEXT) wanted.label = text_of(*item);
    if (item->mask & LVIF_IMAGE) wanted.image = item->iImage;
    if (item->mask & LVIF_PARAM) wanted.param = item->lParam;
    return set_fields(lv, item->iItem, wanted, item->mask & (LVIF_TEXT | LVIF_IMAGE | LVIF_PARAM | LVIF_STATE));
}

LRESULT get_item_text(ListView& lv, int index, LVITEMA* item) {
    if (!item || !valid(lv, index) || item->iSubItem < 0) return 0;
    return static_cast<LRESULT>(kernel::copy_bounded(display_text(lv, index, item->iSubItem), item->pszText, item->cchTextMax));
}

LRESULT set_item_text(ListView& lv, int index, const LVITEMA* item) {
    if (!item) return FALSE;
    LVITEMA text = *item;
    text.mask = LVIF_TEXT;
    return set_subitem_text(lv, index, item->iSubItem, text_of(text));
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

LRESULT next_item(const ListView& lv, int start, UINT flags) {
    UINT wanted = ((flags & LVNI_SELECTED) ? LVIS_SELECTED : 0) | ((flags & LVNI_FOCUSED) ? LVIS_FOCUSED : 0);
    UINT direction = flags & (LVNI_ABOVE | LVNI_BELOW | LVNI_TOLEFT | LVNI_TORIGHT);
    if (direction && !valid(lv, start)) return -1;
    int index = start < -1 || start >= count(lv) ? -1 : start;
    for (index = direction ? neighbour(lv, index, direction) : index + 1; valid(lv, index);
         index = neighbour(lv, index, direction ? direction : LVNI_ALL))
        if ((item_at(lv, index).state & wanted) == wanted) return index;
    return -1;
}

// The program's comparison orders the items by their lParam values; equal ones keep their order.
// The focused item stays focused wherever it goes.
LRESULT sort_items(ListView& lv, PFNLVCOMPARE compare, LPARAM data) {
    if (!compare) return FALSE;
    end_label_edit(lv, false);
    std::stable_sort(lv.items.begin(), lv.items.end(),
                     [&](const Item& a, const Item& b) { return compare(a.param, b.param, data) < 0; });
    lv.focus_item = -1;
    for (int i = 0; i < count(lv); ++i)
        if (item_at(lv, i).state & LVIS_FOCUSED) lv.focus_item = i;
    arrange(lv);
    relayout(lv);
    return TRUE;
}

// The search begins after `start` (-1: at the first item); LVFI_WRAP goes on from the top.
// Texts compare without regard to case; LVFI_PARTIAL matches their beginnings.
LRESULT find_item(ListView& lv, int start, const LVFINDINFOA* find) {
    if (!find || count(lv) == 0) return -1;
    int first = start < -1 || start >= count(lv) ? 0 : start + 1;
    for (int i = first; i < count(lv); ++i)
        if (matches(lv, i, *find)) return i;
    if (!(find->flags & LVFI_WRAP)) return -1;
    for (int i = 0; i < std::min(first, count(lv)); ++i)
        if (matches(lv, i, *find)) return i;
    return -1;
}

}  // namespace w32::controls::listview
