#include "display/replicate.h"

#include <cstring>

namespace w32::display {
namespace {

uint32_t* target_row(void* target, size_t pitch, int y) {
    return reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(target) + static_cast<size_t>(y) * pitch);
}

inline void widen_by(const uint32_t* from, int count, int scale, uint32_t* to) {
    for (int x = 0; x < count; ++x)
        for (int k = 0; k < scale; ++k) to[x * scale + k] = from[x];
}

// A constant factor lets the compiler unroll and vectorise the widening; the common ones get one.
void widen(const uint32_t* from, int count, int scale, uint32_t* to) {
    switch (scale) {
    case 1: std::memcpy(to, from, static_cast<size_t>(count) * sizeof *to); return;
    case 2: widen_by(from, count, 2, to); return;
    case 3: widen_by(from, count, 3, to); return;
    case 4: widen_by(from, count, 4, to); return;
    default: widen_by(from, count, scale, to); return;
    }
}

}  // namespace

void replicate(const uint32_t* pixels, int width, const RECT& area, int scale, void* target, size_t target_pitch) {
    const int count = area.right - area.left;
    if (count <= 0 || area.bottom <= area.top || scale < 1) return;
    const size_t row_bytes = static_cast<size_t>(count) * scale * sizeof(uint32_t);
    for (int y = 0; y < area.bottom - area.top; ++y) {
        uint32_t* first = target_row(target, target_pitch, y * scale);
        widen(pixels + static_cast<size_t>(area.top + y) * width + area.left, count, scale, first);
        for (int copy = 1; copy < scale; ++copy)
            std::memcpy(target_row(target, target_pitch, y * scale + copy), first, row_bytes);
    }
}

}  // namespace w32::display
