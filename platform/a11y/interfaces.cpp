/*
 * Holds the table of interfaces and finds one by its exact name, or null. The table is filled once
 * and not changed after, so the pointers handed out stay good.
 */
#include "a11y/call.h"

namespace w32::a11y {

const std::vector<Interface>& interfaces() {
    static const std::vector<Interface> all = {accessible_interface, application_interface, component_interface,
                                               text_interface,       editable_text_interface, action_interface,
                                               selection_interface};
    return all;
}

const Interface* find_interface(std::string_view name) {
    for (const Interface& i : interfaces())
        if (name == i.name) return &i;
    return nullptr;
}

}  // namespace w32::a11y
