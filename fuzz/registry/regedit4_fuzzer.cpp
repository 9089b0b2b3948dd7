// The REGEDIT4 parser on arbitrary text: it accepts or refuses at a line of the text, never
// crashes, and what it accepts it writes in a form that reads back to the same keys and values.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "registry/regedit4.h"

using w32::registry::Key;
using w32::registry::ParseError;
using w32::registry::RootName;

namespace {

const RootName roots[] = {
    {"HKEY_USERS", {}, true},
    {"HKEY_CURRENT_USER", {".Default"}, true},
    {"HKEY_CLASSES_ROOT", {"SOFTWARE", "Classes"}, false},
};

// An empty text has its first line too.
int lines_in(std::string_view text) {
    int lines = 1;
    for (size_t i = 0; i + 1 < text.size(); ++i) lines += text[i] == '\n';
    return lines;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    Key root;
    ParseError error;
    if (!w32::registry::parse_regedit4(text, roots, root, error)) {
        if (error.line < 1 || error.line > lines_in(text) || error.what.empty()) std::abort();
        return 0;
    }
    const std::string written = w32::registry::format_regedit4(root, roots);
    Key again;
    if (!w32::registry::parse_regedit4(written, roots, again, error)) std::abort();
    if (w32::registry::format_regedit4(again, roots) != written) std::abort();
    return 0;
}
