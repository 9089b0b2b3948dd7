// The file formats the resource compiler reads: .ico, .cur and .bmp, all 4 bits per pixel.
#pragma once
#include <cstdint>
#include <vector>

#include "picture.h"

namespace imagegen {

std::vector<uint8_t> icon_file(const Picture& picture);
std::vector<uint8_t> cursor_file(const Picture& picture, int hotspot_x, int hotspot_y);
// An opaque picture as an uncompressed bitmap file with a sixteen-entry colour table.
std::vector<uint8_t> bitmap_file(const Picture& picture);

}  // namespace imagegen
