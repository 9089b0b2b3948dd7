// Region objects: a Region behind an HRGN.
#pragma once
#include <windows.h>

#include "gdi/objects.h"
#include "gdi/region.h"

namespace w32::gdi {

struct RegionObject : Object {
    static constexpr Kind kind_tag = Kind::region;
    RegionObject() : Object(Kind::region) {}
    Region region;
};

// NULLREGION, SIMPLEREGION or COMPLEXREGION.
int region_type(const Region& region);
// The region behind a handle, or null when the handle names no region.
Region* region_of(HRGN h);

}  // namespace w32::gdi
