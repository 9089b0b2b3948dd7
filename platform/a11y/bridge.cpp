#include "a11y/bridge.h"

#include <time.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>

#include "a11y/bus.h"
#include "a11y/context.h"
#include "a11y/deferred.h"
#include "a11y/dispatch.h"
#include "a11y/events.h"
#include "a11y/node.h"
#include "a11y/writer.h"
#include "kernel/errors.h"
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

// Joining the bus takes a few round trips to two bus daemons: a thread of its own makes them, so
// that the program never waits for them, and the message loop takes the connection over at its
// first turn after. Until then nothing is reported: the windows there by then are taken as
// clients will first see them, and their changes are reported from there.
class Joining {
public:
    static std::shared_ptr<Joining> start() {
        auto joining = std::make_shared<Joining>();
        std::thread([joining] { joining->finish(join_bus()); }).detach();
        return joining;
    }

    // The connection once the thread is done (null when there was no bus to join), or nullopt
    // while it is not.
    std::optional<DBusConnection*> take() {
        std::lock_guard<std::mutex> hold(lock_);
        if (!done_) return std::nullopt;
        return std::exchange(connection_, nullptr);
    }

    // Nobody wants the connection any more; the thread closes it if it is still making it.
    void abandon() {
        std::lock_guard<std::mutex> hold(lock_);
        abandoned_ = true;
        if (connection_) close_bus(std::exchange(connection_, nullptr));
    }

private:
    static DBusConnection* join_bus() {
        std::optional<std::string> address = accessibility_bus_address();
        return address ? connect_to_bus(*address, connect_timeout_ms) : nullptr;
    }

    void finish(DBusConnection* connection) {
        std::lock_guard<std::mutex> hold(lock_);
        done_ = true;
        if (abandoned_ && connection)
            close_bus(connection);
        else
            connection_ = connection;
    }

    std::mutex lock_;
    bool done_ = false;
    bool abandoned_ = false;
    DBusConnection* connection_ = nullptr;
};

class Bridge final : public user::AccessibilitySink {
public:
    Bridge() = default;
    ~Bridge() override {
        if (joining_) joining_->abandon();
        if (connection_) close_bus(connection_);
    }

    void win_event(DWORD event, HWND hwnd, LONG object, LONG child) override {
        if (!connection_) return;
        const kernel::LastErrorKept kept;
        announce(connection_, event, hwnd, child);
    }

    int serve(bool about_to_wait) override {
        if (serving_ || (!about_to_wait && coarse_now_ms() - last_served_ms_ < busy_serve_interval_ms))
            return longest_sleep_ms;
        const kernel::LastErrorKept kept;
        return serve_turn();
    }

    bool connected() const { return connection_ != nullptr; }

private:
    // The joining starts once the program first has nothing to do, after its first frame.
    int serve_turn() {
        if (!connection_ && !joining_) {
            joining_ = Joining::start();
            return longest_sleep_ms;
        }
        if (!connection_) {
            std::optional<DBusConnection*> joined = joining_->take();
            if (!joined) return longest_sleep_ms;  // still joining
            joining_.reset();
            if (!*joined) {
                stop_bridge();  // no bus to join: the program goes on without
                return -1;
            }
            adopt(*joined);
        }
        return serve_now();
    }

    void adopt(DBusConnection* connection) {
        connection_ = connection;
        static const DBusObjectPathVTable handlers{nullptr, on_message, nullptr, nullptr, nullptr, nullptr};
        dbus_connection_register_fallback(connection_, "/org/a11y/atspi", &handlers, nullptr);
        context().bus_name = dbus_bus_get_unique_name(connection_);
        remember_existing_windows();
        embed(connection_);
    }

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

    std::shared_ptr<Joining> joining_;
    DBusConnection* connection_ = nullptr;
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
    dbus_threads_init_default();  // the joining thread and the message loop share libdbus
    context() = Context{"", program_name, {}, 0};
    bridge() = std::make_unique<Bridge>();
    user::set_accessibility_sink(bridge().get());
    return true;
}

bool bridge_connected() { return bridge() && bridge()->connected(); }

void stop_bridge() {
    user::set_accessibility_sink(nullptr);
    forget_deferred();
    forget_announced();
    bridge().reset();
}

}  // namespace w32::a11y
