// The raster engine: ternary raster operations over rows of raw pixels, clipped to the
// target's rectangles. Source pixels arrive already converted to the target's raw format.
#pragma once
#include <windows.h>

#include <functional>

#include "gdi/dc.h"
#include "gdi/paint.h"

namespace w32::gdi {

// Writes n raw values of the target's format for canvas row y, starting at canvas column x.
using SourceRow = std::function<void(int y, int x, int n, uint32_t* out)>;

// The operation code of a ROP3 value (bits 16 to 23).
inline uint8_t rop_code(DWORD rop) { return uint8_t(rop >> 16); }
bool rop_uses_source(uint8_t code);
bool rop_uses_pattern(uint8_t code);
// The ROP3 code that does what a ROP2 mix mode does with the pen or brush as pattern.
uint8_t rop3_of_rop2(int rop2);

// Applies the operation to the canvas rectangle, clipped; reports what it touched.
void raster(DrawTarget& target, const RECT& canvas_rect, const Paint* pattern, const SourceRow* source,
            uint8_t code);
// One pixel through a ROP2 mix, clipped.
void plot(DrawTarget& target, int x, int y, uint32_t raw, int rop2);

}  // namespace w32::gdi
