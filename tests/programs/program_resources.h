// The resources of the program a test binary holds, as w32_program embeds them.
#pragma once
#include <cstddef>
#include <cstdint>
#include <span>

extern "C" const unsigned char w32_module_res[];
extern "C" const size_t w32_module_res_size;

inline std::span<const uint8_t> program_resources() { return {w32_module_res, w32_module_res_size}; }
