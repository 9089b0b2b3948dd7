// The order in which lstrcmpA and lstrcmpiA sort ANSI text.
#pragma once
#include <string_view>

namespace w32::kernel {

// Like Windows' word order, in three levels: first symbols before digits before letters, and
// letters by their base letter (so "é" sorts with "e"); then accents; then case, small letters
// first. -1, 0 or 1. Windows' finer rules (ignored hyphens, "æ" as "ae") are not followed.
int compare_ansi(std::string_view a, std::string_view b, bool ignore_case);

}  // namespace w32::kernel
