// Starting the platform for one process.
#pragma once

namespace w32 {

// Chooses the display host from the environment, sizes the screen and starts the clock.
// Prints the reason and returns false when no host can be opened.
bool start_platform();

}  // namespace w32
