// Case and letters of Windows-1252 characters, as the ANSI string services see them.
#pragma once
#include <string>
#include <string_view>

namespace w32::kernel {

unsigned char upper_ansi(unsigned char c);
unsigned char lower_ansi(unsigned char c);
bool is_alpha_ansi(unsigned char c);
std::string upper_ansi(std::string_view text);
// Windows compares file names without regard to case.
bool names_equal(std::string_view a, std::string_view b);

}  // namespace w32::kernel
