// MultiByteToWideChar and WideCharToMultiByte for the ANSI code page (1252) and UTF-8.
#include "kernel/codepage.h"
#include "kernel/errors.h"

#include <winbase.h>

#include <cstring>
#include <string>

using namespace w32::kernel;

namespace {

constexpr UINT windows_1252 = 1252;

bool is_ansi(UINT code_page) { return code_page == CP_ACP || code_page == windows_1252; }

std::u16string utf16_from(UINT code_page, std::string_view bytes) {
    std::u16string out;
    if (is_ansi(code_page)) {
        for (char c : bytes) out += static_cast<char16_t>(unicode_from_ansi(static_cast<unsigned char>(c)));
        return out;
    }
    for (size_t pos = 0; pos < bytes.size();) {
        const char32_t cp = decode_utf8(bytes, pos);
        if (cp < 0x10000) {
            out += static_cast<char16_t>(cp);
        } else {
            out += static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10));
            out += static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF));
        }
    }
    return out;
}

// Reads one code point from UTF-16; an unpaired surrogate is U+FFFD.
char32_t next_code_point(std::u16string_view text, size_t& pos) {
    const char16_t unit = text[pos++];
    if (unit >= 0xD800 && unit <= 0xDBFF && pos < text.size() && text[pos] >= 0xDC00 && text[pos] <= 0xDFFF)
        return 0x10000 + ((unit - 0xD800) << 10) + (text[pos++] - 0xDC00);
    if (unit >= 0xD800 && unit <= 0xDFFF) return 0xFFFD;
    return unit;
}

std::string bytes_from(UINT code_page, std::u16string_view text, char default_char, bool& used_default) {
    std::string out;
    for (size_t pos = 0; pos < text.size();) {
        const char32_t cp = next_code_point(text, pos);
        if (!is_ansi(code_page)) {
            append_utf8(cp, out);
            continue;
        }
        const auto ansi = ansi_from_unicode(cp);
        used_default |= !ansi;
        out += ansi ? static_cast<char>(*ansi) : default_char;
    }
    return out;
}

// Windows' size rule: with no room given, the size needed; else the text if it fits, or failure.
template <typename Char>
int deliver(const std::basic_string<Char>& text, Char* out, int room) {
    const int needed = static_cast<int>(text.size());
    if (room == 0) return needed;
    if (room < needed) return fail(ERROR_INSUFFICIENT_BUFFER, 0);
    std::memcpy(out, text.data(), text.size() * sizeof(Char));
    return needed;
}

}  // namespace

extern "C" {

// A length of -1 takes the text up to and with its terminator.
int WINAPI MultiByteToWideChar(UINT CodePage, DWORD dwFlags, LPCSTR lpMultiByteStr, int cbMultiByte,
                               LPWSTR lpWideCharStr, int cchWideChar) {
    if (!is_ansi(CodePage) && CodePage != CP_UTF8) return fail(ERROR_INVALID_PARAMETER, 0);
    if (!lpMultiByteStr || cbMultiByte == 0 || cbMultiByte < -1 || cchWideChar < 0 ||
        (cchWideChar > 0 && !lpWideCharStr))
        return fail(ERROR_INVALID_PARAMETER, 0);
    const size_t length = cbMultiByte == -1 ? std::strlen(lpMultiByteStr) + 1 : static_cast<size_t>(cbMultiByte);
    const std::u16string text = utf16_from(CodePage, std::string_view(lpMultiByteStr, length));
    return deliver(text, reinterpret_cast<char16_t*>(lpWideCharStr), cchWideChar);
}

int WINAPI WideCharToMultiByte(UINT CodePage, DWORD dwFlags, LPCWSTR lpWideCharStr, int cchWideChar,
                               LPSTR lpMultiByteStr, int cbMultiByte, LPCSTR lpDefaultChar,
                               LPBOOL lpUsedDefaultChar) {
    if (!is_ansi(CodePage) && CodePage != CP_UTF8) return fail(ERROR_INVALID_PARAMETER, 0);
    // UTF-8 can hold every character, so a default character makes no sense there.
    if (CodePage == CP_UTF8 && (lpDefaultChar || lpUsedDefaultChar)) return fail(ERROR_INVALID_PARAMETER, 0);
    if (!lpWideCharStr || cchWideChar == 0 || cchWideChar < -1 || cbMultiByte < 0 ||
        (cbMultiByte > 0 && !lpMultiByteStr))
        return fail(ERROR_INVALID_PARAMETER, 0);
    const auto* wide = reinterpret_cast<const char16_t*>(lpWideCharStr);
    const size_t length = cchWideChar == -1 ? std::char_traits<char16_t>::length(wide) + 1 : static_cast<size_t>(cchWideChar);
    bool used_default = false;
    const std::string text = bytes_from(CodePage, std::u16string_view(wide, length),
                                        lpDefaultChar ? *lpDefaultChar : '?', used_default);
    if (lpUsedDefaultChar) *lpUsedDefaultChar = used_default;
    return deliver(text, lpMultiByteStr, cbMultiByte);
}
}
