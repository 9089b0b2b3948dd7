// The test executables' input sink: it records what the host delivers, one readable line per
// event, and is installed before any test runs.
#pragma once
#include <string>
#include <vector>

namespace display_test {

std::vector<std::string>& recorded_input();

}  // namespace display_test
