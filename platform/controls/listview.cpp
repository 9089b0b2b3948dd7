// The list view (SysListView32) in its four views: icon, small icon, list and report. Its
// window procedure only routes; the views' layout, the items, the columns, painting and label
// editing each live in a file of their own (listview.h). Here: the messages, and the mouse,
// keyboard and focus input that chooses items.
#include "controls/listview.h"

#include <algorithm>

#include "controls/controls.h"

namespace w32::controls {
namespace {

using namespace listview;

// The timer that starts a label edit when a click on the selected item was no double click.
constexpr UINT_PTR kEditTimer = 1;

// --- Input ----------------------------------------------------------------------------------------

POINT point_of(LPARAM lparam) { return POINT{GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam)}; }

// A press picks the item under it, and returns it; on empty space it leaves nothing selected.
int press_at(ListView& lv, POINT p) {
    // SetFocus delivers the focus messages before it returns, so focus_changed has run, and the
    // parent may have destroyed the control, by the next line. The hit test comes afterwards, to
    // work on the items as they are then.
    if (GetFocus() != lv.hwnd) SetFocus(lv.hwnd);
    if (lv.destroyed) return -1;
    int index = hit_test(lv, p);
    if (index >= 0)
        choose(lv, index);
    else
        clear_selection(lv);
    return index;
}

// With LVS_EDITLABELS a click on the label of the item that already had the focus and the
// selection edits it, once the time for a double click has passed.
bool starts_edit(const ListView& lv, POINT p) {
    // lv.focused still tells the state before the press, so a click that merely brings the focus
    // to the list starts no edit.
    if (!(style(lv) & LVS_EDITLABELS) || !lv.focused) return false;
    UINT flags;
    int index = hit_test(lv, p, &flags);
    return index >= 0 && index == lv.focus_item && (lv.items[static_cast<size_t>(index)].state & LVIS_SELECTED) &&
           (flags & LVHT_ONITEMLABEL);
}

LRESULT button_down(ListView& lv, LPARAM lparam) {
    // Asked before press_at, which takes the focus and chooses the item: afterwards a first click
    // on a label would look like a click on an item that was already selected.
    lv.edit_on_release = starts_edit(lv, point_of(lparam));
    press_at(lv, point_of(lparam));
    if (lv.destroyed) return 0;
    lv.clicked = true;
    lv.click_at = point_of(lparam);
    return 0;
}

// The click names the item under the press, as it is after the press chose it.
LRESULT button_up(ListView& lv) {
    // A double click arrives as down, up, double click, up. double_click clears the flag, so the
    // second release ends here and sends no further NM_CLICK.
    if (!lv.clicked) return 0;
    lv.clicked = false;
    notify_activation(lv, NM_CLICK, hit_test(lv, lv.click_at), lv.click_at);
    // The parent may destroy the control while it handles NM_CLICK, hence the test before the
    // window is used again. edit_on_release stays set while the timer runs; timer() reads it.
    if (!lv.destroyed && lv.edit_on_release) SetTimer(lv.hwnd, kEditTimer, GetDoubleClickTime(), nullptr);
    return 0;
}

LRESULT double_click(ListView& lv, LPARAM lparam) {
    // The first click of the pair may have started the edit timer. KillTimer does not remove a
    // WM_TIMER already in the queue, so the flag is cleared too, and timer() then edits nothing.
    lv.clicked = lv.edit_on_release = false;
    KillTimer(lv.hwnd, kEditTimer);
    int index = press_at(lv, point_of(lparam));
    // The index is checked again because choosing the item may have changed the list; an index
    // that no longer names an item is reported as -1, as for empty space.
    if (!lv.destroyed) notify_activation(lv, NM_DBLCLK, valid(lv, index) ? index : -1, point_of(lparam));
    return 0;
}

LRESULT timer(ListView& lv, WPARAM id) {
    if (id != kEditTimer) return 0;
    // A window timer repeats until it is killed, so this makes it fire once for a click.
    KillTimer(lv.hwnd, kEditTimer);
    // The item to edit is the one with the focus now, not one remembered from the click. Items may
    // have been deleted during the wait, so its index is checked first.
    if (lv.edit_on_release && valid(lv, lv.focus_item)) edit_label(lv, lv.focus_item);
    lv.edit_on_release = false;
    return 0;
}

// In the report view the side keys scroll the columns.
LRESULT key_down(ListView& lv, UINT vk) {
    if (vk == VK_RETURN) {
        notify_code(lv, NM_RETURN);
        return 0;
    }
    if (vk == VK_SPACE && valid(lv, lv.focus_item)) {
        choose(lv, lv.focus_item);
        return 0;
    }
    // Has to come before key_target, so that in the report view the side keys scroll and leave the
    // selection alone.
    if (view_of(lv) == View::report && (vk == VK_LEFT || vk == VK_RIGHT)) {
        scroll_by(lv, SB_HORZ, vk == VK_LEFT ? SB_LINEUP : SB_LINEDOWN);
        return 0;
    }
    int target = key_target(lv, vk);
    // A negative target means the key leads to no item, and the selection stays as it is.
    if (target >= 0) choose(lv, target);
    return 0;
}

LRESULT focus_changed(ListView& lv, bool gained) {
    lv.focused = gained;
    // The keyboard needs an item to start from: the first one, focused but not selected.
    if (gained && !valid(lv, lv.focus_item) && !lv.items.empty()) set_state(lv, 0, LVIS_FOCUSED, LVIS_FOCUSED);
    // Covers a control destroyed while set_state ran: from here on its window would be used.
    if (lv.destroyed) return 0;
    InvalidateRect(lv.hwnd, nullptr, TRUE);
    notify_code(lv, gained ? NM_SETFOCUS : NM_KILLFOCUS);
    return 0;
}

void set_font(ListView& lv, HFONT font, bool repaint) {
    lv.font = font;
    // The two measurements are kept in the state and must match the font before relayout runs. The
    // constructor takes them for a null font, so they are valid even if WM_SETFONT never comes.
    lv.text_height = font_height(lv.hwnd, font);
    lv.average_char_width = text_metrics(lv.hwnd, font).tmAveCharWidth;
    if (lv.header) SendMessageA(lv.header, WM_SETFONT, reinterpret_cast<WPARAM>(font), repaint);
    relayout(lv);
    // Takes back the window's pending repaint when the sender of WM_SETFONT asked for none.
    if (!repaint) ValidateRect(lv.hwnd, nullptr);
}

// A change of view lays the items out again, the icon views in their arrangement; the list
// view's column width stays.
LRESULT style_changed(ListView& lv, WPARAM which, const STYLESTRUCT* change) {
    if (static_cast<int>(which) != GWL_STYLE) return 0;
    // The exclusive or leaves the bits that differ, and the mask keeps those of the view. From
    // report (1) to list (3) it gives 2, so the items are arranged anew; a change of
    // LVS_EDITLABELS alone gives 0 and goes straight to relayout.
    if (change && ((change->styleOld ^ change->styleNew) & LVS_TYPEMASK)) {
        end_label_edit(lv, false);
        lv.origin = POINT{0, 0};
        arrange(lv);
    }
    relayout(lv);
    return 0;
}

LRESULT notified(ListView& lv, LPARAM lparam) {
    auto* header = reinterpret_cast<NMHDR*>(lparam);
    // Before the first column there is no header. Without the test for that, a notification with a
    // null hwndFrom would compare equal to it.
    if (!header || !lv.header || header->hwndFrom != lv.header) return 0;
    return header_notify(lv, *header);
}

// The result goes both into iItem and back to the sender. LVM_HITTEST passes no place for a
// column, so iSubItem keeps what the sender put there.
LRESULT hit_test_message(const ListView& lv, LVHITTESTINFO* info, bool subitems) {
    if (!info) return -1;
    info->iItem = hit_test(lv, info->pt, &info->flags, subitems ? &info->iSubItem : nullptr);
    return info->iItem;
}

// On entry r->left holds the LVIR_ code of the part wanted, and on success the rectangle
// overwrites it, so the code must be read before anything is written to r. An unknown code leaves
// r untouched.
LRESULT item_rect(const ListView& lv, int index, RECT* r) {
    if (!r || !valid(lv, index)) return FALSE;
    Layout l = layout(lv);
    RECT icon = icon_rect(lv, l, index), label = label_rect(lv, l, index);
    switch (r->left) {
    case LVIR_ICON: *r = icon; break;
    case LVIR_LABEL: *r = label; break;
    case LVIR_BOUNDS:
        if (l.view == View::report) {
            *r = item_bounds(lv, l, index);
            break;
        }
        // Outside the report view the bounds are those of icon and label together: an icon from x
        // 0 to 16 and a label from 18 to 60 give 0 to 60.
        [[fallthrough]];
    case LVIR_SELECTBOUNDS: UnionRect(r, &icon, &label); break;
    default: return FALSE;
    }
    return TRUE;
}

// Subitem 0 is the item itself; the others are cells of their columns, in the report view only.
LRESULT subitem_rect(const ListView& lv, int index, RECT* r) {
    if (!r || !valid(lv, index) || view_of(lv) != View::report) return FALSE;
    // On entry r->top holds the subitem number and r->left the LVIR_ code. r is passed on
    // unchanged for column 0, because item_rect reads the code from it again.
    int column = r->top;
    if (column == 0) return item_rect(lv, index, r);
    if (column < 0 || column >= static_cast<int>(lv.columns.size())) return FALSE;
    // The three codes accepted here all give the whole cell. LVIR_SELECTBOUNDS is refused, though
    // item_rect answers it for column 0.
    if (r->left != LVIR_BOUNDS && r->left != LVIR_ICON && r->left != LVIR_LABEL) return FALSE;
    *r = column_rect(lv, layout(lv), index, column);
    return TRUE;
}

// Returns a reference, so that set_image_list can replace the list in place. A number other than
// LVSIL_SMALL and LVSIL_STATE means the normal images.
HIMAGELIST& image_slot(ListView& lv, WPARAM which) {
    return which == LVSIL_SMALL ? lv.small_images : which == LVSIL_STATE ? lv.state_images : lv.normal_images;
}

// The old list goes back to the sender, who has to dispose of it: destroy_image_lists sees just
// the lists still held at the end. The layout is redone because it depends on the size of the
// images.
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

LRESULT selected_count(const ListView& lv) {
    return std::count_if(lv.items.begin(), lv.items.end(), [](const Item& i) { return i.state & LVIS_SELECTED; });
}

LRESULT item_message(ListView& lv, UINT message, WPARAM wparam, LPARAM lparam) {
    auto* item = reinterpret_cast<LVITEMA*>(lparam);
    int index = static_cast<int>(wparam);
    switch (message) {
    case LVM_GETITEMCOUNT: return count(lv);
    case LVM_GETITEMA: return get_item(lv, item);
    case LVM_SETITEMA: return set_item(lv, item);
    case LVM_INSERTITEMA: return insert_item(lv, item);
    case LVM_DELETEITEM: return delete_item(lv, index);
    case LVM_DELETEALLITEMS: return delete_all(lv);
    case LVM_GETNEXTITEM: return next_item(lv, index, LOWORD(lparam));
    case LVM_FINDITEMA: return find_item(lv, index, reinterpret_cast<const LVFINDINFOA*>(lparam));
    case LVM_SETITEMSTATE: return set_item_state(lv, index, item);
    case LVM_GETITEMSTATE:
        // For this message lparam is the mask of the state bits wanted, not a pointer to an item.
        return valid(lv, index) ? static_cast<LRESULT>(lv.items[static_cast<size_t>(index)].state & lparam) : 0;
    case LVM_GETITEMTEXTA: return get_item_text(lv, index, item);
    case LVM_SETITEMTEXTA: return set_item_text(lv, index, item);
    case LVM_GETSELECTEDCOUNT: return selected_count(lv);
    // The parameters are crossed: the comparison function comes in lparam, and the value handed on
    // to it in wparam.
    case LVM_SORTITEMS: return sort_items(lv, reinterpret_cast<PFNLVCOMPARE>(lparam), static_cast<LPARAM>(wparam));
    case LVM_EDITLABELA: return edit_label(lv, index);
    case LVM_GETEDITCONTROL: return reinterpret_cast<LRESULT>(lv.editing.edit);
    default: return 0;
    }
}

LRESULT geometry_message(ListView& lv, UINT message, WPARAM wparam, LPARAM lparam) {
    int index = static_cast<int>(wparam);
    switch (message) {
    case LVM_GETITEMRECT: return item_rect(lv, index, reinterpret_cast<RECT*>(lparam));
    case LVM_GETSUBITEMRECT: return subitem_rect(lv, index, reinterpret_cast<RECT*>(lparam));
    case LVM_HITTEST: return hit_test_message(lv, reinterpret_cast<LVHITTESTINFO*>(lparam), false);
    case LVM_SUBITEMHITTEST: return hit_test_message(lv, reinterpret_cast<LVHITTESTINFO*>(lparam), true);
    // The answer tells whether the index names an item, not whether the view had to scroll.
    case LVM_ENSUREVISIBLE: ensure_visible(lv, index); return valid(lv, index);
    case LVM_GETTOPINDEX: return top_index(lv);
    case LVM_GETCOUNTPERPAGE: return count_per_page(lv);
    case LVM_GETITEMPOSITION: return get_item_position(lv, index, reinterpret_cast<POINT*>(lparam));
    case LVM_SETITEMPOSITION: return set_item_position(lv, index, POINT{GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam)});
    case LVM_GETORIGIN: return get_origin(lv, reinterpret_cast<POINT*>(lparam));
    case LVM_GETVIEWRECT: return get_view_rect(lv, reinterpret_cast<RECT*>(lparam));
    default: return 0;
    }
}

