// org.a11y.atspi.Selection: the chosen items of a list, chosen as a click would choose them,
// once the bus has been answered.
#include "a11y/call.h"
#include "a11y/deferred.h"
#include "a11y/kind.h"
#include "a11y/list_items.h"
#include "a11y/reply.h"

namespace w32::a11y {
namespace {

// Items carry their list's handle, so they are ruled out before the kind is asked: the interface
// belongs to the list itself.
bool lists(const Node& node) { return !node.is_application() && !node.is_item() && is_list(kind_of(node)); }

// The handle and the items are captured by value because this call has returned by the time the
// work runs. The window is tested before each item, not once, since it may go away between two
// choices.
void choose_later(HWND list, std::vector<int> items, bool on) {
    defer([list, items, on] {
        for (int item : items)
            if (IsWindow(list)) choose_item(list, item, on);
    });
}

DBusMessage* bool_reply(DBusMessage* message, bool value) {
    return reply_with(message, [&](DBusMessageIter* it) { put_bool(it, value); });
}

// Handles the two members that take no index. The replies go out before the list changes, so true
// means the request was accepted.
DBusMessage* answer_without_index(const Call& call) {
    HWND list = call.node.hwnd;
    std::vector<int> selected = selected_items(list);
    if (call.member == "ClearSelection") {
        // Works on the items selected at the time of the call; one selected after it, before the
        // deferred work runs, is left alone.
        choose_later(list, selected, false);
        return bool_reply(call.message, true);
    }
    if (call.member == "SelectAll") {
        bool can = multiple_selection(list);
        std::vector<int> all;
        // With single selection the loop never starts, so nothing is chosen and the reply is
        // false.
        for (int i = 0; can && i < item_count(list); ++i) all.push_back(i);
        choose_later(list, all, true);
        return bool_reply(call.message, can);
    }
    return nullptr;
}

// The presence of an integer argument picks the path: without one only the members above can
// match, and the others end in nullptr.
DBusMessage* answer_selection(const Call& call) {
    std::string_view m = call.member;
    std::optional<int32_t> index = int_argument(call.message, 0);
    if (!index) return answer_without_index(call);
    HWND list = call.node.hwnd;
    std::vector<int> selected = selected_items(list);
    // The index has two meanings. For IsChildSelected, SelectChild and DeselectChild it is an item
    // of the list; for GetSelectedChild and DeselectSelectedChild it is a position among the
    // selected ones. With items 2 and 5 selected, index 1 is item 1 in the first sense and item 5
    // in the second.
    bool is_item = *index >= 0 && *index < item_count(list);
    bool is_selected_index = *index >= 0 && *index < static_cast<int>(selected.size());
    if (m == "GetSelectedChild") {
        Reference ref = is_selected_index ? reference_of(Node{list, selected[static_cast<size_t>(*index)]}) : null_reference();
        return reply_with(call.message, [&](DBusMessageIter* it) { put_reference(it, ref); });
    }
    if (m == "IsChildSelected") return bool_reply(call.message, is_item && item_selected(list, *index));
    if (m == "SelectChild") {
        if (is_item) choose_later(list, {*index}, true);
        return bool_reply(call.message, is_item);
    }
    if (m == "DeselectChild") {
        if (is_item) choose_later(list, {*index}, false);
        return bool_reply(call.message, is_item);
    }
    if (m == "DeselectSelectedChild") {
        if (is_selected_index) choose_later(list, {selected[static_cast<size_t>(*index)]}, false);
        return bool_reply(call.message, is_selected_index);
    }
    return nullptr;
}

bool selection_property(const Node& node, std::string_view name, DBusMessageIter* it) {
    if (name != "NSelectedChildren") return false;
    int count = static_cast<int>(selected_items(node.hwnd).size());
    put_variant(it, "i", [&](DBusMessageIter* v) { put_int(v, count); });
    return true;
}

constexpr const char* selection_properties[] = {"NSelectedChildren", nullptr};

}  // namespace

const Interface selection_interface{"org.a11y.atspi.Selection", lists, answer_selection, selection_property,
                                    selection_properties};

}  // namespace w32::a11y
