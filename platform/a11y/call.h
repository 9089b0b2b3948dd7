// One method call to one of our objects, and the interfaces that answer it.
#pragma once
#include <dbus/dbus.h>

#include <string_view>
#include <vector>

#include "a11y/node.h"

namespace w32::a11y {

struct Call {
    DBusMessage* message;
    Node node;
    std::string_view member;
};

// Each interface answers the members it knows with a reply, or null for one it does not know.
// A property is written into the variant iterator; false for one it does not know.
struct Interface {
    const char* name;
    bool (*offered)(const Node& node);
    DBusMessage* (*answer)(const Call& call);
    bool (*property)(const Node& node, std::string_view name, DBusMessageIter* it);
    const char* const* property_names;  // ends with null
};

const std::vector<Interface>& interfaces();
const Interface* find_interface(std::string_view name);

// The interfaces, one file each.
extern const Interface accessible_interface;
extern const Interface application_interface;
extern const Interface component_interface;
extern const Interface text_interface;
extern const Interface editable_text_interface;
extern const Interface action_interface;
extern const Interface selection_interface;

}  // namespace w32::a11y
