// Removing the host and the input sink when the platform stops; input that comes after is
// dropped, and a quiet headless host answers whoever still asks.
#pragma once

namespace w32::display {

void reset();

}  // namespace w32::display
