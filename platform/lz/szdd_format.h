// The MS-DOS COMPRESS "SZDD" file layout, shared by the expander and our compressor.
#pragma once
#include <cstddef>
#include <cstdint>
#include <span>

namespace w32::lz::szdd {

inline constexpr std::uint8_t kMagic[8] = {'S', 'Z', 'D', 'D', 0x88, 0xF0, 0x27, 0x33};
inline constexpr std::uint8_t kModeLzss = 'A';
inline constexpr std::size_t kHeaderSize = 14;

// LZSS parameters: a 4096-byte ring primed with spaces, first written at 4096 - 16.
inline constexpr std::size_t kWindowSize = 4096;
inline constexpr std::size_t kWindowMask = kWindowSize - 1;
inline constexpr std::size_t kWindowStart = kWindowSize - 16;
inline constexpr std::uint8_t kWindowFill = ' ';
inline constexpr std::size_t kMinMatch = 3;
inline constexpr std::size_t kMaxMatch = 18;

struct Header {
    std::uint8_t missing_char = 0;
    std::uint32_t length = 0;
};

enum class Kind {
    plain,              // not compressed: copied unchanged
    compressed,
    truncated_header,   // the magic, then fewer than the header's 14 bytes
    unknown_algorithm,  // the magic with a mode other than 'A'
};

// Classifies a file by its first bytes (at most kHeaderSize are looked at).
Kind classify(std::span<const std::uint8_t> start, Header& header);

void write_header(const Header& header, std::uint8_t (&out)[kHeaderSize]);

}  // namespace w32::lz::szdd
