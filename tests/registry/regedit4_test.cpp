// The REGEDIT4 text of the stores: every value written reads back the same, and text that is
// not REGEDIT4 is refused at its line.
#include <gtest/gtest.h>
#include <winreg.h>

#include <string>

#include "registry/regedit4.h"

namespace {

using w32::registry::Key;
using w32::registry::ParseError;
using w32::registry::RootName;

const RootName kRoots[] = {
    {"HKEY_LOCAL_MACHINE", {}, true},
    {"HKEY_CLASSES_ROOT", {"SOFTWARE", "Classes"}, false},
};

std::string bytes(std::initializer_list<int> list) {
    std::string out;
    for (int b : list) out += static_cast<char>(b);
    return out;
}

struct ValueCase {
    const char* what;
    DWORD type;
    std::string data;
    const char* line;  // as written, null where only the round trip matters
};

const ValueCase kValues[] = {
    {"text", REG_SZ, std::string("C:\\Apps\\Quenvale\\quenvale.exe %1\0", 33), "@=\"C:\\\\Apps\\\\Quenvale\\\\quenvale.exe %1\""},
    {"quotes", REG_SZ, std::string("say \"hi\"\0", 9), "@=\"say \\\"hi\\\"\""},
    {"empty text", REG_SZ, std::string("\0", 1), "@=\"\""},
    {"Windows-1252", REG_SZ, std::string("caf\xe9 \x80\0", 7), "@=\"caf\xe9 \x80\""},
    {"escapes and controls past eight plain characters", REG_SZ, std::string("01234567\xa0\"\xff\\!#\x01\x7f\"\0", 18),
     "@=\"01234567\xa0\\\"\xff\\\\!#\x01\x7f\\\"\""},
    {"a line break past eight plain characters", REG_SZ, std::string("abcdefghij\nk\0", 13),
     "@=hex(1):61,62,63,64,65,66,67,68,69,6a,0a,6b,00"},
    {"no terminator", REG_SZ, "abc", "@=hex(1):61,62,63"},
    {"line break", REG_SZ, std::string("a\r\nb\0", 5), "@=hex(1):61,0d,0a,62,00"},
    {"inner zero", REG_SZ, std::string("a\0b\0", 4), "@=hex(1):61,00,62,00"},
    {"nothing", REG_SZ, "", "@=hex(1):"},
    {"dword", REG_DWORD, bytes({0x2a, 0, 0, 0x80}), "@=dword:8000002a"},
    {"zero dword", REG_DWORD, bytes({0, 0, 0, 0}), "@=dword:00000000"},
    {"short dword", REG_DWORD, bytes({1, 2}), "@=hex(4):01,02"},
    {"binary", REG_BINARY, bytes({0, 0xff, 0x10}), "@=hex:00,ff,10"},
    {"expandable", REG_EXPAND_SZ, std::string("%PATH%\0", 7), "@=hex(2):25,50,41,54,48,25,00"},
    {"no type", REG_NONE, "", "@=hex(0):"},
    {"a type of its own", 0x12345678, "x", "@=hex(12345678):78"},
    {"long binary", REG_BINARY, std::string(300, '\x5a'), nullptr},
};

TEST(Regedit4, EveryValueReadsBackAsItWasWritten) {
    for (const ValueCase& c : kValues) {
        SCOPED_TRACE(c.what);
        Key root;
        Key& key = root.make({"SOFTWARE", "Test"});
        key.set_value("", c.type, c.data);
        key.set_value("Na\"me\\", c.type, c.data);
        const std::string text = w32::registry::format_regedit4(root, kRoots);
        if (c.line) {
            EXPECT_NE(text.find(std::string("\r\n") + c.line + "\r\n"), std::string::npos) << text;
        }
        Key again;
        ParseError error;
        ASSERT_TRUE(w32::registry::parse_regedit4(text, kRoots, again, error)) << error.line << ": " << error.what;
        const Key* read = again.find({"SOFTWARE", "Test"});
        ASSERT_NE(read, nullptr);
        ASSERT_EQ(read->values().size(), 2u);
        for (const auto& value : read->values()) {
            EXPECT_EQ(value.type, c.type);
            EXPECT_EQ(value.data, c.data);
        }
        EXPECT_EQ(read->values()[1].name, "Na\"me\\");
        EXPECT_EQ(w32::registry::format_regedit4(again, kRoots), text);
    }
}

TEST(Regedit4, LooksAsRegeditWritesIt) {
    Key root;
    root.make({"SOFTWARE", "Classes", ".gif"}).set_value("", REG_SZ, std::string("giffile\0", 8));
    root.make({"SOFTWARE", "Big"}).set_value("Data", REG_BINARY, std::string(40, '\x01'));
    EXPECT_EQ(w32::registry::format_regedit4(root, kRoots),
              "REGEDIT4\r\n"
              "\r\n"
              "[HKEY_LOCAL_MACHINE\\SOFTWARE]\r\n"
              "\r\n"
              "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Big]\r\n"
              "\"Data\"=hex:01,01,01,01,01,01,01,01,01,01,01,01,01,01,01,01,01,01,01,01,01,01,\\\r\n"
              "  01,01,01,01,01,01,01,01,01,01,01,01,01,01,01,01,01,01\r\n"
              "\r\n"
              "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Classes]\r\n"
              "\r\n"
              "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Classes\\.gif]\r\n"
              "@=\"giffile\"\r\n"
              "\r\n");
}

// What regedit itself accepts besides: LF line ends, comments, the HKEY_CLASSES_ROOT alias,
// names in another case, dwords with fewer digits.
TEST(Regedit4, ReadsWhatRegeditExports) {
    Key root;
    ParseError error;
    ASSERT_TRUE(w32::registry::parse_regedit4("\nREGEDIT4\n; a comment\n[HKEY_CLASSES_ROOT\\.bmp]\n"
                                              "@=\"Paint.Picture\"\n[hkey_local_machine\\software\\classes\\.BMP]\n"
                                              "\"n\" = dword:1f\n\"b\"=hex:01,\\\n    02\n",
                                              kRoots, root, error))
        << error.line << ": " << error.what;
    const Key* bmp = root.find({"SOFTWARE", "Classes", ".bmp"});
    ASSERT_NE(bmp, nullptr);
    EXPECT_EQ(bmp->name(), ".bmp");
    ASSERT_EQ(bmp->values().size(), 3u);
    EXPECT_EQ(bmp->value("")->data, std::string("Paint.Picture\0", 14));
    EXPECT_EQ(bmp->value("N")->data, bytes({0x1f, 0, 0, 0}));
    EXPECT_EQ(bmp->value("b")->data, bytes({1, 2}));
}

struct BadCase {
    const char* text;
    int line;
};

TEST(Regedit4, RefusesTextThatIsNotRegedit4AtItsLine) {
    const BadCase cases[] = {
        {"Windows Registry Editor Version 5.00\r\n", 1},
        {"REGEDIT4\r\n\"v\"=\"before any key\"\r\n", 2},
        {"REGEDIT4\r\n[HKEY_LOCAL_MACHINE\\A\r\n", 2},
        {"REGEDIT4\r\n[HKEY_NOWHERE\\A]\r\n", 2},
        {"REGEDIT4\r\n[HKEY_LOCAL_MACHINE\\A\\\\B]\r\n", 2},
        {"REGEDIT4\r\n[HKEY_LOCAL_MACHINE\\A]\r\n\"open=\"x\"\r\n", 3},
        {"REGEDIT4\r\n[HKEY_LOCAL_MACHINE\\A]\r\n@=\"a\\q\"\r\n", 3},
        {"REGEDIT4\r\n[HKEY_LOCAL_MACHINE\\A]\r\n@=\"a\" b\r\n", 3},
        {"REGEDIT4\r\n[HKEY_LOCAL_MACHINE\\A]\r\n@=dword:123456789\r\n", 3},
        {"REGEDIT4\r\n[HKEY_LOCAL_MACHINE\\A]\r\n@=dword:xyz\r\n", 3},
        {"REGEDIT4\r\n[HKEY_LOCAL_MACHINE\\A]\r\n\r\n@=hex:0,1\r\n", 4},
        {"REGEDIT4\r\n[HKEY_LOCAL_MACHINE\\A]\r\n@=hex:01,\r\n", 3},
        {"REGEDIT4\r\n[HKEY_LOCAL_MACHINE\\A]\r\n@=hex:01,\\\r\n", 3},
        {"REGEDIT4\r\n[HKEY_LOCAL_MACHINE\\A]\r\n@=hex(z):01\r\n", 3},
        {"REGEDIT4\r\n[HKEY_LOCAL_MACHINE\\A]\r\n@=text\r\n", 3},
        {"REGEDIT4\r\n[HKEY_LOCAL_MACHINE\\A]\r\n@\r\n", 3},
    };
    for (const BadCase& c : cases) {
        SCOPED_TRACE(c.text);
        Key root;
        ParseError error;
        EXPECT_FALSE(w32::registry::parse_regedit4(c.text, kRoots, root, error));
        EXPECT_EQ(error.line, c.line) << error.what;
        EXPECT_FALSE(error.what.empty());
    }
}

}  // namespace
