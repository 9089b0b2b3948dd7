// Helpers for looking at decoded pictures.
#pragma once
#include <cstdint>
#include <set>
#include <vector>

namespace restest {

// The sixteen colours of the standard VGA palette as 0x00RRGGBB.
const std::set<uint32_t>& vga_colours();
// The colours of the opaque pixels.
std::set<uint32_t> opaque_colours(const std::vector<uint32_t>& argb);

}  // namespace restest
