#include "image_files.h"

#include <stdexcept>

#include "dib.h"

namespace imagegen {

namespace {

constexpr uint16_t kIconType = 1;
constexpr uint16_t kCursorType = 2;
constexpr uint32_t kDirectorySize = 6 + 16;  // the header and the one entry

// One-image icon or cursor file; for cursors the entry's planes and bit count hold the hotspot.
std::vector<uint8_t> icon_or_cursor_file(const Picture& picture, uint16_t type, uint16_t field1,
                                         uint16_t field2) {
    if (picture.width() > 255 || picture.height() > 255) throw std::invalid_argument("icon too large");
    std::vector<uint8_t> colours = colour_rows(picture);
    std::vector<uint8_t> mask = mask_rows(picture);
    const auto image_bytes = static_cast<uint32_t>(colours.size() + mask.size());
    std::vector<uint8_t> header = info_header_with_palette(picture.width(), picture.height() * 2, image_bytes);

    Bytes out;
    out.u16(0);
    out.u16(type);
    out.u16(1);
    out.u8(static_cast<uint8_t>(picture.width()));
    out.u8(static_cast<uint8_t>(picture.height()));
    out.u8(static_cast<uint8_t>(kVgaPalette.size()));
    out.u8(0);
    out.u16(field1);
    out.u16(field2);
    out.u32(static_cast<uint32_t>(header.size()) + image_bytes);
    out.u32(kDirectorySize);
    out.append(header);
    out.append(colours);
    out.append(mask);
    return out.data();
}

}  // namespace

std::vector<uint8_t> icon_file(const Picture& picture) {
    return icon_or_cursor_file(picture, kIconType, 1, 4);
}

std::vector<uint8_t> cursor_file(const Picture& picture, int hotspot_x, int hotspot_y) {
    return icon_or_cursor_file(picture, kCursorType, static_cast<uint16_t>(hotspot_x),
                               static_cast<uint16_t>(hotspot_y));
}

std::vector<uint8_t> bitmap_file(const Picture& picture) {
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (picture.at(x, y) == kTransparent) throw std::invalid_argument("a bitmap has no transparency");
    std::vector<uint8_t> colours = colour_rows(picture);
    std::vector<uint8_t> header =
        info_header_with_palette(picture.width(), picture.height(), static_cast<uint32_t>(colours.size()));
    constexpr uint32_t kFileHeaderSize = 14;
    Bytes out;
    out.u8('B');
    out.u8('M');
    out.u32(kFileHeaderSize + static_cast<uint32_t>(header.size() + colours.size()));
    out.u16(0);
    out.u16(0);
    out.u32(kFileHeaderSize + static_cast<uint32_t>(header.size()));
    out.append(header);
    out.append(colours);
    return out.data();
}

}  // namespace imagegen
