// The system ANSI code page (Windows-1252) and the host's UTF-8.
#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace w32::kernel {

std::string utf8_from_ansi(std::string_view ansi);
// Characters that Windows-1252 cannot hold become '?', as in Windows' ANSI services.
std::string ansi_from_utf8(std::string_view utf8);

// The five bytes that Windows-1252 leaves undefined map to the C1 controls of the same value,
// as Windows maps them, so every byte survives a round trip.
char32_t unicode_from_ansi(unsigned char c);
std::optional<unsigned char> ansi_from_unicode(char32_t code_point);

// Reads one code point at `pos` and advances past it; a malformed sequence yields U+FFFD and
// skips one byte.
char32_t decode_utf8(std::string_view utf8, size_t& pos);
void append_utf8(char32_t code_point, std::string& out);

}  // namespace w32::kernel
