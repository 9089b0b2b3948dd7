// Closing every LZ handle the program left open, when the platform stops.
#pragma once

namespace w32::lz {

void reset();

}  // namespace w32::lz
