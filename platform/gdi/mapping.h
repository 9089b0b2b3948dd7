// The mapping from a DC's logical coordinates to its device coordinates: the mapping mode, the
// window's origin and extent (logical) and the viewport's origin and extent (device).
//   device = (logical - window origin) * viewport extent / window extent + viewport origin
#pragma once
#include <windows.h>

namespace w32::gdi {

struct Mapping {
    int mode = MM_TEXT;
    POINT window_org{0, 0};
    SIZE window_ext{1, 1};
    POINT viewport_org{0, 0};
    SIZE viewport_ext{1, 1};
};

POINT logical_to_device(const Mapping& m, POINT logical);
POINT device_to_logical(const Mapping& m, POINT device);
// A rectangle's corners mapped one by one: with an axis that points the other way, a logical
// rectangle comes out inverted, and an inverted one (which fills nothing) the right way round.
RECT logical_to_device(const Mapping& m, const RECT& logical);
// The same rectangle with its corners in order.
RECT ordered(const RECT& r);
RECT device_to_logical(const Mapping& m, const RECT& device);
// A pen's width in device pixels: scaled as a length along x, never below one pixel.
int device_width(const Mapping& m, int logical_width);

enum class Along { x, y };
// A length, not a coordinate, scaled along an axis: its sign stays whichever way the axis points,
// and one that is not zero stays at least one unit long.
int device_length(const Mapping& m, int logical, Along axis);
int logical_length(const Mapping& m, int device, Along axis);
bool keeps_lengths(const Mapping& m);

}  // namespace w32::gdi
