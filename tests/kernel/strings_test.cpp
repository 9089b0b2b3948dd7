// The ANSI string helpers and MulDiv. Case and letters are checked against the C library's
// Unicode tables, through the code page.
#include "kernel/bounded_copy.h"
#include "kernel/codepage.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <clocale>
#include <climits>
#include <cstring>
#include <cwctype>

namespace {

using w32::kernel::ansi_from_unicode;
using w32::kernel::unicode_from_ansi;

class UnicodeOracle : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::setlocale(LC_CTYPE, "C.UTF-8")) GTEST_SKIP() << "no C.UTF-8 locale";
    }
    void TearDown() override { std::setlocale(LC_CTYPE, "C"); }

    // The ANSI character that the Unicode mapping gives, or the character itself when the
    // result has no place in Windows-1252.
    static unsigned char through_unicode(unsigned char c, wint_t (*map)(wint_t)) {
        const auto mapped = ansi_from_unicode(static_cast<char32_t>(map(static_cast<wint_t>(unicode_from_ansi(c)))));
        return mapped.value_or(c);
    }
};

TEST_F(UnicodeOracle, CaseFollowsUnicodeWithinTheCodePage) {
    for (int i = 1; i < 256; ++i) {
        const auto c = static_cast<unsigned char>(i);
        EXPECT_EQ(static_cast<unsigned char>(reinterpret_cast<ULONG_PTR>(CharUpperA(reinterpret_cast<LPSTR>(c)))),
                  through_unicode(c, std::towupper))
            << "upper of " << i;
        EXPECT_EQ(static_cast<unsigned char>(reinterpret_cast<ULONG_PTR>(CharLowerA(reinterpret_cast<LPSTR>(c)))),
                  through_unicode(c, std::towlower))
            << "lower of " << i;
    }
}

TEST_F(UnicodeOracle, LettersAreUnicodesLetters) {
    for (int i = 1; i < 256; ++i) {
        const auto c = static_cast<unsigned char>(i);
        const wint_t wide = static_cast<wint_t>(unicode_from_ansi(c));
        EXPECT_EQ(IsCharAlphaA(static_cast<CHAR>(c)) != 0, std::iswalpha(wide) != 0) << i;
        EXPECT_EQ(IsCharAlphaNumericA(static_cast<CHAR>(c)) != 0, std::iswalnum(wide) != 0) << i;
    }
}

TEST(Strings, CharUpperConvertsTextInPlaceAndSingleCharactersByValue) {
    char text[] = "setup \xE0\xE9\xFF\x9A\x9C\x9E \xDF\xB5 c:\\quenvale";
    EXPECT_EQ(CharUpperA(text), text);
    EXPECT_STREQ(text, "SETUP \xC0\xC9\x9F\x8A\x8C\x8E \xDF\xB5 C:\\QUENVALE");
    EXPECT_EQ(CharLowerA(text), text);
    EXPECT_STREQ(text, "setup \xE0\xE9\xFF\x9A\x9C\x9E \xDF\xB5 c:\\quenvale");
    EXPECT_EQ(reinterpret_cast<ULONG_PTR>(CharUpperA(reinterpret_cast<LPSTR>(static_cast<ULONG_PTR>('q')))),
              static_cast<ULONG_PTR>('Q'));

    char buffer[] = {'a', 'b', '\0', 'c', 'd'};
    EXPECT_EQ(CharUpperBuffA(buffer, 4), 4u);
    EXPECT_EQ(std::string(buffer, 5), std::string("AB\0Cd", 5));
}

TEST(Strings, CharNextAndCharPrevStopAtTheEnds) {
    const char text[] = "ab";
    EXPECT_EQ(CharNextA(text), text + 1);
    EXPECT_EQ(CharNextA(text + 2), text + 2);
    EXPECT_EQ(CharPrevA(text, text + 2), text + 1);
    EXPECT_EQ(CharPrevA(text, text), text);
}

TEST(Strings, CopyAndLength) {
    char buffer[8];
    EXPECT_EQ(lstrcpyA(buffer, "abc"), buffer);
    EXPECT_STREQ(buffer, "abc");
    EXPECT_EQ(lstrcatA(buffer, "de"), buffer);
    EXPECT_STREQ(buffer, "abcde");
    EXPECT_EQ(lstrlenA(buffer), 5);
    EXPECT_EQ(lstrlenA(nullptr), 0);
    EXPECT_EQ(lstrlenA(""), 0);
    EXPECT_EQ(lstrcpyA(nullptr, "x"), nullptr);
    EXPECT_EQ(lstrcatA(buffer, nullptr), nullptr);
}