LRESULT column_message(ListView& lv, UINT message, WPARAM wparam, LPARAM lparam) {
    int index = static_cast<int>(wparam);
    auto* column = reinterpret_cast<LVCOLUMNA*>(lparam);
    switch (message) {
    case LVM_INSERTCOLUMNA: return insert_column(lv, index, column);
    case LVM_GETCOLUMNA: return get_column(lv, index, column);
    case LVM_SETCOLUMNA: return set_column(lv, index, column);
    case LVM_DELETECOLUMN: return delete_column(lv, index);
    case LVM_GETCOLUMNWIDTH: return get_column_width(lv, index);
    // The width is a signed 16-bit number in the low word. The cast to short keeps negative values
    // such as LVSCW_AUTOSIZE: 0xFFFF becomes -1 rather than 65535.
    case LVM_SETCOLUMNWIDTH: return set_column_width(lv, index, static_cast<short>(LOWORD(lparam)));
    case LVM_GETHEADER: return reinterpret_cast<LRESULT>(lv.header);
    default: return 0;
    }
}

// A message handled in geometry_message or column_message must be listed here as well; otherwise
// it falls to item_message, which answers 0.
LRESULT list_view_message(ListView& lv, UINT message, WPARAM wparam, LPARAM lparam) {
    switch (message) {
    case LVM_GETIMAGELIST: return reinterpret_cast<LRESULT>(image_slot(lv, wparam));
    case LVM_SETIMAGELIST: return set_image_list(lv, wparam, reinterpret_cast<HIMAGELIST>(lparam));
    case LVM_GETITEMRECT:
    case LVM_GETSUBITEMRECT:
    case LVM_HITTEST:
    case LVM_SUBITEMHITTEST:
    case LVM_ENSUREVISIBLE:
    case LVM_GETTOPINDEX:
    case LVM_GETCOUNTPERPAGE:
    case LVM_GETITEMPOSITION:
    case LVM_SETITEMPOSITION:
    case LVM_GETORIGIN:
    case LVM_GETVIEWRECT: return geometry_message(lv, message, wparam, lparam);
    case LVM_INSERTCOLUMNA:
    case LVM_GETCOLUMNA:
    case LVM_SETCOLUMNA:
    case LVM_DELETECOLUMN:
    case LVM_GETCOLUMNWIDTH:
    case LVM_SETCOLUMNWIDTH:
    case LVM_GETHEADER: return column_message(lv, message, wparam, lparam);
    default: return item_message(lv, message, wparam, lparam);
    }
}

}  // namespace

