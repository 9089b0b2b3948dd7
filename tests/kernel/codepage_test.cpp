// Windows-1252 against glibc's iconv tables, and the two conversion services' size rules.
#include "kernel/codepage.h"

#include <gtest/gtest.h>
#include <iconv.h>

#include <windows.h>

#include <optional>

namespace {

using w32::kernel::ansi_from_utf8;
using w32::kernel::utf8_from_ansi;

// The five bytes that Windows-1252 leaves undefined, which iconv refuses.
bool undefined_in_1252(int c) { return c == 0x81 || c == 0x8D || c == 0x8F || c == 0x90 || c == 0x9D; }

std::optional<std::string> iconv_utf8_of(unsigned char c) {
    iconv_t cd = iconv_open("UTF-8", "WINDOWS-1252");
    if (cd == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
    char in[1] = {static_cast<char>(c)};
    char out[8];
    char* in_p = in;
    char* out_p = out;
    size_t in_left = 1, out_left = sizeof out;
    const size_t result = iconv(cd, &in_p, &in_left, &out_p, &out_left);
    iconv_close(cd);
    if (result == static_cast<size_t>(-1)) return std::nullopt;
    return std::string(out, out_p);
}

TEST(CodePage, AgreesWithIconvOnEveryDefinedByte) {
    if (!iconv_utf8_of('a')) GTEST_SKIP() << "iconv has no WINDOWS-1252";
    for (int c = 1; c < 256; ++c) {
        if (undefined_in_1252(c)) continue;
        const std::string ansi(1, static_cast<char>(c));
        EXPECT_EQ(utf8_from_ansi(ansi), iconv_utf8_of(static_cast<unsigned char>(c)).value()) << c;
    }
}

TEST(CodePage, EveryByteSurvivesTheRoundTrip) {
    std::string all;
    for (int c = 1; c < 256; ++c) all += static_cast<char>(c);
    EXPECT_EQ(ansi_from_utf8(utf8_from_ansi(all)), all);
}

TEST(CodePage, WhatTheCodePageCannotHoldBecomesAQuestionMark) {
    const struct {
        const char* utf8;
        const char* ansi;
    } cases[] = {
        {"caf\xC3\xA9", "caf\xE9"},
        {"\xE2\x82\xAC", "\x80"},                         // the euro sign
        {"\xE6\x97\xA5\xE6\x9C\xAC", "??"},               // two CJK characters
        {"a\xF0\x9F\x98\x80" "b", "a?b"},                 // outside the BMP
        {"\xC2\x80", "?"},                                // U+0080, a control 1252 has no place for
        {"\xFF\xFE", "??"},                               // no UTF-8 at all
        {"\xC3", "?"},                                    // cut short
        {"\xC0\xAF", "??"},                               // overlong
        {"\xED\xA0\x80", "???"},                          // a surrogate
    };
    for (const auto& [utf8, ansi] : cases) EXPECT_EQ(ansi_from_utf8(utf8), ansi) << utf8;
}

TEST(MultiByteToWideChar, FollowsWindowsSizeRules) {
    WCHAR wide[8] = {};
    EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, "ab\x80", -1, nullptr, 0), 4);  // with the terminator
    EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, "ab\x80", 3, nullptr, 0), 3);
    EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, "ab\x80", -1, wide, 8), 4);
    EXPECT_EQ(wide[2], 0x20AC);
    EXPECT_EQ(wide[3], 0);

    WCHAR small[3] = {1, 1, 1};
    EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, "abc", -1, small, 3), 0);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));

    const struct {
        UINT code_page;
        const char* text;
        int length;
    } invalid[] = {{CP_ACP, "a", 0}, {CP_ACP, nullptr, -1}, {CP_ACP, "a", -2}, {437, "a", 1}};
    for (const auto& [code_page, text, length] : invalid) {
        SetLastError(0);
        EXPECT_EQ(MultiByteToWideChar(code_page, 0, text, length, wide, 8), 0);
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
    }
}

TEST(MultiByteToWideChar, DecodesUtf8WithSurrogatePairs) {
    WCHAR wide[8] = {};
    ASSERT_EQ(MultiByteToWideChar(CP_UTF8, 0, "\xC3\xA9\xF0\x9F\x98\x80", 6, wide, 8), 3);
    EXPECT_EQ(wide[0], 0x00E9);
    EXPECT_EQ(wide[1], 0xD83D);
    EXPECT_EQ(wide[2], 0xDE00);
}

TEST(WideCharToMultiByte, MarksWhatTheCodePageCannotHold) {
    const WCHAR text[] = {'a', 0x20AC, 0x0416, 0};  // a, euro, a Cyrillic letter
    char out[8] = {};
    BOOL used_default = FALSE;
    EXPECT_EQ(WideCharToMultiByte(CP_ACP, 0, text, -1, nullptr, 0, nullptr, nullptr), 4);
    EXPECT_EQ(WideCharToMultiByte(CP_ACP, 0, text, -1, out, 8, nullptr, &used_default), 4);
    EXPECT_STREQ(out, "a\x80?");
    EXPECT_TRUE(used_default);
    EXPECT_EQ(WideCharToMultiByte(CP_ACP, 0, text, 2, out, 8, "#", &used_default), 2);
    EXPECT_FALSE(used_default);
    EXPECT_EQ(WideCharToMultiByte(CP_ACP, 0, text, 3, out, 8, "#", &used_default), 3);
    EXPECT_EQ(out[2], '#');
    EXPECT_TRUE(used_default);
    EXPECT_EQ(WideCharToMultiByte(CP_ACP, 0, text, -1, out, 3, nullptr, nullptr), 0);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
}

TEST(WideCharToMultiByte, EncodesUtf8AndRefusesADefaultCharacterThere) {
    const WCHAR text[] = {0x00E9, 0xD83D, 0xDE00, 0xDC00, 0};  // e acute, a pair, a lone surrogate
    char out[16] = {};
    ASSERT_EQ(WideCharToMultiByte(CP_UTF8, 0, text, -1, out, 16, nullptr, nullptr), 10);
    EXPECT_STREQ(out, "\xC3\xA9\xF0\x9F\x98\x80\xEF\xBF\xBD");
    BOOL used_default = FALSE;
    EXPECT_EQ(WideCharToMultiByte(CP_UTF8, 0, text, -1, out, 16, nullptr, &used_default), 0);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
}

TEST(WideCharToMultiByte, RoundTripsThroughMultiByteToWideChar) {
    std::string all;
    for (int c = 1; c < 256; ++c) all += static_cast<char>(c);
    WCHAR wide[256];
    ASSERT_EQ(MultiByteToWideChar(CP_ACP, 0, all.c_str(), -1, wide, 256), 256);
    char back[256];
    BOOL used_default = TRUE;
    ASSERT_EQ(WideCharToMultiByte(CP_ACP, 0, wide, -1, back, 256, nullptr, &used_default), 256);
    EXPECT_EQ(std::string(back), all);
    EXPECT_FALSE(used_default);
}

}  // namespace
