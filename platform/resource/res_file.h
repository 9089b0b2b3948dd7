// The .res image: a run of entries, each a header naming the resource's type and name followed
// by its data, both DWORD-aligned; the first entry is an empty one that marks the format.
#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace w32::res {

// A type or name: a number, or a string compared without regard to case (kept upper case).
struct ResName {
    std::optional<uint16_t> ordinal;
    std::string text;  // ANSI, upper case; empty for ordinals

    bool operator==(const ResName&) const = default;
};

// From an API argument: MAKEINTRESOURCE values and "#123" are numbers, other strings names.
// Null (MAKEINTRESOURCE(0)) names nothing.
std::optional<ResName> name_from_argument(const char* argument);

struct Entry {
    ResName type;
    ResName name;
    uint16_t language = 0;
    std::span<const uint8_t> data;  // inside the parsed image
};

// The entries of a whole image, without the leading empty one; nullopt when anything is cut
// short or inconsistent.
std::optional<std::vector<Entry>> parse_res(std::span<const uint8_t> image);

}  // namespace w32::res
