#include "a11y/writer.h"

namespace w32::a11y {

void put_string(DBusMessageIter* it, std::string_view utf8) {
    // libdbus takes NUL-terminated text and refuses malformed UTF-8 by aborting: our texts come
    // converted from the ANSI code page, so they are well formed; the copy adds the terminator.
    std::string text(utf8);
    const char* p = text.c_str();
    dbus_message_iter_append_basic(it, DBUS_TYPE_STRING, &p);
}

void put_int(DBusMessageIter* it, int32_t value) { dbus_message_iter_append_basic(it, DBUS_TYPE_INT32, &value); }
void put_uint(DBusMessageIter* it, uint32_t value) { dbus_message_iter_append_basic(it, DBUS_TYPE_UINT32, &value); }
void put_short(DBusMessageIter* it, int16_t value) { dbus_message_iter_append_basic(it, DBUS_TYPE_INT16, &value); }
void put_double(DBusMessageIter* it, double value) { dbus_message_iter_append_basic(it, DBUS_TYPE_DOUBLE, &value); }

void put_bool(DBusMessageIter* it, bool value) {
    dbus_bool_t b = value ? TRUE : FALSE;
    dbus_message_iter_append_basic(it, DBUS_TYPE_BOOLEAN, &b);
}

void put_reference(DBusMessageIter* it, const Reference& ref) {
    put_container(it, DBUS_TYPE_STRUCT, nullptr, [&](DBusMessageIter* s) {
        put_string(s, ref.bus_name);
        const char* path = ref.path.c_str();
        dbus_message_iter_append_basic(s, DBUS_TYPE_OBJECT_PATH, &path);
    });
}

void put_empty_dict(DBusMessageIter* it, const char* entry_signature) {
    put_container(it, DBUS_TYPE_ARRAY, entry_signature, [](DBusMessageIter*) {});
}

}  // namespace w32::a11y
