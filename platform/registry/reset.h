// Emptying the registry's handle table when the platform stops: the keys the program left open
// are closed, and what they changed is saved as their closing would save it.
#pragma once

namespace w32::registry {

void reset();

}  // namespace w32::registry
