// The list box: the LISTBOX class, with single selection or, with LBS_MULTIPLESEL or
// LBS_EXTENDEDSEL, any number of selected items, a caret (the focus rectangle) and an anchor
// (where a range selection starts). What it shares with a combo box's list is listbox_shared.cpp.
#include <algorithm>

#include "controls/combo_link.h"
#include "controls/controls.h"
#include "controls/listbox_shared.h"

namespace w32::controls {
namespace {

using namespace listbox;

struct PlainList : ListBox {
    PlainList(HWND window, const CREATESTRUCTA& cs) : ListBox(window, cs, nullptr) {}

    LRESULT handle(UINT message, WPARAM wparam, LPARAM lparam);

    int selection_at_press = LB_ERR;  // a plain list box reports a change when the button goes up
    bool changed_by_press = false;    // and so does one of many selections
};

// The extended style's choice of an item by click or key: alone, as the end of a range from the
// anchor (Shift), or added and removed (Ctrl, which leaves the others as they are).
bool choose_extended(ListBox& lb, int index, bool shift, bool control, bool toggles) {
    bool changed = false;
    if (shift)
        changed = select_range(lb, lb.anchor, index, true, !control);
    else if (control && toggles)
        changed = set_selected(lb, index, !lb.items[static_cast<size_t>(index)].selected);
    else if (!control)
        changed = select_range(lb, index, index, true, true);
    if (!shift && (toggles || !control)) lb.anchor = index;
    move_caret(lb, index);
    return changed;
}

bool key_is_down(int vk) { return GetKeyState(vk) < 0; }


// LBS_MULTIPLESEL: keys move the caret and Space turns its item on or off, as a click does.
bool multiple_key(ListBox& lb, UINT vk, int target) {
    if (vk == VK_SPACE) {
        lb.anchor = lb.caret;
        return set_selected(lb, lb.caret, !lb.items[static_cast<size_t>(lb.caret)].selected);
    }
    if (target != LB_ERR) move_caret(lb, target);
    return false;
}

// One selection: the item chosen is also the anchor.
bool choose_single(ListBox& lb, int index) {
    lb.anchor = index;
    return select(lb, index);
}

bool extended_key(ListBox& lb, UINT vk, int target) {
    if (vk == VK_SPACE) target = lb.caret;
    if (target == LB_ERR) return false;
    return choose_extended(lb, target, key_is_down(VK_SHIFT), key_is_down(VK_CONTROL), vk == VK_SPACE);
}

// LBS_NOSEL: the keys only move the caret.
LRESULT key_down(ListBox& lb, UINT vk) {
    int target = list_key_target(lb.hwnd, vk);
    bool changed = false;
    if (!selectable(lb)) {
        if (target != LB_ERR) move_caret(lb, target);
    } else if (!multiple(lb))
        changed = target != LB_ERR && choose_single(lb, target);
    else if (!lb.items.empty())
        changed = extended(lb) ? extended_key(lb, vk, target) : multiple_key(lb, vk, target);
    if (changed) notify(lb, LBN_SELCHANGE);
    return 0;
}

// A press on an item: LBS_MULTIPLESEL turns it on or off, LBS_EXTENDEDSEL chooses as its keys
// do, LBS_NOSEL only moves the caret.
bool press_item(ListBox& lb, int index, WPARAM keys) {
    if (!selectable(lb)) {
        move_caret(lb, index);
        return false;
    }
    if (!multiple(lb)) return choose_single(lb, index);
    if (extended(lb)) return choose_extended(lb, index, keys & MK_SHIFT, keys & MK_CONTROL, true);
    lb.anchor = index;
    move_caret(lb, index);
    return set_selected(lb, index, !lb.items[static_cast<size_t>(index)].selected);
}

LRESULT button_down(PlainList& lb, WPARAM keys, LPARAM lparam) {
    if (GetFocus() != lb.hwnd) SetFocus(lb.hwnd);
    if (lb.destroyed) return 0;
    lb.selection_at_press = lb.selection;
    lb.changed_by_press = false;
    int index = item_at(lb, point_of(lparam));
    if (index != LB_ERR) lb.changed_by_press = press_item(lb, index, keys);
    SetCapture(lb.hwnd);
    return 0;
}

LRESULT mouse_move(PlainList& lb, WPARAM keys, LPARAM lparam) {
    if (GetCapture() != lb.hwnd) return 0;
    POINT p = point_of(lparam);
    RECT c;
    GetClientRect(lb.hwnd, &c);
    p.y = std::clamp<LONG>(p.y, 0, std::max<LONG>(0, c.bottom - 1));
    p.x = std::clamp<LONG>(p.x, 0, std::max<LONG>(0, c.right - 1));
    int index = item_at(lb, p);
    if (index == LB_ERR || !selectable(lb)) return 0;
    // Dragging stretches an extended selection from the anchor; a toggle stays where it was pressed.
    if (!multiple(lb))
        choose_single(lb, index);
    else if (extended(lb) && !(keys & MK_CONTROL) && index != lb.caret)
        lb.changed_by_press = choose_extended(lb, index, true, false, false) || lb.changed_by_press;
    return 0;
}

LRESULT button_up(PlainList& lb) {
    if (GetCapture() != lb.hwnd) return 0;
    ReleaseCapture();
    if (multiple(lb) ? lb.changed_by_press : lb.selection != lb.selection_at_press) notify(lb, LBN_SELCHANGE);
    return 0;
}

LRESULT mouse_message(PlainList& lb, UINT message, WPARAM wparam, LPARAM lparam) {
    switch (message) {
    case WM_MOUSEMOVE: return mouse_move(lb, wparam, lparam);
    case WM_LBUTTONDOWN: return button_down(lb, wparam, lparam);
    case WM_LBUTTONDBLCLK:
        button_down(lb, wparam, lparam);
        if (!lb.destroyed) notify(lb, LBN_DBLCLK);
        return 0;
    case WM_LBUTTONUP: return button_up(lb);
    default: return 0;
    }
}

LRESULT PlainList::handle(UINT message, WPARAM wparam, LPARAM lparam) {
    switch (message) {
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_LBUTTONUP: return mouse_message(*this, message, wparam, lparam);
    case WM_KEYDOWN: return key_down(*this, static_cast<UINT>(wparam));
    default: return handle_shared(*this, message, wparam, lparam);
    }
}

}  // namespace

void register_listbox_class() {
    register_control_class("ListBox", control_proc<PlainList>, CS_DBLCLKS | CS_GLOBALCLASS, IDC_ARROW);
}

}  // namespace w32::controls