// lstrcpynA writes at most n characters with the terminator, which it always writes.
TEST(Strings, CopyWithLimitNeverPassesTheLimit) {
    const struct {
        int limit;
        const char* expected;
    } cases[] = {{1, ""}, {2, "h"}, {5, "hell"}, {6, "hello"}, {7, "hello"}};
    for (const auto& [limit, expected] : cases) {
        char buffer[10];
        std::memset(buffer, '#', sizeof buffer);
        EXPECT_EQ(lstrcpynA(buffer, "hello", limit), buffer);
        EXPECT_STREQ(buffer, expected) << limit;
        for (int i = limit; i < 10; ++i) EXPECT_EQ(buffer[i], '#') << "limit " << limit << " wrote at " << i;
    }
    char untouched[4] = "abc";
    EXPECT_EQ(lstrcpynA(untouched, "xyz", 0), untouched);
    EXPECT_STREQ(untouched, "abc");
}

// The platform's one rule for handing text out into a caller's buffer (window texts, list
// items, profile strings, resource strings, registry names, link paths).
TEST(Strings, BoundedCopyKeepsWhatFitsAndTheTerminator) {
    const struct {
        const char* text;
        size_t size;
        size_t copied;
        const char* expected;
    } cases[] = {{"hello", 1, 0, ""}, {"hello", 2, 1, "h"}, {"hello", 5, 4, "hell"},
                 {"hello", 6, 5, "hello"}, {"hello", 9, 5, "hello"}, {"", 4, 0, ""}};
    for (const auto& c : cases) {
        char buffer[10];
        std::memset(buffer, '#', sizeof buffer);
        EXPECT_EQ(w32::kernel::copy_bounded(c.text, buffer, c.size), c.copied) << c.size;
        EXPECT_STREQ(buffer, c.expected) << c.size;
        for (size_t i = c.size; i < sizeof buffer; ++i) EXPECT_EQ(buffer[i], '#') << "size " << c.size << " wrote at " << i;
    }
    char untouched[4] = "abc";
    EXPECT_EQ(w32::kernel::copy_bounded("xyz", untouched, size_t{0}), 0u);
    EXPECT_EQ(w32::kernel::copy_bounded("xyz", untouched, -3), 0u);
    EXPECT_STREQ(untouched, "abc");
    EXPECT_EQ(w32::kernel::copy_bounded("xyz", nullptr, size_t{8}), 0u);
}

TEST(Strings, ComparisonFollowsWordOrder) {
    const struct {
        const char* a;
        const char* b;
        int exact;      // lstrcmpA
        int any_case;   // lstrcmpiA
    } cases[] = {
        {"abc", "abc", 0, 0},
        {"abc", "ABC", -1, 0},
        {"ABC", "abc", 1, 0},
        {"a", "B", -1, -1},
        {"B", "a", 1, 1},
        {"abc", "abd", -1, -1},
        {"ab", "abc", -1, -1},
        {"", "a", -1, -1},
        {"_", "a", -1, -1},
        {"{", "a", -1, -1},
        {"9", "a", -1, -1},
        {"!", "0", -1, -1},
        {"\xE9", "f", -1, -1},          // e acute sorts with e
        {"e", "\xE9", -1, -1},          // before its accented forms
        {"\xC9", "\xE9", 1, 0},         // E acute and e acute differ in case only
        {"Setup", "setup", 1, 0},
    };
    for (const auto& [a, b, exact, any_case] : cases) {
        EXPECT_EQ(lstrcmpA(a, b), exact) << a << " / " << b;
        EXPECT_EQ(lstrcmpiA(a, b), any_case) << a << " / " << b;
    }
    EXPECT_EQ(lstrcmpA(nullptr, nullptr), 0);
    EXPECT_EQ(lstrcmpA(nullptr, "a"), -1);
}

TEST(MulDiv, RoundsToTheNearestAndFailsWithMinusOne) {
    const struct {
        int number, numerator, denominator, expected;
    } cases[] = {
        {1, 1, 2, 1},       {-1, 1, 2, -1},    {3, 1, 2, 2},      {5, 3, 2, 8},
        {-5, 3, 2, -8},     {10, -3, 4, -8},   {10, 3, -4, -8},   {-10, -3, -4, -8},
        {100, 96, 72, 133}, {7, 1, 3, 2},      {8, 1, 3, 3},      {0, 5, 7, 0},
        {1, 1, 0, -1},      {INT_MAX, 2, 1, -1}, {INT_MAX, INT_MAX, INT_MAX, INT_MAX},
        {INT_MIN, 1, 1, INT_MIN}, {INT_MIN, -1, 1, -1}, {65536, 65536, 65536, 65536},
    };
    for (const auto& [number, numerator, denominator, expected] : cases)
        EXPECT_EQ(MulDiv(number, numerator, denominator), expected) << number << "*" << numerator << "/" << denominator;
}

}  // namespace
