// Integer scaling of 32-bit pixels by replication: each pixel becomes an NxN block of the same
// value, never filtered, so that edges and text stay as sharp as the program drew them.
#pragma once
#include <windef.h>

#include <cstddef>
#include <cstdint>

namespace w32::display {

// Copies the area (inside the source) of pixels (stride = width pixels) to target, whose rows are
// target_pitch bytes apart and which starts where the area's top-left block goes: the source
// pixel (area.left + x, area.top + y) fills target's block from (x * scale, y * scale).
void replicate(const uint32_t* pixels, int width, const RECT& area, int scale, void* target, size_t target_pitch);

}  // namespace w32::display
