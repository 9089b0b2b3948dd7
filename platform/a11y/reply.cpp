/*
 * Builds error replies and reads typed arguments out of D-Bus messages. The readers share one
 * helper that walks to the argument by position, then check its type before taking the value. A
 * missing argument and one of another type both come back as nullopt.
 */
#include "a11y/reply.h"

namespace w32::a11y {

DBusMessage* error_reply(DBusMessage* call, const char* name, const char* text) {
    return dbus_message_new_error(call, name, text);
}

DBusMessage* invalid_args(DBusMessage* call) {
    return error_reply(call, DBUS_ERROR_INVALID_ARGS, "the arguments are not what the method takes");
}

namespace {

bool seek_argument(DBusMessage* message, int index, DBusMessageIter& it) {
    if (!dbus_message_iter_init(message, &it)) return false;
    for (int i = 0; i < index; ++i)
        if (!dbus_message_iter_next(&it)) return false;
    return true;
}

}  // namespace

std::optional<std::string> string_result(DBusMessage* message) { return string_argument(message, 0); }

std::optional<std::string> string_argument(DBusMessage* message, int index) {
    DBusMessageIter it;
    if (!seek_argument(message, index, it) || dbus_message_iter_get_arg_type(&it) != DBUS_TYPE_STRING)
        return std::nullopt;
    const char* text = nullptr;
    // The pointer refers to memory the message owns, so the text is copied and may outlive the
    // message.
    dbus_message_iter_get_basic(&it, &text);
    return std::string(text ? text : "");
}

std::optional<int32_t> int_argument(DBusMessage* message, int index) {
    DBusMessageIter it;
    if (!seek_argument(message, index, it)) return std::nullopt;
    int type = dbus_message_iter_get_arg_type(&it);
    if (type == DBUS_TYPE_INT32) {
        int32_t value = 0;
        dbus_message_iter_get_basic(&it, &value);
        return value;
    }
    if (type == DBUS_TYPE_UINT32) {
        uint32_t value = 0;
        dbus_message_iter_get_basic(&it, &value);
        // The bits are kept, so an unsigned 4294967295 arrives as -1, which a caller may treat as
        // a negative offset.
        return static_cast<int32_t>(value);
    }
    return std::nullopt;
}

}  // namespace w32::a11y
