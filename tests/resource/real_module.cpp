#include "real_module.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "resource/resources.h"
#include "setup_resources.h"

namespace restest {

namespace {

const HINSTANCE kProgram = w32::res::register_module(setup_resources().data(), setup_resources().size());

}  // namespace

HINSTANCE program_instance() { return kProgram; }

std::span<const uint8_t> program_res() { return setup_resources(); }

std::span<const uint8_t> resource_data(const char* type, const char* name) {
    auto data = w32::res::find(kProgram, type, name);
    EXPECT_TRUE(data.has_value());
    return data.value_or(std::span<const uint8_t>{});
}

std::string source_path(const std::string& relative_path) { return std::string(SOURCE_ROOT) + "/" + relative_path; }

std::vector<uint8_t> read_source_file(const std::string& relative_path) {
    std::ifstream file(source_path(relative_path), std::ios::binary);
    EXPECT_TRUE(file.good()) << relative_path;
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

}  // namespace restest
