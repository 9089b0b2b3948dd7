// ImageMagick as an independent reader of the picture files: their pixels as it decodes them.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace restest {

// RGBA bytes, top row first, of the first image in the file; nullopt when `convert` fails.
std::optional<std::vector<uint8_t>> magick_rgba(const std::string& path);

}  // namespace restest
