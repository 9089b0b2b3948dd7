// The accessibility bridge: the platform's windows as AT-SPI 2 objects on the desktop's
// accessibility bus, for screen readers and other assistive tools.
#pragma once
#include <string>

namespace w32::a11y {

// Joins the accessibility bus, unless NO_AT_BRIDGE=1 or there is none to reach, and tells the
// window manager to report to the bridge. program_name (UTF-8) names the application. False
// when there is no bridge; the program runs the same either way.
bool start_bridge(const std::string& program_name);
void stop_bridge();

}  // namespace w32::a11y
