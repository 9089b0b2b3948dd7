// The ANSI string helpers: lstr*, Char* and IsChar*.
#include "kernel/ansichar.h"
#include "kernel/bounded_copy.h"
#include "kernel/collation.h"

#include <windows.h>

#include <cstring>

using namespace w32::kernel;

namespace {

unsigned char byte(char c) { return static_cast<unsigned char>(c); }

// CharUpperA and CharLowerA take a single character in the low word of a pointer-sized value
// whose high word is zero, and give the converted character back the same way.
bool is_single_char(LPCSTR text) { return (reinterpret_cast<ULONG_PTR>(text) >> 16) == 0; }

LPSTR convert(LPSTR text, unsigned char (*map)(unsigned char)) {
    if (is_single_char(text)) {
        const auto c = static_cast<unsigned char>(reinterpret_cast<ULONG_PTR>(text) & 0xFF);
        return reinterpret_cast<LPSTR>(static_cast<ULONG_PTR>(map(c)));
    }
    for (char* p = text; *p; ++p) *p = static_cast<char>(map(byte(*p)));
    return text;
}

}  // namespace

extern "C" {

LPSTR WINAPI lstrcpyA(LPSTR lpString1, LPCSTR lpString2) {
    if (!lpString1 || !lpString2) return nullptr;
    return std::strcpy(lpString1, lpString2);
}

// At most iMaxLength characters with the terminator, which is always written.
LPSTR WINAPI lstrcpynA(LPSTR lpString1, LPCSTR lpString2, int iMaxLength) {
    if (!lpString1 || !lpString2) return nullptr;
    if (iMaxLength <= 0) return lpString1;
    // The source need not be terminated within the limit.
    const size_t length = strnlen(lpString2, static_cast<size_t>(iMaxLength - 1));
    copy_bounded(std::string_view(lpString2, length), lpString1, iMaxLength);
    return lpString1;
}

LPSTR WINAPI lstrcatA(LPSTR lpString1, LPCSTR lpString2) {
    if (!lpString1 || !lpString2) return nullptr;
    return std::strcat(lpString1, lpString2);
}

int WINAPI lstrlenA(LPCSTR lpString) { return lpString ? static_cast<int>(std::strlen(lpString)) : 0; }

int WINAPI lstrcmpA(LPCSTR lpString1, LPCSTR lpString2) {
    return compare_ansi(lpString1 ? lpString1 : "", lpString2 ? lpString2 : "", false);
}

int WINAPI lstrcmpiA(LPCSTR lpString1, LPCSTR lpString2) {
    return compare_ansi(lpString1 ? lpString1 : "", lpString2 ? lpString2 : "", true);
}

LPSTR WINAPI CharUpperA(LPSTR lpsz) { return convert(lpsz, upper_ansi); }
LPSTR WINAPI CharLowerA(LPSTR lpsz) { return convert(lpsz, lower_ansi); }

DWORD WINAPI CharUpperBuffA(LPSTR lpsz, DWORD cchLength) {
    if (!lpsz) return 0;
    for (DWORD i = 0; i < cchLength; ++i) lpsz[i] = static_cast<char>(upper_ansi(byte(lpsz[i])));
    return cchLength;
}

// Windows-1252 has one byte a character.
LPSTR WINAPI CharNextA(LPCSTR lpsz) { return const_cast<LPSTR>(*lpsz ? lpsz + 1 : lpsz); }
LPSTR WINAPI CharPrevA(LPCSTR lpszStart, LPCSTR lpszCurrent) {
    return const_cast<LPSTR>(lpszCurrent > lpszStart ? lpszCurrent - 1 : lpszStart);
}

BOOL WINAPI IsCharAlphaA(CHAR ch) { return is_alpha_ansi(byte(ch)); }
BOOL WINAPI IsCharAlphaNumericA(CHAR ch) { return is_alpha_ansi(byte(ch)) || (ch >= '0' && ch <= '9'); }
}
