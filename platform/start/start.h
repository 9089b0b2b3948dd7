// Starting the platform for one process, the same way for the program and for the test harness.
#pragma once
#include <windef.h>

#include <cstdint>
#include <memory>
#include <span>

#include "display/host.h"

namespace w32 {

// Installs the host with a screen of width x height, registers the dialog manager's and the
// controls' window classes and the program's .res image as its module, and returns the
// program's instance handle (null when the image is malformed).
HINSTANCE start_platform(std::unique_ptr<display::Host> host, int width, int height,
                         std::span<const uint8_t> program_res);

// Empties every table that a started platform and its program filled, folder by folder (image
// lists; windows with all that is attached to them, classes, messages, timers and input; the
// host; loaded icons; GDI objects; LZ handles; registry keys; searches, memory blocks and open
// files) and removes the host, without a message to anyone: the program must be gone. The
// modules stay loaded, as a module loaded again keeps its handle.
void stop_platform();

}  // namespace w32
