#include "a11y/bridge.h"

#include <time.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>

#include "a11y/bus.h"
#include "a11y/context.h"
#include "a11y/deferred.h"
#include "a11y/dispatch.h"
#include "a11y/events.h"
#include "a11y/node.h"
#include "a11y/writer.h"
#include "user/accessibility.h"

namespace w32::a11y {
namespace {

constexpr int connect_timeout_ms = 500;
constexpr int embed_timeout_ms = 5000;
// A client waits at most this long for an answer while the program sleeps; a busy program
// looks at the bus at most this often, so that it stays as fast as without the bridge.
constexpr int longest_sleep_ms = 10;
constexpr int busy_serve_interval_ms = 5;

int64_t coarse_now_ms() {
    timespec now;
    clock_gettime(CLOCK_MONOTONIC_COARSE, &now);
    return static_cast<int64_t>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

DBusHandlerResult on_message(DBusConnection* connection, DBusMessage* message, void*) {
    if (dbus_message_get_type(message) != DBUS_MESSAGE_TYPE_METHOD_CALL) return DBUS_HANDLER_RESULT_NOT_YET_HANDLED;
    DBusMessage* reply = answer(message);
    if (!dbus_message_get_no_reply(message)) dbus_connection_send(connection, reply, nullptr);
    dbus_message_unref(reply);
    return DBUS_HANDLER_RESULT_HANDLED;
}

// The registry's answer to our embedding: the desktop that is our parent.
void on_embedded(DBusPendingCall* pending, void*) {
    DBusMessage* reply = dbus_pending_call_steal_reply(pending);
    DBusMessageIter it, ref;
    if (reply && dbus_message_iter_init(reply, &it) && dbus_message_iter_get_arg_type(&it) == DBUS_TYPE_STRUCT) {
        dbus_message_iter_recurse(&it, &ref);
        const char* name = nullptr;
        const char* path = nullptr;
        if (dbus_message_iter_get_arg_type(&ref) == DBUS_TYPE_STRING) dbus_message_iter_get_basic(&ref, &name);
        dbus_message_iter_next(&ref);
        if (dbus_message_iter_get_arg_type(&ref) == DBUS_TYPE_OBJECT_PATH) dbus_message_iter_get_basic(&ref, &path);
        if (name && path) context().desktop = Reference{name, path};
    }
    if (reply) dbus_message_unref(reply);
    dbus_pending_call_unref(pending);
}

void embed(DBusConnection* connection) {
    DBusMessage* message = dbus_message_new_method_call("org.a11y.atspi.Registry", application_path,
                                                        "org.a11y.atspi.Socket", "Embed");
    DBusMessageIter it;
    dbus_message_iter_init_append(message, &it);
    put_reference(&it, reference_of(Node{}));
    DBusPendingCall* pending = nullptr;
    if (dbus_connection_send_with_reply(connection, message, &pending, embed_timeout_ms) && pending)
        dbus_pending_call_set_notify(pending, on_embedded, nullptr, nullptr);
    dbus_message_unref(message);
}

class Bridge final : public user::AccessibilitySink {
public:
    explicit Bridge(DBusConnection* connection) : connection_(connection) {}
    ~Bridge() override {
        dbus_connection_close(connection_);
        dbus_connection_unref(connection_);
    }

    void win_event(DWORD event, HWND hwnd, LONG object, LONG child) override {
        DWORD error = GetLastError();  // the program's last error is its own
        announce(connection_, event, hwnd, child);
        SetLastError(error);
    }

    int serve(bool about_to_wait) override {
        if (serving_ || (!about_to_wait && coarse_now_ms() - last_served_ms_ < busy_serve_interval_ms))
            return longest_sleep_ms;
        DWORD error = GetLastError();
        int longest = serve_now();
        SetLastError(error);
        return longest;
    }

private:
    int serve_now() {
        last_served_ms_ = coarse_now_ms();
        if (!dbus_connection_read_write(connection_, 0) || !dbus_connection_get_is_connected(connection_)) {
            stop_bridge();  // the bus went away: the program goes on without it
            return -1;
        }
        serving_ = true;
        while (dbus_connection_dispatch(connection_) == DBUS_DISPATCH_DATA_REMAINS) {
        }
        serving_ = false;
        bool acted = run_deferred();
        dbus_connection_read_write(connection_, 0);  // sends the answers without waiting
        return acted ? 0 : longest_sleep_ms;
    }

    DBusConnection* connection_;
    bool serving_ = false;
    int64_t last_served_ms_ = 0;
};

std::unique_ptr<Bridge>& bridge() {
    static std::unique_ptr<Bridge> b;
    return b;
}

bool switched_off() {
    const char* off = std::getenv("NO_AT_BRIDGE");
    return off && std::strcmp(off, "1") == 0;
}

}  // namespace

bool start_bridge(const std::string& program_name) {
    if (bridge() || switched_off()) return false;
    std::optional<std::string> address = accessibility_bus_address();
    if (!address) return false;
    DBusConnection* connection = connect_to_bus(*address, connect_timeout_ms);
    if (!connection) return false;
    static const DBusObjectPathVTable handlers{nullptr, on_message, nullptr, nullptr, nullptr, nullptr};
    dbus_connection_register_fallback(connection, "/org/a11y/atspi", &handlers, nullptr);
    context() = Context{dbus_bus_get_unique_name(connection), program_name, {}, 0};
    bridge() = std::make_unique<Bridge>(connection);
    embed(connection);
    user::set_accessibility_sink(bridge().get());
    return true;
}

void stop_bridge() {
    user::set_accessibility_sink(nullptr);
    forget_deferred();
    forget_announced();
    bridge().reset();
}

}  // namespace w32::a11y
