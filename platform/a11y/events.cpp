/*
 * Turns window events into bus signals. announce picks a handler by event; the handlers for
 * states, texts, focus and activation compare the window with what told() remembers, send the
 * difference and store the new value, while name and selection events go out as they come.
 * remember_existing_windows belongs before the first announce, since a window without a stored
 * state is recorded silently at its first state event and that change would go unsaid. Destroying
 * a window drops what is kept for it and for the windows within it, so a reused handle starts
 * afresh.
 */
#include "a11y/events.h"

#include <map>
#include <string>
#include <vector>

#include "a11y/kind.h"
#include "a11y/list_items.h"
#include "a11y/names.h"
#include "a11y/signals.h"
#include "a11y/states.h"
#include "a11y/tree.h"
#include "kernel/codepage.h"

namespace w32::a11y {
namespace {

// What clients were last told, to tell them only of changes.
struct Told {
    std::map<HWND, StateSet> states;
    std::map<HWND, std::string> texts;  // edits', ANSI, as the Text interface reads them
    // The empty node stands for no focus.
    Node focus;
    HWND active = nullptr;
};

Told& told() {
    static Told t;
    return t;
}

void put_reference_data(DBusConnection* c, const Node& source, const Event& e, const Node& about) {
    Reference ref = reference_of(about);
    send_event(c, source, e, "(so)", [&](DBusMessageIter* v) { put_reference(v, ref); });
}

void send_with_text(DBusConnection* c, const Node& source, const Event& e, const std::string& utf8) {
    send_event(c, source, e, "s", [&](DBusMessageIter* v) { put_string(v, utf8); });
}

// A state for which state_name has no name is not sent.
void state_changed(DBusConnection* c, const Node& node, int state, bool on) {
    if (const char* name = state_name(state)) send_event(c, node, Event{"Object", "StateChanged", name, on ? 1 : 0});
}

void update_states(DBusConnection* c, HWND hwnd) {
    if (!IsWindow(hwnd)) return;
    StateSet now = states_of(Node{hwnd});
    // A window met for the first time is stored without a signal, as there is nothing to compare
    // with. Otherwise the exclusive or leaves the bits that differ: from 0110 to 0011 gives 0101,
    // so bit 0 is sent as on and bit 2 as off.
    auto [it, fresh] = told().states.try_emplace(hwnd, now);
    StateSet changed = fresh ? 0 : it->second ^ now;
    it->second = now;
    for (int state = 0; state < 64; ++state)
        if (changed & (StateSet{1} << state)) state_changed(c, Node{hwnd}, state, (now >> state) & 1);
}

// A window shown or hidden shows or hides the windows within it too.
void update_states_within(DBusConnection* c, HWND hwnd) {
    update_states(c, hwnd);
    for (const Node& child : children_of(Node{hwnd}))
        if (!child.is_item()) update_states_within(c, child.hwnd);
}

bool is_top_level(const Node& node) { return parent_of(node).is_application(); }

// The window's states and text, as clients see them now, are what they were told.
void remember(HWND hwnd) {
    Node node{hwnd};
    told().states[hwnd] = states_of(node);
    // Only edit controls have their text kept, as the old text is what text_changed must report as
    // deleted.
    if (kind_of(node) == Kind::text || kind_of(node) == Kind::password_text) told().texts[hwnd] = text_of(node);
}

void created(DBusConnection* c, HWND hwnd) {
    Node node{hwnd};
    // Stored first, so that the next state or text event is measured against the window as it was
    // at creation.
    remember(hwnd);
    put_reference_data(c, parent_of(node), Event{"Object", "ChildrenChanged", "add", index_in_parent(node)}, node);
    if (is_top_level(node)) send_with_text(c, node, Event{"Window", "Create"}, name_of(node));
}

// Takes the windows within along, at any depth, because IsChild holds for all descendants. It
// relies on the window still existing, which announce has checked.
void forget_window(HWND hwnd) {
    auto within = [&](const auto& entry) { return entry.first == hwnd || IsChild(hwnd, entry.first); };
    std::erase_if(told().states, within);
    std::erase_if(told().texts, within);
    if (told().focus.hwnd == hwnd || IsChild(hwnd, told().focus.hwnd)) told().focus = Node{};
    if (told().active == hwnd) told().active = nullptr;
    forget_alert(hwnd);
}

// The parent, index and name are read from the window while it is still there; the stored data
// goes last.
void destroyed(DBusConnection* c, HWND hwnd) {
    Node node{hwnd};
    state_changed(c, node, static_cast<int>(State::defunct), true);
    put_reference_data(c, parent_of(node), Event{"Object", "ChildrenChanged", "remove", index_in_parent(node)}, node);
    if (is_top_level(node)) send_with_text(c, node, Event{"Window", "Destroy"}, name_of(node));
    forget_window(hwnd);
}

void name_changed(DBusConnection* c, HWND hwnd) {
    Node node{hwnd};
    send_with_text(c, node, Event{"Object", "PropertyChange", "accessible-name"}, name_of(node));
}

// Reports a change as the whole old text deleted and the whole new text inserted, without looking
// for the part that differs. From "ab" to "abc" clients hear a delete of 2 at 0, then an insert of
// 3 at 0. An empty side is left out.
void text_changed(DBusConnection* c, HWND hwnd) {
    Node node{hwnd};
    std::string now = text_of(node);
    std::string& before = told().texts[hwnd];
    if (now == before) return;
    if (!before.empty())
        send_with_text(c, node, Event{"Object", "TextChanged", "delete", 0, static_cast<int>(before.size())},
                       kernel::utf8_from_ansi(before));
    if (!now.empty())
        send_with_text(c, node, Event{"Object", "TextChanged", "insert", 0, static_cast<int>(now.size())},
                       kernel::utf8_from_ansi(now));
    before = now;
}

void focus_moved(DBusConnection* c, const Node& to) {
    Node from = told().focus;
    // Stored before anything is sent, and also when the focus goes nowhere. A repeat of the same
    // node stops at the next test.
    told().focus = to;
    if (from == to) return;
    // told() holds states for windows but not for items, so an item's focused state is sent
    // directly, while a window goes through update_states, which finds the changed bits itself. An
    // item that is gone gets no signal.
    if (from.is_item() && alive(from))
        state_changed(c, from, static_cast<int>(State::focused), false);
    else if (from.hwnd && !from.is_item())
        update_states(c, from.hwnd);
    if (!to.hwnd) return;
    if (to.is_item())
        state_changed(c, to, static_cast<int>(State::focused), true);
    else
        update_states(c, to.hwnd);
    send_event(c, to, Event{"Focus", "Focus"});
}

void focus_event(DBusConnection* c, HWND hwnd, LONG child) {
    if (child == CHILDID_SELF) {
        focus_moved(c, Node{hwnd});
        return;
    }
    // An item takes the focus within its list only while the list has the keyboard focus.
    if (GetFocus() == hwnd) focus_moved(c, Node{hwnd, static_cast<int>(child) - 1});
}

// The old window's Deactivate goes out before the new one's Activate. A null window means that
// nothing is active now, so only the first half runs.
void activated(DBusConnection* c, HWND hwnd) {
    HWND before = told().active;
    told().active = hwnd;
    if (before == hwnd) return;
    if (before && IsWindow(before)) {
        send_with_text(c, Node{before}, Event{"Window", "Deactivate"}, name_of(Node{before}));
        update_states(c, before);
    }
    if (!hwnd) return;
    update_states(c, hwnd);
    send_with_text(c, Node{hwnd}, Event{"Window", "Activate"}, name_of(Node{hwnd}));
}

void selection_changed(DBusConnection* c, HWND list, LONG child) {
    send_event(c, Node{list}, Event{"Object", "SelectionChanged"});
    // The same shift from one-based child to zero-based item as for the focus. The selected state
    // is read from the list at this moment and sent even if it did not change, since no item
    // states are kept.
    Node item{list, static_cast<int>(child) - 1};
    if (item.is_item() && alive(item))
        state_changed(c, item, static_cast<int>(State::selected), item_selected(list, item.item));
}

}  // namespace

void announce(DBusConnection* c, DWORD event, HWND hwnd, LONG child) {
    // These two come before the window check because they may carry no window: a null focus or
    // foreground must still clear what is remembered.
    if (event == EVENT_OBJECT_FOCUS) return focus_event(c, hwnd, child);
    if (event == EVENT_SYSTEM_FOREGROUND) return activated(c, hwnd);
    if (!hwnd || !IsWindow(hwnd)) return;
    switch (event) {
    case EVENT_OBJECT_CREATE: return created(c, hwnd);
    case EVENT_OBJECT_DESTROY: return destroyed(c, hwnd);
    case EVENT_OBJECT_SHOW:
    case EVENT_OBJECT_HIDE: return update_states_within(c, hwnd);
    case EVENT_OBJECT_STATECHANGE: return update_states(c, hwnd);
    case EVENT_OBJECT_NAMECHANGE: return name_changed(c, hwnd);
    case EVENT_OBJECT_VALUECHANGE: return text_changed(c, hwnd);
    case EVENT_OBJECT_SELECTION: return selection_changed(c, hwnd, child);
    case EVENT_SYSTEM_ALERT: return mark_alert(hwnd);
    default: return;
    }
}

void remember_existing_windows() {
    // Walks the windows with a stack of its own instead of recursion. The order does not matter,
    // as nothing is sent; items are skipped because nothing is kept for them.
    std::vector<Node> pending = children_of(Node{});
    while (!pending.empty()) {
        const Node node = pending.back();
        pending.pop_back();
        if (node.is_item()) continue;
        remember(node.hwnd);
        for (const Node& child : children_of(node)) pending.push_back(child);
    }
    // With these set, the first focus or activation event is compared with the real starting
    // point.
    told().focus = Node{GetFocus()};
    told().active = GetActiveWindow();
}

void forget_announced() { told() = Told{}; }

}  // namespace w32::a11y
