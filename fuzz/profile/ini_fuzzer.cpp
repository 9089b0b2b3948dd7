// The .ini text on arbitrary input: written out it reads back the same, and an entry set in it
// reads back as set, with every section still there.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "kernel/ansichar.h"

#include "profile/ini_text.h"

using w32::profile::IniText;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    // The first line gives the value to set (as the profile services let it through: one line,
    // without blanks around it), the rest is the file.
    const size_t line_end = input.find('\n');
    if (line_end == std::string_view::npos) return 0;
    std::string value(input.substr(0, line_end));
    if (value.find('\r') != std::string::npos || value.find_first_of(" \t") == 0 ||
        (!value.empty() && (value.back() == ' ' || value.back() == '\t')))
        return 0;
    const std::string_view file = input.substr(line_end + 1);

    IniText ini(file);
    const std::string written = ini.text();
    if (IniText(written).text() != written) std::abort();

    std::vector<std::string> sections = ini.sections();
    if (std::none_of(sections.begin(), sections.end(),
                     [](const std::string& name) { return w32::kernel::names_equal(name, "Fuzz Section"); }))
        sections.push_back("Fuzz Section");
    ini.set("Fuzz Section", "Key", value);
    const IniText again(ini.text());
    if (again.value("fuzz section", "KEY") != value || again.sections() != sections) std::abort();
    return 0;
}
