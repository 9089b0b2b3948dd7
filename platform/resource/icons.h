// Icon and cursor groups (RT_GROUP_ICON, RT_GROUP_CURSOR): a directory of images of several
// sizes, each image a resource of its own (RT_ICON, RT_CURSOR) holding a DIB with its AND mask.
#pragma once
#include <windef.h>

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace w32::res {

enum class IconKind { icon, cursor };

struct GroupImage {
    int width = 0;
    int height = 0;
    int bit_count = 0;
    uint16_t id = 0;  // of the RT_ICON or RT_CURSOR resource
};

struct IconImage {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> argb;  // top row first; alpha 0 where the mask lets the screen through
    POINT hot_spot{0, 0};        // a cursor's pointing pixel
};

std::optional<std::vector<GroupImage>> parse_group(std::span<const uint8_t> data, IconKind kind);
// The image nearest in size to width x height, the deepest of those; null for an empty group.
const GroupImage* best_image(const std::vector<GroupImage>& images, int width, int height);
// One RT_ICON or RT_CURSOR resource (a cursor's data starts with its hotspot).
std::optional<IconImage> decode_image(std::span<const uint8_t> data, IconKind kind);
// The image of a group that LoadIconA and LoadCursorA show: the one meant for 32 x 32.
std::optional<IconImage> load_group_image(HINSTANCE module, const char* name, IconKind kind);
// The image of a group nearest to the size asked for, as LoadImageA picks it.
std::optional<IconImage> load_group_image(HINSTANCE module, const char* name, IconKind kind, SIZE wanted);

}  // namespace w32::res
