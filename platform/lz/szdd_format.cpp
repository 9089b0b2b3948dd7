#include "lz/szdd_format.h"

#include <algorithm>

namespace w32::lz::szdd {

namespace {

std::uint32_t read_le32(const std::uint8_t* p) {
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 |
           std::uint32_t(p[3]) << 24;
}

}  // namespace

Kind classify(std::span<const std::uint8_t> start, Header& header) {
    if (start.size() < sizeof kMagic || !std::equal(std::begin(kMagic), std::end(kMagic), start.begin()))
        return Kind::plain;
    if (start.size() < kHeaderSize) return Kind::truncated_header;
    if (start[8] != kModeLzss) return Kind::unknown_algorithm;
    header.missing_char = start[9];
    header.length = read_le32(&start[10]);
    return Kind::compressed;
}

void write_header(const Header& header, std::uint8_t (&out)[kHeaderSize]) {
    std::copy(std::begin(kMagic), std::end(kMagic), out);
    out[8] = kModeLzss;
    out[9] = header.missing_char;
    for (int i = 0; i < 4; ++i) out[10 + i] = std::uint8_t(header.length >> (8 * i));
}

}  // namespace w32::lz::szdd
