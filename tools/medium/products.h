// The product's files, each made from nothing but its name and a fixed seed.
#pragma once
#include <string>

#include "bytes.h"

namespace medium {

Bytes bmp_picture();
Bytes gif_picture();
Bytes write_document();
struct PeImage {
    std::string file_name;
    std::string description;
    bool dll;
    std::size_t code_size;
    std::uint64_t seed;
};
Bytes pe_image(const PeImage& image);
Bytes help_file();
Bytes config_text();
Bytes data_table(const std::string& name, std::uint32_t records, std::uint64_t seed);

}  // namespace medium
