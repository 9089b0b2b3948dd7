// The program's resources: setup.rc compiled and embedded by the build (setup_resources).
#pragma once
#include <cstddef>
#include <cstdint>
#include <span>

extern "C" const unsigned char w32_module_res[];
extern "C" const size_t w32_module_res_size;

inline std::span<const uint8_t> setup_resources() { return {w32_module_res, w32_module_res_size}; }
