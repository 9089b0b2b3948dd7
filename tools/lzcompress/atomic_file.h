// Whole-file reads and all-or-nothing writes for the build tools, through the platform's own.
#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace lzcompress {

// Throws std::system_error naming the path.
std::vector<std::uint8_t> read_file(const std::string& path);

// Writes through a temporary file beside `path` and renames it over `path`, so that a reader
// sees the old file or the whole new one, never a part. Throws std::system_error naming the path.
void write_file_atomically(const std::string& path, std::span<const std::uint8_t> data);

}  // namespace lzcompress
