/*
 * Works out an object's state set from its window's style, focus, activation and control messages,
 * and writes it to a D-Bus message. states_of first rules out nodes that are gone, then splits: an
 * item derives its states from its list, while a window joins the general states with those of its
 * kind. Nothing is cached, so each call shows the windows as they are at that moment.
 */
#include "a11y/states.h"

#include "a11y/kind.h"
#include "a11y/list_items.h"

namespace w32::a11y {
namespace {

DWORD style_of(HWND hwnd) { return static_cast<DWORD>(GetWindowLongA(hwnd, GWL_STYLE)); }

// Decided by kind alone; whether the control is enabled is reported separately.
bool takes_focus(Kind kind) {
    switch (kind) {
    case Kind::push_button:
    case Kind::check_box:
    case Kind::radio_button:
    case Kind::text:
    case Kind::password_text:
    case Kind::combo_box:
    case Kind::list:
    case Kind::scroll_bar: return true;
    default: return false;
    }
}

bool is_window(Kind kind) { return kind == Kind::frame || kind == Kind::dialog || kind == Kind::alert; }

// A dialog is modal while the window that owns it is disabled for it.
bool is_modal(HWND hwnd) {
    HWND owner = GetWindow(hwnd, GW_OWNER);
    return owner && !IsWindowEnabled(owner);
}

StateSet window_states(const Node& node, Kind kind) {
    HWND hwnd = node.hwnd;
    DWORD style = style_of(hwnd);
    StateSet set = 0;
    // Visible is the window's own style bit, while showing also needs its ancestors visible. A
    // button on a hidden dialog is therefore visible but not showing.
    if (style & WS_VISIBLE) set |= bit(State::visible);
    if (IsWindowVisible(hwnd)) set |= bit(State::showing);
    if (IsWindowEnabled(hwnd)) set |= bit(State::enabled) | bit(State::sensitive);
    if (takes_focus(kind)) set |= bit(State::focusable);
    if (GetFocus() == hwnd) set |= bit(State::focused);
    if (is_window(kind) && GetActiveWindow() == hwnd) set |= bit(State::active);
    // Frames are left out, so a frame whose owner is disabled is not called modal.
    if (is_window(kind) && kind != Kind::frame && is_modal(hwnd)) set |= bit(State::modal);
    return set;
}

StateSet kind_states(const Node& node, Kind kind) {
    HWND hwnd = node.hwnd;
    DWORD style = style_of(hwnd);
    switch (kind) {
    case Kind::check_box:
    case Kind::radio_button:
        // Only the checked bit counts, so a box in the indeterminate state is checkable but not
        // checked.
        return bit(State::checkable) |
               ((SendMessageA(hwnd, BM_GETCHECK, 0, 0) & BST_CHECKED) ? bit(State::checked) : 0);
    // The button type is a number within the mask, not a flag, so the masked value is compared as
    // a whole.
    case Kind::push_button: return (style & BS_TYPEMASK) == BS_DEFPUSHBUTTON ? bit(State::is_default) : 0;
    case Kind::text:
    case Kind::password_text:
        // An edit gets exactly one state of each pair: read-only or editable, and multi-line or
        // single-line.
        return ((style & ES_READONLY) ? bit(State::read_only) : bit(State::editable)) |
               ((style & ES_MULTILINE) ? bit(State::multi_line) : bit(State::single_line));
    case Kind::list: return multiple_selection(hwnd) ? bit(State::multiselectable) : 0;
    default: return 0;
    }
}

// An item has no window of its own, so it borrows visible, showing, enabled and sensitive from its
// list. The list's other states, such as focusable and focused, are not copied but worked out
// again for the item.
StateSet item_states(const Node& node) {
    Node list{node.hwnd};
    StateSet of_list = window_states(list, Kind::list);
    StateSet set = bit(State::selectable) | (of_list & (bit(State::visible) | bit(State::showing) |
                                                         bit(State::enabled) | bit(State::sensitive)));
    if (of_list & bit(State::enabled)) set |= bit(State::focusable);
    if (item_selected(node.hwnd, node.item)) set |= bit(State::selected);
    // The item that the list marks as focused counts only while the list itself has the focus;
    // otherwise each list would report a focused item at once.
    if (has(of_list, State::focused) && item_focused(node.hwnd, node.item)) set |= bit(State::focused);
    return set;
}

}  // namespace

StateSet states_of(const Node& node) {
    // Must come first: the branches below query the window or item and rely on its existence.
    if (!alive(node)) return bit(State::defunct);
    if (node.is_application()) return 0;
    if (node.is_item()) return item_states(node);
    Kind kind = kind_of(node);
    return window_states(node, kind) | kind_states(node, kind);
}

// Takes a plain number and gives nullptr for one outside the enumeration. A state added there
// needs a case here as well.
const char* state_name(int state) {
    switch (static_cast<State>(state)) {
    case State::active: return "active";
    case State::checked: return "checked";
    case State::defunct: return "defunct";
    case State::editable: return "editable";
    case State::enabled: return "enabled";
    case State::focusable: return "focusable";
    case State::focused: return "focused";
    case State::modal: return "modal";
    case State::multi_line: return "multi-line";
    case State::multiselectable: return "multiselectable";
    case State::selectable: return "selectable";
    case State::selected: return "selected";
    case State::sensitive: return "sensitive";
    case State::showing: return "showing";
    case State::single_line: return "single-line";
    case State::visible: return "visible";
    case State::checkable: return "checkable";
    case State::is_default: return "is-default";
    case State::read_only: return "read-only";
    }
    return nullptr;
}

void put_states(DBusMessageIter* it, StateSet set) {
    put_container(it, DBUS_TYPE_ARRAY, "u", [&](DBusMessageIter* a) {
        // The low word goes first. Read-only is bit 43, so it appears in the second word as bit
        // 11, the value 2048.
        put_uint(a, static_cast<uint32_t>(set & 0xFFFFFFFFu));
        put_uint(a, static_cast<uint32_t>(set >> 32));
    });
}

}  // namespace w32::a11y
