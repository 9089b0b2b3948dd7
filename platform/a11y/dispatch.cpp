/*
 * Takes a method call, finds the node that its path names and builds the reply. answer serves the
 * cache path itself and resolves other paths; answer_node then checks that the node is alive and
 * passes the call to the property functions or to the interface the message names. A handler
 * returns null for a member it does not know, and answer_node turns that into an error reply. The
 * caller owns the reply and has to send and release it.
 */
#include "a11y/dispatch.h"

#include <string>

#include "a11y/call.h"
#include "a11y/context.h"
#include "a11y/reply.h"
#include "a11y/writer.h"

namespace w32::a11y {
namespace {

constexpr const char* properties_interface = "org.freedesktop.DBus.Properties";

DBusMessage* unknown_object(DBusMessage* call) {
    return error_reply(call, DBUS_ERROR_UNKNOWN_OBJECT, "the object is gone");
}

// An interface that exists but does not suit this node gives null, just like an unknown name, so
// callers need one test for both.
const Interface* offered_interface(const Node& node, const std::string& name) {
    const Interface* i = find_interface(name);
    return i && i->offered(node) ? i : nullptr;
}

DBusMessage* get_property(DBusMessage* call, const Node& node) {
    std::optional<std::string> iface = string_argument(call, 0), name = string_argument(call, 1);
    if (!iface || !name) return invalid_args(call);
    const Interface* i = offered_interface(node, *iface);
    if (!i) return error_reply(call, DBUS_ERROR_UNKNOWN_INTERFACE, "the object does not offer that interface");
    DBusMessage* reply = dbus_message_new_method_return(call);
    DBusMessageIter it;
    dbus_message_iter_init_append(reply, &it);
    if (i->property(node, *name, &it)) return reply;
    // The property function writes straight into the reply, so the reply had to exist before the
    // name was known to be good. It is released here and an error takes its place.
    dbus_message_unref(reply);
    return error_reply(call, DBUS_ERROR_UNKNOWN_PROPERTY, "no such property");
}

DBusMessage* all_properties(DBusMessage* call, const Node& node) {
    std::optional<std::string> iface = string_argument(call, 0);
    if (!iface) return invalid_args(call);
    const Interface* i = offered_interface(node, *iface);
    if (!i) return error_reply(call, DBUS_ERROR_UNKNOWN_INTERFACE, "the object does not offer that interface");
    return reply_with(call, [&](DBusMessageIter* it) {
        put_container(it, DBUS_TYPE_ARRAY, "{sv}", [&](DBusMessageIter* a) {
            // Each entry is a key followed by the variant that property writes. The key is already
            // in when property is called, so property_names may list only names that property
            // knows; otherwise the entry would lack its value.
            for (const char* const* name = i->property_names; *name; ++name)
                put_container(a, DBUS_TYPE_DICT_ENTRY, nullptr, [&](DBusMessageIter* e) {
                    put_string(e, *name);
                    i->property(node, *name, e);
                });
        });
    });
}

// The registry numbers the application through its Id property; nothing else is writable.
DBusMessage* set_property(DBusMessage* call, const Node& node) {
    std::optional<std::string> iface = string_argument(call, 0), name = string_argument(call, 1);
    DBusMessageIter it, value;
    // A missing string argument compares unequal and ends the test early. The two steps forward
    // pass the interface and property names and leave the iterator on the third argument, the
    // variant with the new value.
    bool is_id = node.is_application() && iface == "org.a11y.atspi.Application" && name == "Id" &&
                 dbus_message_iter_init(call, &it) && dbus_message_iter_next(&it) && dbus_message_iter_next(&it) &&
                 dbus_message_iter_get_arg_type(&it) == DBUS_TYPE_VARIANT;
    if (!is_id) return error_reply(call, DBUS_ERROR_PROPERTY_READ_ONLY, "the property cannot be set");
    dbus_message_iter_recurse(&it, &value);
    if (dbus_message_iter_get_arg_type(&value) == DBUS_TYPE_INT32) dbus_message_iter_get_basic(&value, &context().application_id);
    return dbus_message_new_method_return(call);
}

// Null for another member, which answer_node reports as an unknown method.
DBusMessage* answer_properties(DBusMessage* call, const Node& node, std::string_view member) {
    if (member == "Get") return get_property(call, node);
    if (member == "GetAll") return all_properties(call, node);
    if (member == "Set") return set_property(call, node);
    return nullptr;
}

// The cache that some clients fill from at the start: we keep none, every answer is fresh.
DBusMessage* answer_cache(DBusMessage* call) {
    return reply_with(call, [](DBusMessageIter* it) {
        // The element signature is needed even though nothing is put in: an empty D-Bus array
        // still carries its element type.
        put_container(it, DBUS_TYPE_ARRAY, "((so)(so)(so)iiassusau)", [](DBusMessageIter*) {});
    });
}

DBusMessage* answer_node(DBusMessage* call, const Node& node) {
    const char* iface = dbus_message_get_interface(call);
    const char* member = dbus_message_get_member(call);
    // D-Bus lets a method call omit its interface, but the routing below depends on it, so such a
    // call is refused.
    if (!iface || !member) return error_reply(call, DBUS_ERROR_UNKNOWN_METHOD, "no interface given");
    // A node that is gone still has GetState passed to the Accessible interface, whichever
    // interface the message named. Other members get the unknown object error.
    if (!alive(node)) {
        bool asks_state = std::string_view(member) == "GetState";
        return asks_state ? find_interface("org.a11y.atspi.Accessible")->answer(Call{call, node, member})
                          : unknown_object(call);
    }
    DBusMessage* reply = nullptr;
    if (std::string_view(iface) == properties_interface) {
        reply = answer_properties(call, node, member);
    } else if (const Interface* i = offered_interface(node, iface)) {
        reply = i->answer(Call{call, node, member});
    }
    return reply ? reply : error_reply(call, DBUS_ERROR_UNKNOWN_METHOD, "no such method");
}

}  // namespace

DBusMessage* answer(DBusMessage* call) {
    const char* path = dbus_message_get_path(call);
    if (path && std::string_view(path) == "/org/a11y/atspi/cache") return answer_cache(call);
    // A message without a path and a path that names no node end in the same error as a node that
    // is gone.
    std::optional<Node> node = path ? node_from_path(path) : std::nullopt;
    if (!node) return unknown_object(call);
    return answer_node(call, *node);
}

}  // namespace w32::a11y
