// Wildcard patterns as FindFirstFileA matches them.
#pragma once
#include <string_view>

namespace w32::kernel {

// '*' matches any run of characters and '?' one character, without regard to case, with the
// MS-DOS rules Windows keeps: a '?' at a period or at the end of the name matches nothing,
// a '.' before a wildcard or at the end of the pattern also matches the end of a name, and
// a '*' before a '.' stops at the name's last period. So "*.*" matches every name, "*." the
// names without a period, and "a??.txt" also "a.txt".
bool matches_pattern(std::string_view pattern, std::string_view name);

}  // namespace w32::kernel
