// wsprintfA: the C library's snprintf is the oracle where the two agree; Windows' own rules
// (32-bit 'l', wide text, "(null)", the 1024-character cap) are checked on their own.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace {

std::string ws(const char* format, auto... args) {
    char buffer[1100];
    std::memset(buffer, '#', sizeof buffer);
    const int length = wsprintfA(buffer, format, args...);
    EXPECT_EQ(length, static_cast<int>(std::strlen(buffer))) << format;
    return buffer;
}

std::string c_format(const char* format, auto... args) {
    char buffer[1100];
    std::snprintf(buffer, sizeof buffer, format, args...);
    return buffer;
}

TEST(Wsprintf, IntegersAgreeWithTheCLibrary) {
    const char* formats[] = {"%d", "%i", "%u", "%x", "%X", "%5d", "%-5d|", "%05d", "%.3d", "%8.3d",
                             "%-08d|", "%#x", "%#X", "%#08x", "%08X"};
    const int values[] = {0, 1, -1, 42, -42, 65535, 2147483647, -2147483647 - 1};
    for (const char* format : formats)
        for (int value : values) EXPECT_EQ(ws(format, value), c_format(format, value)) << format << " " << value;
}

TEST(Wsprintf, TextAgreesWithTheCLibrary) {
    const char* formats[] = {"%s", "[%10s]", "[%-10s]", "[%.2s]", "[%5.1s]", "%c", "[%3c]", "[%-3c]"};
    for (const char* format : formats) {
        if (std::strstr(format, "c"))
            EXPECT_EQ(ws(format, 'Q'), c_format(format, 'Q')) << format;
        else
            EXPECT_EQ(ws(format, "Quenvale"), c_format(format, "Quenvale")) << format;
    }
}

TEST(Wsprintf, KeepsWindowsOwnRules) {
    const DWORD all_bits = 0xFFFFFFFF;
    const LONG minus_one = -1;
    const WCHAR wide[] = {'W', 0x20AC, 0x0416, 0};
    EXPECT_EQ(ws("%lu", all_bits), "4294967295");
    EXPECT_EQ(ws("%ld", minus_one), "-1");
    EXPECT_EQ(ws("%lx", all_bits), "ffffffff");
    EXPECT_EQ(ws("%hd", 65535), "-1");
    EXPECT_EQ(ws("%hu", 65537), "1");
    EXPECT_EQ(ws("%s", static_cast<const char*>(nullptr)), "(null)");
    EXPECT_EQ(ws("%ls", wide), "W\x80?");
    EXPECT_EQ(ws("%S", wide), "W\x80?");
    EXPECT_EQ(ws("%hs", "narrow"), "narrow");
    EXPECT_EQ(ws("%.2ls", wide), "W\x80");
    EXPECT_EQ(ws("%lc", 0x20AC), "\x80");
    EXPECT_EQ(ws("%C", 'x'), "x");
    EXPECT_EQ(ws("100%%"), "100%");
    EXPECT_EQ(ws("%q"), "q");
    EXPECT_EQ(ws("end %"), "end ");
    EXPECT_EQ(ws("FROM: %s  TO: %s", "C:\\SETUP\\A.EX_", "C:\\Quenvale\\a.exe"),
              "FROM: C:\\SETUP\\A.EX_  TO: C:\\Quenvale\\a.exe");
}

TEST(Wsprintf, OutputStopsAt1024CharactersWithTheTerminator) {
    const std::string long_text(2000, 'x');
    char buffer[1100];
    std::memset(buffer, '#', sizeof buffer);
    EXPECT_EQ(wsprintfA(buffer, "ab%s", long_text.c_str()), 1023);
    EXPECT_EQ(buffer[1023], '\0');
    EXPECT_EQ(buffer[1024], '#');
    EXPECT_EQ(std::string(buffer, 2), "ab");

    std::memset(buffer, '#', sizeof buffer);
    EXPECT_EQ(wsprintfA(buffer, "%5000d", 7), 1023);
    EXPECT_EQ(buffer[1024], '#');
}

}  // namespace
