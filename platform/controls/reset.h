// Emptying the controls' own table when the platform stops: every image list goes. A control's
// state goes with its window, when the window manager empties its tables.
#pragma once

namespace w32::controls {

void reset();

}  // namespace w32::controls
