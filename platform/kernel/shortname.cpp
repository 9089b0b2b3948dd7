#include "kernel/shortname.h"

#include "kernel/ansichar.h"

#include <algorithm>

namespace w32::kernel {
namespace {

// Long names may hold these, short names may not; Windows puts an underscore in their place.
bool replaced_in_short_names(unsigned char c) {
    switch (c) {
        case '+': case ',': case ';': case '=': case '[': case ']': return true;
        default: return false;
    }
}

// Appends the short-name form of `part` to `out` up to `limit` characters; false when anything
// was lost on the way (a space, a period, a replaced character, characters past the limit).
bool append_short_part(std::string_view part, size_t limit, std::string& out) {
    bool exact = true;
    for (const char ch : part) {
        const auto c = static_cast<unsigned char>(ch);
        if (c == ' ' || c == '.') {
            exact = false;
            continue;
        }
        if (out.size() == limit) return false;
        if (replaced_in_short_names(c)) {
            out += '_';
            exact = false;
        } else {
            out += static_cast<char>(upper_ansi(c));
        }
    }
    return exact;
}

}  // namespace

ShortForm short_form(std::string_view long_name) {
    ShortForm form;
    // Leading periods belong to no extension (".profile" has none), and are dropped.
    const size_t start = long_name.find_first_not_of('.');
    const std::string_view name = start == std::string_view::npos ? std::string_view() : long_name.substr(start);
    const size_t dot = name.rfind('.');
    const std::string_view base = name.substr(0, dot);
    const std::string_view extension = dot == std::string_view::npos ? std::string_view() : name.substr(dot + 1);
    const bool base_exact = append_short_part(base, 8, form.base);
    const bool extension_exact = append_short_part(extension, 3, form.extension);
    form.exact = start == 0 && base_exact && extension_exact && !form.base.empty() &&
                 (dot == std::string_view::npos || !extension.empty());
    return form;
}

std::string numbered_short_name(const ShortForm& form, unsigned n) {
    const std::string tail = "~" + std::to_string(n);
    std::string name = form.base.substr(0, std::min<size_t>(6, 8 - std::min<size_t>(8, tail.size()))) + tail;
    if (!form.extension.empty()) name += "." + form.extension;
    return name;
}

std::string plain_short_name(const ShortForm& form) {
    return form.extension.empty() ? form.base : form.base + "." + form.extension;
}

bool is_short_name(std::string_view name) {
    const ShortForm form = short_form(name);
    return form.exact && plain_short_name(form) == name;
}

}  // namespace w32::kernel
