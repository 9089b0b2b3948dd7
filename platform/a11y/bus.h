// Reaching the desktop's accessibility bus without waiting on a desktop that has none: the
// address comes from AT_SPI_BUS_ADDRESS, or from org.a11y.Bus on the session bus when that
// service is running. Nothing is started, nothing is launched, nothing is said when there is
// no bus.
#pragma once
#include <dbus/dbus.h>

#include <optional>
#include <string>

namespace w32::a11y {

std::optional<std::string> accessibility_bus_address();

// A private connection to the bus at address, registered with it; null when it cannot be had
// within timeout_ms for each step.
DBusConnection* connect_to_bus(const std::string& address, int timeout_ms);
void close_bus(DBusConnection* connection);

}  // namespace w32::a11y
