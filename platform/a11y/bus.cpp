#include "a11y/bus.h"

#include <sys/stat.h>

#include <cstdlib>

#include "a11y/reply.h"

namespace w32::a11y {
namespace {

constexpr int step_timeout_ms = 500;

std::optional<std::string> session_bus_address() {
    const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    if (address && *address) return std::string(address);
    // The desktop's usual place; libdbus's own fallback would launch a bus, which we never do.
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (!runtime || !*runtime) return std::nullopt;
    std::string socket = std::string(runtime) + "/bus";
    struct stat st;
    if (stat(socket.c_str(), &st) != 0 || !S_ISSOCK(st.st_mode)) return std::nullopt;
    return "unix:path=" + socket;
}

// The reply of one call to the bus daemon or a service, within the timeout; null otherwise.
DBusMessage* call(DBusConnection* connection, DBusMessage* message, int timeout_ms) {
    dbus_message_set_auto_start(message, FALSE);
    DBusMessage* reply = dbus_connection_send_with_reply_and_block(connection, message, timeout_ms, nullptr);
    dbus_message_unref(message);
    return reply;
}

bool a11y_bus_is_running(DBusConnection* session) {
    DBusMessage* ask = dbus_message_new_method_call("org.freedesktop.DBus", "/org/freedesktop/DBus",
                                                    "org.freedesktop.DBus", "NameHasOwner");
    const char* name = "org.a11y.Bus";
    dbus_message_append_args(ask, DBUS_TYPE_STRING, &name, DBUS_TYPE_INVALID);
    DBusMessage* reply = call(session, ask, step_timeout_ms);
    dbus_bool_t owned = FALSE;
    if (reply) {
        if (!dbus_message_get_args(reply, nullptr, DBUS_TYPE_BOOLEAN, &owned, DBUS_TYPE_INVALID)) owned = FALSE;
        dbus_message_unref(reply);
    }
    return owned;
}

std::optional<std::string> address_from(DBusConnection* session) {
    if (!a11y_bus_is_running(session)) return std::nullopt;
    DBusMessage* ask = dbus_message_new_method_call("org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress");
    DBusMessage* reply = call(session, ask, step_timeout_ms);
    if (!reply) return std::nullopt;
    std::optional<std::string> address = string_result(reply);
    dbus_message_unref(reply);
    if (address && address->empty()) return std::nullopt;
    return address;
}

}  // namespace

void close_bus(DBusConnection* connection) {
    dbus_connection_close(connection);
    dbus_connection_unref(connection);
}

DBusConnection* connect_to_bus(const std::string& address, int timeout_ms) {
    DBusConnection* connection = dbus_connection_open_private(address.c_str(), nullptr);
    if (!connection) return nullptr;
    dbus_connection_set_exit_on_disconnect(connection, FALSE);
    // Hello by hand, so that a bus that does not answer cannot hold the program for long.
    DBusMessage* hello =
        dbus_message_new_method_call("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "Hello");
    DBusMessage* reply = call(connection, hello, timeout_ms);
    std::optional<std::string> name = reply ? string_result(reply) : std::nullopt;
    if (reply) dbus_message_unref(reply);
    if (!name || !dbus_bus_set_unique_name(connection, name->c_str())) {
        close_bus(connection);
        return nullptr;
    }
    return connection;
}

std::optional<std::string> accessibility_bus_address() {
    const char* direct = std::getenv("AT_SPI_BUS_ADDRESS");
    if (direct && *direct) return std::string(direct);
    std::optional<std::string> session_address = session_bus_address();
    if (!session_address) return std::nullopt;
    DBusConnection* session = connect_to_bus(*session_address, step_timeout_ms);
    if (!session) return std::nullopt;
    std::optional<std::string> address = address_from(session);
    close_bus(session);
    return address;
}

}  // namespace w32::a11y
