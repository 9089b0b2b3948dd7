// W32_EXIT_AFTER_FIRST_PRESENT: a host that ends the process with exit code 0 once its first
// frame is shown, whichever host shows it; the start-up benchmark times runs with it.
#pragma once
#include <memory>

#include "display/host.h"

namespace w32::display {

std::unique_ptr<Host> exit_after_first_present(std::unique_ptr<Host> shown);

}  // namespace w32::display
