// The 8.3 names that Windows 95's long-name file system gives long names: the upper-cased name
// when it fits 8.3 as it is, else up to six characters of it, "~" and a number, and up to three
// characters of its extension.
#pragma once
#include <string>
#include <string_view>

namespace w32::kernel {

// A long name cut to the 8.3 pattern. `exact` when nothing but case was lost, so that the upper-
// cased name is the short name itself and needs no number.
struct ShortForm {
    std::string base;       // at most 8 characters, upper case, no periods
    std::string extension;  // at most 3 characters, upper case
    bool exact = false;
};

ShortForm short_form(std::string_view long_name);

// The name `form` takes with the number `n` (1 and up): "PROGRA~1", "FOLDER~12.TXT" cut to
// "FOLDE~12.TXT" so that the base stays within eight characters.
std::string numbered_short_name(const ShortForm& form, unsigned n);

// The short name of an exact form ("README.TXT").
std::string plain_short_name(const ShortForm& form);

// True for a name that already is its own short name: 8.3, upper case, no character that a
// short name cannot hold.
bool is_short_name(std::string_view name);

}  // namespace w32::kernel
