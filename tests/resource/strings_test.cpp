// String tables: the agreement text and the application name of setup.rc, LoadStringA's
// truncation and terminator rules, and cut or missing tables.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <regex>
#include <string>

#include "real_module.h"
#include "res_builder.h"
#include "resource/resources.h"
#include "resource/strings.h"

namespace {

using restest::program_instance;

// The agreement as written in the script: its literals joined, escapes resolved. An
// independent reading of what llvm-rc and the loader must reproduce.
std::string agreement_from_script() {
    std::vector<uint8_t> bytes = restest::read_source_file("resources/agreement.rc");
    std::string script(bytes.begin(), bytes.end());
    std::string text;
    const std::regex literal(R"re("((?:[^"\\]|\\.)*)")re");
    for (auto it = std::sregex_iterator(script.begin(), script.end(), literal); it != std::sregex_iterator(); ++it)
        text += (*it)[1].str();
    text = std::regex_replace(text, std::regex(R"(\\r)"), "\r");
    return std::regex_replace(text, std::regex(R"(\\n)"), "\n");
}

std::string load(UINT id, int buffer_size = 5000) {
    std::string buffer(static_cast<size_t>(buffer_size), '\x7F');
    int length = LoadStringA(program_instance(), id, buffer.data(), buffer_size);
    EXPECT_EQ(buffer[static_cast<size_t>(length)], '\0');
    return buffer.substr(0, static_cast<size_t>(length));
}

TEST(AgreementString, IsTheScriptsTextByteForByte) {
    const std::string expected = agreement_from_script();
    const std::string loaded = load(189);
    ASSERT_EQ(loaded.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) ASSERT_EQ(loaded[i], expected[i]) << "at " << i;
}

TEST(AgreementString, FitsTheDialogsBufferInPlainAsciiParagraphs) {
    const std::string text = load(189);
    EXPECT_GE(text.size(), 4000u);
    EXPECT_LE(text.size(), 4999u);
    EXPECT_TRUE(std::all_of(text.begin(), text.end(), [](char c) { return c == '\r' || c == '\n' || (c >= 0x20 && c < 0x7F); }));
    size_t pairs = 0, longest = 0, paragraph = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r') {
            ASSERT_LT(i + 1, text.size());
            ASSERT_EQ(text[i + 1], '\n') << "CR without LF at " << i;
            ++pairs;
            longest = std::max(longest, paragraph);
            paragraph = 0;
            ++i;
        } else {
            ASSERT_NE(text[i], '\n') << "LF without CR at " << i;
            ++paragraph;
        }
    }
    EXPECT_EQ(pairs, 41u);
    EXPECT_EQ(text.substr(text.size() - 4), "\r\n\r\n");
    EXPECT_LE(longest, 600u);
    EXPECT_GE(longest, 500u);
}

TEST(ApplicationNameString, IsSetup) {
    EXPECT_EQ(load(301), "SETUP");
    EXPECT_EQ(load(301, 6), "SETUP");
}

// LoadStringA copies at most cchBufferMax - 1 characters and always ends them with a NUL.
TEST(LoadStringA, TruncatesToTheBufferAndTerminates) {
    struct Case {
        int buffer_size;
        int expected_length;
        const char* expected;
    };
    const Case kCases[] = {{1, 0, ""}, {2, 1, "S"}, {5, 4, "SETU"}, {6, 5, "SETUP"}, {100, 5, "SETUP"}};
    for (const Case& c : kCases) {
        char buffer[128];
        std::fill(std::begin(buffer), std::end(buffer), '#');
        EXPECT_EQ(LoadStringA(program_instance(), 301, buffer, c.buffer_size), c.expected_length) << c.buffer_size;
        EXPECT_STREQ(buffer, c.expected) << c.buffer_size;
        EXPECT_TRUE(std::all_of(buffer + c.buffer_size, std::end(buffer), [](char ch) { return ch == '#'; }))
            << "written past a buffer of " << c.buffer_size;
    }
}

TEST(LoadStringA, LongTextIntoSmallBufferKeepsItsStart) {
    const std::string whole = load(189);
    EXPECT_EQ(load(189, 100), whole.substr(0, 99));
}

TEST(LoadStringA, NothingToWriteIntoReturnsZero) {
    char buffer[4] = {'#', '#', '#', '#'};
    EXPECT_EQ(LoadStringA(program_instance(), 301, buffer, 0), 0);
    EXPECT_EQ(LoadStringA(program_instance(), 301, buffer, -1), 0);
    EXPECT_EQ(buffer[0], '#');
    EXPECT_EQ(LoadStringA(program_instance(), 301, nullptr, 10), 0);
}

TEST(LoadStringA, MissingStringsGiveZeroAndAnEmptyBuffer) {
    for (UINT id : {0u, 188u, 190u, 300u, 302u, 65535u, 0x7FFFFFFFu}) {
        char buffer[8] = "#######";
        SetLastError(0);
        EXPECT_EQ(LoadStringA(program_instance(), id, buffer, sizeof buffer), 0) << id;
        EXPECT_EQ(buffer[0], '\0') << id;
        EXPECT_EQ(GetLastError(), DWORD{ERROR_RESOURCE_NAME_NOT_FOUND}) << id;
    }
}

TEST(LoadStringA, NullInstanceIsTheProgram) {
    char buffer[16];
    EXPECT_EQ(LoadStringA(nullptr, 301, buffer, sizeof buffer), 5);
    EXPECT_STREQ(buffer, "SETUP");
}

restest::Bytes block_of(std::initializer_list<std::u16string> strings) {
    restest::Writer block;
    for (const std::u16string& s : strings) {
        block.u16(static_cast<uint16_t>(s.size()));
        for (char16_t unit : s) block.u16(unit);
    }
    return block.data();
}

TEST(StringBlock, EntriesAreCountedNotTerminated) {
    restest::Bytes block = block_of({u"zero", u"", u"two", u"caf\u00e9"});
    EXPECT_EQ(w32::res::string_in_block(block, 0), u"zero");
    EXPECT_EQ(w32::res::string_in_block(block, 1), u"");
    EXPECT_EQ(w32::res::string_in_block(block, 2), u"two");
    EXPECT_EQ(w32::res::string_in_block(block, 3), u"caf\u00e9");
    EXPECT_FALSE(w32::res::string_in_block(block, 4)) << "past the block's end";
}

TEST(StringBlock, CutBlocksAreRefused) {
    restest::Bytes block = block_of({u"abc", u"defgh"});
    for (size_t length = 0; length < block.size(); ++length) {
        restest::Bytes cut(block.begin(), block.begin() + static_cast<std::ptrdiff_t>(length));
        EXPECT_FALSE(w32::res::string_in_block(cut, 1)) << length;
    }
}

TEST(StringTable, BlockNumberIsIdOverSixteenPlusOneAndTextIsAnsi) {
    // Block 3 holds ids 32..47; id 33 is its second entry.
    restest::Bytes image = restest::build_res({{uint16_t{6}, uint16_t{3}, block_of({u"", u"na\u00efve \u4e2d"})}});
    HINSTANCE module = w32::res::register_module(image.data(), image.size());
    ASSERT_TRUE(module);
    EXPECT_EQ(w32::res::load_string(module, 33), "na\xEFve ?");
    EXPECT_FALSE(w32::res::load_string(module, 32)) << "empty strings count as missing";
    EXPECT_FALSE(w32::res::load_string(module, 34));
    EXPECT_FALSE(w32::res::load_string(module, 49)) << "block 4 is missing";
}

}  // namespace
