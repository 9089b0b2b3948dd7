// The program's compiled resources (setup.rc, embedded by setup_resources), registered before
// any test runs so that they are the program module.
#pragma once
#include <windows.h>

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace restest {

HINSTANCE program_instance();
std::span<const uint8_t> program_res();
std::span<const uint8_t> resource_data(const char* type, const char* name);  // fails the test if missing

// A file of the source tree, whole.
std::vector<uint8_t> read_source_file(const std::string& relative_path);
std::string source_path(const std::string& relative_path);

}  // namespace restest
