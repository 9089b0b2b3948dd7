// The test executables' own w32::input: it records what the host delivers, one readable line per
// event, instead of queueing window messages.
#pragma once
#include <string>
#include <vector>

namespace display_test {

std::vector<std::string>& recorded_input();

}  // namespace display_test
