#include "resource/icons.h"

#include <windows.h>

#include <algorithm>
#include <cstdlib>

#include "resource/dib.h"
#include "resource/module.h"
#include "resource/reader.h"

namespace w32::res {

namespace {

constexpr int kShownSize = 32;  // SM_CXICON and SM_CYICON of this platform
constexpr int kMaxSide = 256;
constexpr size_t kHotspotBytes = 4;

int depth_from_colour_count(int colours) {
    int depth = 1;
    while (depth < 8 && (1 << depth) < colours) ++depth;
    return colours == 0 ? 8 : depth;
}

GroupImage read_icon_entry(Reader& reader) {
    GroupImage image;
    const int width = reader.u8();
    const int height = reader.u8();
    const int colours = reader.u8();
    reader.skip(1);
    reader.skip(2);  // planes
    const int bits = reader.u16();
    reader.skip(4);  // bytes in resource
    image.id = reader.u16();
    image.width = width ? width : kMaxSide;
    image.height = height ? height : kMaxSide;
    image.bit_count = bits ? bits : depth_from_colour_count(colours);
    return image;
}

GroupImage read_cursor_entry(Reader& reader) {
    GroupImage image;
    image.width = reader.u16();
    image.height = reader.u16() / 2;  // colours and mask stacked
    reader.skip(2);  // planes
    image.bit_count = reader.u16();
    reader.skip(4);
    image.id = reader.u16();
    return image;
}

bool is_transparent(std::span<const uint8_t> mask_row, int x) {
    return (mask_row[static_cast<size_t>(x) / 8] >> (7 - x % 8) & 1) != 0;
}

bool has_alpha_channel(const PackedDib& dib, int height) {
    if (dib.bit_count != 32) return false;
    for (size_t row = 0; row < static_cast<size_t>(height); ++row)
        for (size_t x = 0; x < static_cast<size_t>(dib.width); ++x)
            if (dib.bits[row * dib.stride + x * 4 + 3] != 0) return true;
    return false;
}

}  // namespace

std::optional<std::vector<GroupImage>> parse_group(std::span<const uint8_t> data, IconKind kind) {
    Reader reader(data);
    const uint16_t reserved = reader.u16();
    const uint16_t type = reader.u16();
    const uint16_t count = reader.u16();
    const uint16_t expected_type = kind == IconKind::icon ? 1 : 2;
    if (!reader.ok() || reserved != 0 || type != expected_type) return std::nullopt;
    std::vector<GroupImage> images;
    for (uint16_t i = 0; i < count && reader.ok(); ++i)
        images.push_back(kind == IconKind::icon ? read_icon_entry(reader) : read_cursor_entry(reader));
    if (!reader.ok()) return std::nullopt;
    return images;
}

const GroupImage* best_image(const std::vector<GroupImage>& images, int width, int height) {
    auto distance = [&](const GroupImage& image) {
        return std::abs(image.width - width) + std::abs(image.height - height);
    };
    auto better = [&](const GroupImage& a, const GroupImage& b) {
        if (distance(a) != distance(b)) return distance(a) < distance(b);
        return a.bit_count > b.bit_count;
    };
    auto best = std::min_element(images.begin(), images.end(), better);
    return best == images.end() ? nullptr : &*best;
}

std::optional<IconImage> decode_image(std::span<const uint8_t> data, IconKind kind) {
    POINT hot_spot{0, 0};
    if (kind == IconKind::cursor) {
        if (data.size() < kHotspotBytes) return std::nullopt;
        Reader reader(data);
        hot_spot.x = reader.u16();
        hot_spot.y = reader.u16();
        data = data.subspan(kHotspotBytes);
    }
    std::optional<PackedDib> dib = parse_packed_dib(data, 2 * kMaxSide);
    if (!dib || dib->bit_count == 16 || dib->height < 2 || dib->width > kMaxSide) return std::nullopt;
    const int height = dib->height / 2;
    const size_t mask_stride = dib_stride(dib->width, 1);
    const size_t mask_offset = dib->stride * static_cast<size_t>(height);
    if (!dib->holds(0, dib->stride, static_cast<size_t>(height)) ||
        !dib->holds(mask_offset, mask_stride, static_cast<size_t>(height)))
        return std::nullopt;

    const bool alpha_channel = has_alpha_channel(*dib, height);
    IconImage image{dib->width, height, {}, hot_spot};
    image.argb.reserve(static_cast<size_t>(dib->width) * static_cast<size_t>(height));
    for (int y = 0; y < height; ++y) {
        const auto stored_row = static_cast<size_t>(height - 1 - y);  // bottom row first
        std::span<const uint8_t> row = dib->bits.subspan(stored_row * dib->stride, dib->stride);
        std::span<const uint8_t> mask = dib->bits.subspan(mask_offset + stored_row * mask_stride, mask_stride);
        for (int x = 0; x < dib->width; ++x) {
            const uint32_t rgb = dib_pixel(*dib, row, x);
            uint32_t alpha = is_transparent(mask, x) ? 0 : 0xFF;
            if (alpha_channel) alpha = row[static_cast<size_t>(x) * 4 + 3];
            image.argb.push_back(alpha << 24 | rgb);
        }
    }
    return image;
}

std::optional<IconImage> load_group_image(HINSTANCE module, const char* name, IconKind kind) {
    return load_group_image(module, name, kind, SIZE{kShownSize, kShownSize});
}

std::optional<IconImage> load_group_image(HINSTANCE module, const char* name, IconKind kind, SIZE wanted) {
    const Module* owner = module_from_handle(module ? module : program_module());
    std::optional<ResName> group_name = name_from_argument(name);
    if (!owner || !group_name) return std::nullopt;
    const bool icon = kind == IconKind::icon;
    const ResName group_type = *name_from_argument(icon ? RT_GROUP_ICON : RT_GROUP_CURSOR);
    const ResName image_type = *name_from_argument(icon ? RT_ICON : RT_CURSOR);
    const Entry* group = find_entry(*owner, group_type, *group_name);
    if (!group) return std::nullopt;
    std::optional<std::vector<GroupImage>> images = parse_group(group->data, kind);
    const GroupImage* chosen = images ? best_image(*images, wanted.cx, wanted.cy) : nullptr;
    if (!chosen) return std::nullopt;
    const Entry* picture = find_entry(*owner, image_type, ResName{chosen->id, {}});
    if (!picture) return std::nullopt;
    return decode_image(picture->data, kind);
}

}  // namespace w32::res