namespace listview {

LRESULT ListView::handle(UINT message, WPARAM wparam, LPARAM lparam) {
    // Covers 0x1000 to 0x10FF. A message in this range never reaches DefWindowProcA; one without a
    // handler is answered 0.
    if (message >= LVM_FIRST && message < LVM_FIRST + 0x100) return list_view_message(*this, message, wparam, lparam);
    switch (message) {
    case WM_CREATE: place_header(*this); return 0;
    // The items go while the window still exists; the image lists wait for WM_NCDESTROY, the last
    // message a window gets.
    case WM_DESTROY: delete_all(*this); return 0;
    case WM_NCDESTROY: destroy_image_lists(*this); return 0;
    case WM_PAINT: paint(*this); return 0;
    // Claims the background as erased, so the system does not fill it before WM_PAINT.
    case WM_ERASEBKGND: return 1;
    case WM_SIZE: relayout(*this); return 0;
    case WM_STYLECHANGED: return style_changed(*this, wparam, reinterpret_cast<const STYLESTRUCT*>(lparam));
    case WM_SETFONT: set_font(*this, reinterpret_cast<HFONT>(wparam), lparam != 0); return 0;
    case WM_GETFONT: return reinterpret_cast<LRESULT>(font);
    case WM_NOTIFY: return notified(*this, lparam);
    case WM_HSCROLL: scroll_by(*this, SB_HORZ, wparam); return 0;
    case WM_VSCROLL: scroll_by(*this, SB_VERT, wparam); return 0;
    // The high word is a signed distance, 120 to a notch: 120 gives 1 and -240 gives -2.
    case WM_MOUSEWHEEL: wheel(*this, static_cast<short>(HIWORD(wparam)) / WHEEL_DELTA); return 0;
    case WM_LBUTTONDOWN: return button_down(*this, lparam);
    case WM_LBUTTONUP: return button_up(*this);
    case WM_LBUTTONDBLCLK: return double_click(*this, lparam);
    case WM_TIMER: return timer(*this, wparam);
    case WM_KEYDOWN: return key_down(*this, static_cast<UINT>(wparam));
    case WM_SETFOCUS: return focus_changed(*this, true);
    case WM_KILLFOCUS: return focus_changed(*this, false);
    // Keeps a dialog from using the arrow keys to move between its controls, so that they reach
    // key_down.
    case WM_GETDLGCODE: return DLGC_WANTARROWS | DLGC_WANTCHARS;
    default: break;
    }
    return DefWindowProcA(hwnd, message, wparam, lparam);
}

}  // namespace listview

void register_listview_class() {
    // Without CS_DBLCLKS Windows sends no WM_LBUTTONDBLCLK, and the second press would arrive as a
    // plain button_down.
    register_control_class(WC_LISTVIEWA, control_proc<ListView>, CS_DBLCLKS | CS_GLOBALCLASS, IDC_ARROW);
}

}  // namespace w32::controls

extern "C" {

// The classes are registered when the platform starts, so there is nothing left to do.
void WINAPI InitCommonControls(void) {}

// Checks the structure's size alone; the classes asked for in dwICC have no influence on the
// answer.
BOOL WINAPI InitCommonControlsEx(const INITCOMMONCONTROLSEX* picce) {
    return picce && picce->dwSize == sizeof(INITCOMMONCONTROLSEX) ? TRUE : FALSE;
}

}  // extern "C"
