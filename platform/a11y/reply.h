// Answers to method calls and the reading of their arguments.
#pragma once
#include <dbus/dbus.h>

#include <optional>
#include <string>

namespace w32::a11y {

template <typename Fill>
DBusMessage* reply_with(DBusMessage* call, Fill fill) {
    DBusMessage* reply = dbus_message_new_method_return(call);
    DBusMessageIter it;
    dbus_message_iter_init_append(reply, &it);
    fill(&it);
    return reply;
}

DBusMessage* error_reply(DBusMessage* call, const char* name, const char* text);
DBusMessage* invalid_args(DBusMessage* call);

// The first argument of a message, when it is of that type.
std::optional<std::string> string_result(DBusMessage* message);
// The argument at index (from 0), when it is of that type (an int may come as an unsigned one).
std::optional<int32_t> int_argument(DBusMessage* message, int index);
std::optional<std::string> string_argument(DBusMessage* message, int index);

}  // namespace w32::a11y
