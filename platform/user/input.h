// The window manager's side of the host's input: it implements the display's input sink, which
// start_platform installs, and turns what arrives into queued messages (hit-testing, capture,
// focus, double clicks, Alt as WM_SYS* keys). The display's hosts and the test harness feed
// that one sink.
#pragma once
#include "display/input_sink.h"

namespace w32::user {

display::InputSink& window_manager_input();

}  // namespace w32::user
