// Writing D-Bus message arguments: the few shapes that the accessibility interfaces answer with.
#pragma once
#include <dbus/dbus.h>

#include <cstdint>
#include <string>
#include <string_view>

namespace w32::a11y {

// One object on the bus: the connection's unique name and an object path.
struct Reference {
    std::string bus_name;
    std::string path;
};

void put_string(DBusMessageIter* it, std::string_view utf8);
void put_int(DBusMessageIter* it, int32_t value);
void put_uint(DBusMessageIter* it, uint32_t value);
void put_bool(DBusMessageIter* it, bool value);
void put_short(DBusMessageIter* it, int16_t value);
void put_double(DBusMessageIter* it, double value);
void put_reference(DBusMessageIter* it, const Reference& ref);

// Opens a container (DBUS_TYPE_ARRAY, _STRUCT, _VARIANT, _DICT_ENTRY), lets `fill` write
// into it and closes it. signature: the element's (array) or content's (variant) type.
template <typename Fill>
void put_container(DBusMessageIter* it, int type, const char* signature, Fill fill) {
    DBusMessageIter inner;
    dbus_message_iter_open_container(it, type, signature, &inner);
    fill(&inner);
    dbus_message_iter_close_container(it, &inner);
}

template <typename Fill>
void put_variant(DBusMessageIter* it, const char* signature, Fill fill) {
    put_container(it, DBUS_TYPE_VARIANT, signature, fill);
}

// An empty a{sv} or a{ss}.
void put_empty_dict(DBusMessageIter* it, const char* entry_signature);

}  // namespace w32::a11y
