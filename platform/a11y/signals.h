// AT-SPI events: signals of org.a11y.atspi.Event.* from the object they concern.
#pragma once
#include <dbus/dbus.h>

#include <functional>

#include "a11y/node.h"

namespace w32::a11y {

struct Event {
    const char* category;  // "Object", "Window", "Focus"
    const char* member;    // "StateChanged", "Activate", ...
    const char* detail = "";
    int detail1 = 0;
    int detail2 = 0;
};

// Sends the event with its any_data variant (the int 0 without a writer). Events are dropped
// while the bus is not taking what was sent before.
void send_event(DBusConnection* connection, const Node& source, const Event& event,
                const char* data_signature = "i", const std::function<void(DBusMessageIter*)>& data = nullptr);

}  // namespace w32::a11y
