// GetDlgItemInt: a control's text read as a decimal number.
#include <windows.h>

#include <climits>
#include <cstdint>
#include <string>

namespace {

bool is_blank(char c) { return c == ' ' || c == '\t'; }

// Leading and trailing blanks are skipped; anything else that is not a digit, or a number out of
// range, is no number at all.
bool parse_number(const char* text, bool is_signed, int64_t& value) {
    while (is_blank(*text)) ++text;
    bool negative = is_signed && *text == '-';
    if (negative) ++text;
    if (*text < '0' || *text > '9') return false;
    const int64_t limit = is_signed ? (negative ? -int64_t{INT_MIN} : INT_MAX) : UINT_MAX;
    int64_t magnitude = 0;
    for (; *text >= '0' && *text <= '9'; ++text) {
        magnitude = magnitude * 10 + (*text - '0');
        if (magnitude > limit) return false;
    }
    while (is_blank(*text)) ++text;
    if (*text) return false;
    value = negative ? -magnitude : magnitude;
    return true;
}

}  // namespace

extern "C" {

UINT WINAPI GetDlgItemInt(HWND hDlg, int nIDDlgItem, BOOL* lpTranslated, BOOL bSigned) {
    if (lpTranslated) *lpTranslated = FALSE;
    HWND control = GetDlgItem(hDlg, nIDDlgItem);
    if (!control) return 0;
    std::string text(static_cast<size_t>(GetWindowTextLengthA(control)) + 1, '\0');
    GetWindowTextA(control, text.data(), static_cast<int>(text.size()));
    int64_t value = 0;
    if (!parse_number(text.c_str(), bSigned != FALSE, value)) return 0;
    if (lpTranslated) *lpTranslated = TRUE;
    return static_cast<UINT>(value);
}

}  // extern "C"
