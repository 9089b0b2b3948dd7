#include "kernel/collation.h"

#include "kernel/ansichar.h"

namespace w32::kernel {
namespace {

// The base letters of Latin-1's capitals from 0xC0 to 0xDF; '\0' marks the two symbols.
constexpr char latin1_bases[] = "AAAAAAACEEEEIIIIDNOOOOO\0OUUUUYTS";

char base_letter(unsigned char c) {
    const unsigned char upper = upper_ansi(c);
    if (upper >= 'A' && upper <= 'Z') return static_cast<char>(upper);
    if (upper >= 0xC0 && upper <= 0xDF) return latin1_bases[upper - 0xC0];
    switch (upper) {
        case 0x8A: return 'S';
        case 0x8C: return 'O';
        case 0x8E: return 'Z';
        case 0x9F: return 'Y';
        case 0x83: return 'F';
        case 0xAA: return 'A';
        case 0xBA: return 'O';
        case 0xB5: return 'M';
        default: return '\0';
    }
}

// Symbols sort first by code, then the digits, then the letters by their base.
int primary(unsigned char c) {
    if (const char base = base_letter(c)) return 0x200 + base;
    if (c >= '0' && c <= '9') return 0x100 + c;
    return c;
}

int secondary(unsigned char c) { return upper_ansi(c); }

// Small before capital.
int tertiary(unsigned char c) { return upper_ansi(c) == c && lower_ansi(c) != c ? 1 : 0; }

int compare_level(std::string_view a, std::string_view b, int (*weight)(unsigned char)) {
    for (size_t i = 0; i < a.size() && i < b.size(); ++i) {
        const int wa = weight(static_cast<unsigned char>(a[i]));
        const int wb = weight(static_cast<unsigned char>(b[i]));
        if (wa != wb) return wa < wb ? -1 : 1;
    }
    if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
    return 0;
}

}  // namespace

int compare_ansi(std::string_view a, std::string_view b, bool ignore_case) {
    if (const int result = compare_level(a, b, primary)) return result;
    if (const int result = compare_level(a, b, secondary)) return result;
    return ignore_case ? 0 : compare_level(a, b, tertiary);
}

}  // namespace w32::kernel
