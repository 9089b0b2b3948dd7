// org.a11y.atspi.Component: where an object is on the screen. Coordinates are the screen's;
// a client may ask them relative to the object's top-level window or its parent.
#include "a11y/call.h"
#include "a11y/deferred.h"
#include "a11y/kind.h"
#include "a11y/list_items.h"
#include "a11y/reply.h"
#include "a11y/tree.h"

namespace w32::a11y {
namespace {

// The numbers a client sends to say what its coordinates are relative to. Any other number acts as
// screen, because origin_for then falls through to a zero origin.
enum Coordinates { screen = 0, window = 1, parent = 2 };

// An item has no window of its own, so its rectangle comes from the list. If GetWindowRect fails,
// the rectangle stays all zero.
RECT extents_on_screen(const Node& node) {
    if (node.is_item()) return item_rect_on_screen(node.hwnd, node.item);
    RECT r{};
    GetWindowRect(node.hwnd, &r);
    return r;
}

// The screen position that counts as (0, 0) in the asked coordinates; extents subtracts it.
POINT origin_for(const Node& node, uint32_t coordinates) {
    if (coordinates == window) {
        RECT top = extents_on_screen(Node{top_level_of(node.hwnd)});
        return POINT{top.left, top.top};
    }
    if (coordinates == parent) {
        Node up = parent_of(node);
        // A top-level window's parent is the application, which has no rectangle, so its parent
        // coordinates are screen coordinates.
        if (up.is_application()) return POINT{0, 0};
        RECT r = extents_on_screen(up);
        return POINT{r.left, r.top};
    }
    return POINT{0, 0};
}

// Shifts both corners by the same origin, so the size does not change. A control from 340 to 400
// in a window whose left edge is 300 runs from 40 to 100 in window coordinates.
RECT extents(const Node& node, uint32_t coordinates) {
    RECT r = extents_on_screen(node);
    POINT origin = origin_for(node, coordinates);
    return RECT{r.left - origin.x, r.top - origin.y, r.right - origin.x, r.bottom - origin.y};
}

struct PointArgs {
    POINT at;
    uint32_t coordinates;
};

std::optional<PointArgs> point_args(DBusMessage* message) {
    std::optional<int32_t> x = int_argument(message, 0), y = int_argument(message, 1), c = int_argument(message, 2);
    if (!x || !y || !c) return std::nullopt;
    // A negative number wraps to a large unsigned one, matches neither window nor parent, and so
    // counts as screen.
    return PointArgs{POINT{*x, *y}, static_cast<uint32_t>(*c)};
}

// The right and bottom edges lie outside: a rectangle from 10 to 20 holds 10 to 19, so two
// neighbours sharing an edge do not both claim the point.
bool contains(const Node& node, const PointArgs& args) {
    RECT r = extents(node, args.coordinates);
    return args.at.x >= r.left && args.at.x < r.right && args.at.y >= r.top && args.at.y < r.bottom;
}

// Looks one level down and takes the first hit in the order of children_of. Without a hit it
// returns the empty node, which reads as the application and which answer_component turns into a
// null reference.
Node child_at(const Node& node, const PointArgs& args) {
    for (const Node& child : children_of(node))
        if (contains(child, args)) return child;
    return Node{};
}

// Runs after the reply has been made, so the window may be gone by then and is checked again. The
// list gets the focus before its item is chosen, because focus_event in events.cpp passes over
// items of a list without the keyboard focus.
void grab_focus(const Node& node) {
    defer([node] {
        if (!IsWindow(node.hwnd)) return;
        SetFocus(node.hwnd);
        if (node.is_item()) choose_item(node.hwnd, node.item, true);
    });
}

DBusMessage* answer_component(const Call& call) {
    const Node& node = call.node;
    auto reply = [&](auto fill) { return reply_with(call.message, fill); };
    // Both need the same rectangle: GetExtents packs left, top, width and height into one struct,
    // while GetPosition returns two separate integers.
    if (call.member == "GetExtents" || call.member == "GetPosition") {
        std::optional<int32_t> coordinates = int_argument(call.message, 0);
        if (!coordinates) return invalid_args(call.message);
        RECT r = extents(node, static_cast<uint32_t>(*coordinates));
        bool whole = call.member == "GetExtents";
        return reply([&](DBusMessageIter* it) {
            if (!whole) {
                put_int(it, r.left);
                put_int(it, r.top);
                return;
            }
            put_container(it, DBUS_TYPE_STRUCT, nullptr, [&](DBusMessageIter* s) {
                for (LONG v : {r.left, r.top, r.right - r.left, r.bottom - r.top}) put_int(s, v);
            });
        });
    }
    if (call.member == "GetSize") {
        RECT r = extents_on_screen(node);
        return reply([&](DBusMessageIter* it) {
            put_int(it, r.right - r.left);
            put_int(it, r.bottom - r.top);
        });
    }
    if (call.member == "Contains" || call.member == "GetAccessibleAtPoint") {
        std::optional<PointArgs> args = point_args(call.message);
        if (!args) return invalid_args(call.message);
        if (call.member == "Contains") return reply([&](DBusMessageIter* it) { put_bool(it, contains(node, *args)); });
        Node found = child_at(node, *args);
        Reference ref = found.is_application() ? null_reference() : reference_of(found);
        return reply([&](DBusMessageIter* it) { put_reference(it, ref); });
    }
    if (call.member == "GetLayer") {
        bool top = !node.is_item() && kind_of(node) != Kind::panel && parent_of(node).is_application();
        return reply([&](DBusMessageIter* it) { put_uint(it, top ? 7 : 3); });  // window, widget
    }
    if (call.member == "GetMDIZOrder") return reply([](DBusMessageIter* it) { put_short(it, -1); });
    if (call.member == "GetAlpha") return reply([](DBusMessageIter* it) { put_double(it, 1.0); });
    if (call.member == "GrabFocus") {
        grab_focus(node);
        return reply([](DBusMessageIter* it) { put_bool(it, true); });
    }
    return nullptr;
}

// Together with the empty name list this makes Get answer with an unknown property and GetAll with
// an empty dictionary.
bool no_property(const Node&, std::string_view, DBusMessageIter*) { return false; }
// The application has no window to measure, so it does not offer this interface.
bool on_screen(const Node& node) { return !node.is_application(); }
constexpr const char* no_properties[] = {nullptr};

}  // namespace

const Interface component_interface{"org.a11y.atspi.Component", on_screen, answer_component, no_property,
                                    no_properties};

}  // namespace w32::a11y
