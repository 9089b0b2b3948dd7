// Our SZDD compressor: LZSS with a hash-chain match search and a cost-optimal parse.
#pragma once
#include <cstdint>
#include <span>
#include <vector>

namespace lzcompress {

// The whole compressed file for `data`, with `missing_char` (the last character of the
// original name) stored in its header. Throws std::length_error past the format's 4 GB.
std::vector<std::uint8_t> compress_szdd(std::span<const std::uint8_t> data, std::uint8_t missing_char);

}  // namespace lzcompress
