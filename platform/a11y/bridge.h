// The accessibility bridge: the platform's windows as AT-SPI 2 objects on the desktop's
// accessibility bus, for screen readers and other assistive tools.
#pragma once
#include <string>

namespace w32::a11y {

// Joins the accessibility bus, unless NO_AT_BRIDGE=1, and tells the window manager to report to
// the bridge. The joining goes on beside the program; when there is no bus to reach the bridge
// stops at the message loop's next turn. program_name (UTF-8) names the application. False
// when the bridge is switched off or runs already; the program runs the same either way.
bool start_bridge(const std::string& program_name);
void stop_bridge();
// Whether the bridge has joined the bus and answers its clients.
bool bridge_connected();

}  // namespace w32::a11y
