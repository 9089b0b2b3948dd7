#include "resource/dib.h"

#include "resource/reader.h"

namespace w32::res {

namespace {

constexpr uint32_t kInfoHeaderSize = 40;
constexpr uint32_t kUncompressed = 0;  // BI_RGB
constexpr size_t kMaxColourTable = 256;

bool supported_depth(int bit_count) {
    switch (bit_count) {
    case 1: case 4: case 8: case 16: case 24: case 32: return true;
    }
    return false;
}

uint32_t rgb_at(const uint8_t* blue_green_red) {
    return blue_green_red[0] | blue_green_red[1] << 8 | uint32_t{blue_green_red[2]} << 16;
}

}  // namespace

bool PackedDib::holds(size_t offset, size_t row_bytes, size_t count) const {
    return offset <= bits.size() && (row_bytes == 0 || (bits.size() - offset) / row_bytes >= count);
}

size_t dib_stride(int width, int bit_count) {
    return (static_cast<size_t>(width) * static_cast<size_t>(bit_count) + 31) / 32 * 4;
}

std::optional<PackedDib> parse_packed_dib(std::span<const uint8_t> data, int max_side) {
    Reader reader(data);
    const uint32_t header_size = reader.u32();
    PackedDib dib;
    dib.width = static_cast<int32_t>(reader.u32());
    const auto height = static_cast<int32_t>(reader.u32());
    const uint16_t planes = reader.u16();
    dib.bit_count = reader.u16();
    const uint32_t compression = reader.u32();
    reader.skip(12);  // image size, resolution
    const uint32_t colours_used = reader.u32();
    if (!reader.ok() || header_size < kInfoHeaderSize || header_size > data.size() || planes != 1 ||
        compression != kUncompressed || !supported_depth(dib.bit_count))
        return std::nullopt;
    if (dib.width <= 0 || dib.width > max_side || height == 0 || height < -max_side || height > max_side)
        return std::nullopt;
    dib.height = height;

    if (dib.bit_count <= 8) {
        const size_t full_table = size_t{1} << dib.bit_count;
        dib.colour_count = colours_used ? colours_used : full_table;
        if (dib.colour_count > full_table) return std::nullopt;
    } else {
        dib.colour_count = colours_used;  // optional, a palette hint
        if (dib.colour_count > kMaxColourTable) return std::nullopt;
    }
    Reader table(data.subspan(header_size));
    dib.colours = table.bytes(dib.colour_count * 4);
    if (!table.ok()) return std::nullopt;
    dib.header = data.first(header_size + dib.colours.size());
    dib.bits = data.subspan(dib.header.size());
    dib.stride = dib_stride(dib.width, dib.bit_count);
    return dib;
}

uint32_t dib_pixel(const PackedDib& dib, std::span<const uint8_t> row, int x) {
    const auto column = static_cast<size_t>(x);
    if (dib.bit_count == 24) return rgb_at(&row[column * 3]);
    if (dib.bit_count == 32) return rgb_at(&row[column * 4]);
    const size_t bit = column * static_cast<size_t>(dib.bit_count);
    const unsigned shift = 8 - static_cast<unsigned>(dib.bit_count) - static_cast<unsigned>(bit % 8);
    const size_t index = (row[bit / 8] >> shift) & ((1u << dib.bit_count) - 1);
    return index < dib.colour_count ? rgb_at(&dib.colours[index * 4]) : 0;
}

}  // namespace w32::res
