/*
 * Builds one AT-SPI event signal and queues it on the connection. The source node gives the object
 * path, the event's category completes the interface name, and the body follows in a fixed order.
 */
#include "a11y/signals.h"

#include <string>

#include "a11y/writer.h"

namespace w32::a11y {
namespace {

// What may wait for the bus to read it; past this, a stalled bus loses events, never time.
constexpr long most_waiting_bytes = 1 << 20;

}  // namespace

void send_event(DBusConnection* connection, const Node& source, const Event& event, const char* data_signature,
                const std::function<void(DBusMessageIter*)>& data) {
    // Tested before anything is built, so a dropped event costs almost nothing.
    if (!connection || dbus_connection_get_outgoing_size(connection) > most_waiting_bytes) return;
    std::string path = path_of(source);
    std::string iface = std::string("org.a11y.atspi.Event.") + event.category;
    DBusMessage* signal = dbus_message_new_signal(path.c_str(), iface.c_str(), event.member);
    if (!signal) return;
    DBusMessageIter it;
    dbus_message_iter_init_append(signal, &it);
    put_string(&it, event.detail);
    put_int(&it, event.detail1);
    put_int(&it, event.detail2);
    // The data writer must put exactly one value of type data_signature; the default "i" matches
    // the 0.
    put_variant(&it, data_signature, [&](DBusMessageIter* v) {
        if (data)
            data(v);
        else
            put_int(v, 0);
    });
    put_empty_dict(&it, "{sv}");
    // Sending only queues the signal and takes its own reference, so ours is released next.
    dbus_connection_send(connection, signal, nullptr);
    dbus_message_unref(signal);
}

}  // namespace w32::a11y
