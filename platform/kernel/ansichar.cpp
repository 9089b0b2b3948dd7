#include "kernel/ansichar.h"

namespace w32::kernel {
namespace {

// Letters outside ASCII and Latin-1's two case blocks, as pairs of (small, capital).
constexpr unsigned char extra_pairs[][2] = {{0x9A, 0x8A}, {0x9C, 0x8C}, {0x9E, 0x8E}, {0xFF, 0x9F}};

// Latin-1 letters that have no case partner in Windows-1252 (f with hook, modifier circumflex,
// ordinal indicators, micro sign, sharp s).
constexpr unsigned char caseless_letters[] = {0x83, 0x88, 0xAA, 0xB5, 0xBA, 0xDF};

bool in_latin1_capitals(unsigned char c) { return c >= 0xC0 && c <= 0xDE && c != 0xD7 && c != 0xDF; }
bool in_latin1_smalls(unsigned char c) { return c >= 0xE0 && c <= 0xFE && c != 0xF7; }

}  // namespace

unsigned char upper_ansi(unsigned char c) {
    if ((c >= 'a' && c <= 'z') || in_latin1_smalls(c)) return c - 0x20;
    for (const auto& pair : extra_pairs)
        if (c == pair[0]) return pair[1];
    return c;
}

unsigned char lower_ansi(unsigned char c) {
    if ((c >= 'A' && c <= 'Z') || in_latin1_capitals(c)) return c + 0x20;
    for (const auto& pair : extra_pairs)
        if (c == pair[1]) return pair[0];
    return c;
}

bool is_alpha_ansi(unsigned char c) {
    if (upper_ansi(c) != c || lower_ansi(c) != c) return true;
    for (unsigned char letter : caseless_letters)
        if (c == letter) return true;
    return false;
}

std::string upper_ansi(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = static_cast<char>(upper_ansi(static_cast<unsigned char>(c)));
    return out;
}

bool names_equal(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (upper_ansi(static_cast<unsigned char>(a[i])) != upper_ansi(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

}  // namespace w32::kernel
