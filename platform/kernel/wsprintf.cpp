// wsprintfA and wvsprintfA: Windows' own small printf, without floating point and without '*'.
//   %[-][#][0][width][.precision][h|l]type   type: c C d i u x X s S p %
// 'l' is Windows' long, 32 bits; %S, %ls and %lc take wide text, converted to ANSI.
#include "kernel/codepage.h"

#include <windows.h>

#include <cstdarg>
#include <cstdint>
#include <cstring>
#include <string>

using namespace w32::kernel;

namespace {

// The output is cut at 1024 characters with the terminator, as Windows cuts it.
constexpr size_t output_limit = 1024;

enum class Size { normal, short_, long_ };

struct Conversion {
    bool left = false;
    bool alternate = false;
    bool zero = false;
    size_t width = 0;
    int precision = -1;
    Size size = Size::normal;
    char type = 0;
};

const char* parse_conversion(const char* p, Conversion& conv) {
    for (;; ++p) {
        if (*p == '-') conv.left = true;
        else if (*p == '#') conv.alternate = true;
        else if (*p == '0') conv.zero = true;
        else break;
    }
    for (; *p >= '0' && *p <= '9'; ++p) conv.width = std::min<size_t>(conv.width * 10 + (*p - '0'), output_limit);
    if (*p == '.') {
        conv.precision = 0;
        for (++p; *p >= '0' && *p <= '9'; ++p) conv.precision = std::min<int>(conv.precision * 10 + (*p - '0'), output_limit);
    }
    if (*p == 'h') conv.size = Size::short_, ++p;
    else if (*p == 'l') conv.size = Size::long_, ++p;
    conv.type = *p;
    return *p ? p + 1 : p;
}

void pad_into(std::string& out, const Conversion& conv, const std::string& sign, const std::string& body, bool zero_fill) {
    const size_t length = sign.size() + body.size();
    const size_t fill = conv.width > length ? conv.width - length : 0;
    if (conv.left) {
        out += sign + body + std::string(fill, ' ');
    } else if (zero_fill) {
        out += sign + std::string(fill, '0') + body;
    } else {
        out += std::string(fill, ' ') + sign + body;
    }
}

std::string digits_of(uint64_t value, unsigned base, bool upper, int precision) {
    const char* symbols = upper ? "0123456789ABCDEF" : "0123456789abcdef";
    std::string digits;
    for (; value; value /= base) digits.insert(digits.begin(), symbols[value % base]);
    if (precision < 0 && digits.empty()) digits = std::string(1, '0');
    if (precision > 0 && digits.size() < static_cast<size_t>(precision))
        digits.insert(0, static_cast<size_t>(precision) - digits.size(), '0');
    return digits;
}

void format_number(std::string& out, const Conversion& conv, va_list& args) {
    const bool is_signed = conv.type == 'd' || conv.type == 'i';
    int32_t value = va_arg(args, int32_t);
    if (conv.size == Size::short_) value = is_signed ? static_cast<int16_t>(value) : static_cast<uint16_t>(value);
    const bool negative = is_signed && value < 0;
    const uint64_t magnitude = negative ? -static_cast<int64_t>(value) : static_cast<uint32_t>(value);
    const bool hex = conv.type == 'x' || conv.type == 'X';
    std::string sign = negative ? "-" : "";
    if (hex && conv.alternate && magnitude) sign = conv.type == 'x' ? "0x" : "0X";
    const std::string digits = digits_of(magnitude, hex ? 16 : 10, conv.type == 'X', conv.precision);
    pad_into(out, conv, sign, digits, conv.zero && conv.precision < 0);
}

std::string wide_text(const WCHAR* text, int precision) {
    std::string ansi;
    for (size_t i = 0; text[i] && (precision < 0 || ansi.size() < static_cast<size_t>(precision)); ++i)
        ansi += static_cast<char>(ansi_from_unicode(text[i]).value_or('?'));
    return ansi;
}

std::string ansi_text(const char* text, int precision) {
    const size_t length = precision < 0 ? std::strlen(text) : strnlen(text, static_cast<size_t>(precision));
    return std::string(text, length);
}

void format_text(std::string& out, const Conversion& conv, va_list& args) {
    const bool wide = conv.type == 'S' ? conv.size != Size::short_ : conv.size == Size::long_;
    std::string body;
    if (wide) {
        const WCHAR* text = va_arg(args, const WCHAR*);
        body = text ? wide_text(text, conv.precision) : ansi_text("(null)", conv.precision);
    } else {
        const char* text = va_arg(args, const char*);
        body = ansi_text(text ? text : "(null)", conv.precision);
    }
    pad_into(out, conv, "", body, false);
}

void format_char(std::string& out, const Conversion& conv, va_list& args) {
    const bool wide = conv.type == 'C' ? conv.size != Size::short_ : conv.size == Size::long_;
    const unsigned value = va_arg(args, unsigned);
    const char c = wide ? static_cast<char>(ansi_from_unicode(static_cast<WCHAR>(value)).value_or('?'))
                        : static_cast<char>(value);
    pad_into(out, conv, "", std::string(1, c), false);
}

void format_pointer(std::string& out, const Conversion& conv, va_list& args) {
    const auto value = reinterpret_cast<uintptr_t>(va_arg(args, void*));
    pad_into(out, conv, "", digits_of(value, 16, true, 2 * sizeof(void*)), false);
}

std::string format(const char* format, va_list& args) {
    std::string out;
    for (const char* p = format; *p && out.size() < output_limit;) {
        if (*p != '%') {
            out += *p++;
            continue;
        }
        Conversion conv;
        p = parse_conversion(p + 1, conv);
        switch (conv.type) {
            case 'd': case 'i': case 'u': case 'x': case 'X': format_number(out, conv, args); break;
            case 's': case 'S': format_text(out, conv, args); break;
            case 'c': case 'C': format_char(out, conv, args); break;
            case 'p': format_pointer(out, conv, args); break;
            case '\0': break;
            default: out += conv.type; break;  // "%%" and unknown types give the character itself
        }
    }
    return out;
}

}  // namespace

extern "C" {

int WINAPI wvsprintfA(LPSTR lpOut, LPCSTR lpFmt, va_list arglist) {
    if (!lpOut || !lpFmt) return -1;
    va_list args;
    va_copy(args, arglist);
    std::string text = format(lpFmt, args);
    va_end(args);
    if (text.size() > output_limit - 1) text.resize(output_limit - 1);
    std::memcpy(lpOut, text.c_str(), text.size() + 1);
    return static_cast<int>(text.size());
}

int wsprintfA(LPSTR lpOut, LPCSTR lpFmt, ...) {
    va_list args;
    va_start(args, lpFmt);
    const int written = wvsprintfA(lpOut, lpFmt, args);
    va_end(args);
    return written;
}
}
