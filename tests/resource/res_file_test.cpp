// The .res image: the whole resource set of setup.rc, names and numbers, and images that are
// cut or inconsistent.
#include <gtest/gtest.h>

#include <windows.h>

#include <map>
#include <set>

#include "real_module.h"
#include "res_builder.h"
#include "resource/module.h"
#include "resource/res_file.h"
#include "resource/resources.h"

namespace {

using restest::build_res;
using restest::Bytes;
using w32::res::ResName;

ResName number(uint16_t id) { return ResName{id, {}}; }
ResName text(const char* name) { return ResName{std::nullopt, name}; }

TEST(SetupResources, HoldExactlyTheResourceSet) {
    const w32::res::Module* module = w32::res::module_from_handle(restest::program_instance());
    ASSERT_TRUE(module);
    std::map<uint16_t, std::set<std::string>> names_by_type;
    for (const w32::res::Entry& entry : module->entries) {
        ASSERT_TRUE(entry.type.ordinal) << "types are the standard ones";
        names_by_type[*entry.type.ordinal].insert(entry.name.ordinal ? "#" + std::to_string(*entry.name.ordinal)
                                                                     : entry.name.text);
    }
    using Names = std::set<std::string>;
    EXPECT_EQ(names_by_type[5], (Names{"IDD_AGREEMENT", "IDD_COPY", "IDD_DIR", "IDD_SHORTCUT"}));
    EXPECT_EQ(names_by_type[14], (Names{"#200", "#201", "#202", "#203"}));
    EXPECT_EQ(names_by_type[3].size(), 4u) << "one image per icon group";
    EXPECT_EQ(names_by_type[2], (Names{"#206"}));
    EXPECT_EQ(names_by_type[6], (Names{"#12", "#19"})) << "string blocks of 189 and 301";
    EXPECT_EQ(names_by_type.size(), 5u) << "no menu, no accelerator table, nothing else";
}

// Cut anywhere but at an entry's end (with or without the padding behind it), the image is
// refused; cut there, it is the entries before.
TEST(SetupResources, EveryCutImageIsRefusedOrEndsAtAnEntry) {
    std::span<const uint8_t> image = restest::program_res();
    auto whole = w32::res::parse_res(image);
    ASSERT_TRUE(whole);
    std::map<size_t, size_t> entries_by_end = {{32, 0}};
    for (size_t i = 0; i < whole->size(); ++i) {
        const size_t end = static_cast<size_t>((*whole)[i].data.data() - image.data()) + (*whole)[i].data.size();
        for (size_t padded = end; padded <= (end + 3) / 4 * 4; ++padded) entries_by_end[padded] = i + 1;
    }
    for (size_t length = 0; length < image.size(); ++length) {
        auto parsed = w32::res::parse_res(image.first(length));
        auto boundary = entries_by_end.find(length);
        if (boundary == entries_by_end.end()) {
            ASSERT_FALSE(parsed) << "cut at " << length;
        } else {
            ASSERT_TRUE(parsed) << "cut at " << length;
            EXPECT_EQ(parsed->size(), boundary->second);
        }
    }
}

TEST(ResImage, FindsByNumberByNameAndByHashNumber) {
    Bytes image = build_res({
        {uint16_t{10}, uint16_t{12}, {1, 2, 3}},
        {uint16_t{10}, u"Mixed_Case", {4, 5}},
        {u"CUSTOM", uint16_t{1}, {6}},
    });
    HINSTANCE module = w32::res::register_module(image.data(), image.size());
    ASSERT_TRUE(module);
    struct Case {
        const char* type;
        const char* name;
        std::vector<uint8_t> expected;  // empty: not found
    };
    const Case kCases[] = {
        {RT_RCDATA, MAKEINTRESOURCEA(12), {1, 2, 3}},
        {RT_RCDATA, "#12", {1, 2, 3}},
        {"#10", "#12", {1, 2, 3}},
        {RT_RCDATA, "MIXED_CASE", {4, 5}},
        {RT_RCDATA, "mixed_case", {4, 5}},
        {"custom", MAKEINTRESOURCEA(1), {6}},
        {RT_RCDATA, MAKEINTRESOURCEA(13), {}},
        {RT_RCDATA, "12", {}},
        {RT_RCDATA, "#012x", {}},
        {RT_BITMAP, MAKEINTRESOURCEA(12), {}},
        {RT_RCDATA, nullptr, {}},
    };
    for (const Case& c : kCases) {
        auto data = w32::res::find(module, c.type, c.name);
        if (c.expected.empty()) {
            EXPECT_FALSE(data);
        } else {
            ASSERT_TRUE(data);
            EXPECT_EQ(std::vector<uint8_t>(data->begin(), data->end()), c.expected);
        }
    }
    w32::res::remove_module(module);
    EXPECT_FALSE(w32::res::find(module, RT_RCDATA, "#12")) << "a removed module's handle finds nothing";
}

TEST(ResImage, TheSameImageRegisteredAgainIsTheSameModule) {
    std::span<const uint8_t> program = restest::program_res();
    std::vector<uint8_t> copy(program.begin(), program.end());
    EXPECT_EQ(w32::res::register_module(copy.data(), copy.size()), restest::program_instance());
    Bytes first = build_res({{uint16_t{10}, uint16_t{1}, {1}}});
    Bytes second = build_res({{uint16_t{10}, uint16_t{1}, {2}}});
    HINSTANCE a = w32::res::register_module(first.data(), first.size());
    HINSTANCE b = w32::res::register_module(second.data(), second.size());
    ASSERT_TRUE(a && b);
    EXPECT_NE(a, b);
    EXPECT_EQ(w32::res::register_module(first.data(), first.size()), a);
    EXPECT_EQ(w32::res::program_module(), restest::program_instance()) << "the first stays the program";
}

TEST(ResName, FromApiArguments) {
    struct Case {
        const char* argument;
        std::optional<ResName> expected;
    };
    const Case kCases[] = {
        {MAKEINTRESOURCEA(5), number(5)},
        {MAKEINTRESOURCEA(0xFFFF), number(0xFFFF)},
        {"#5", number(5)},
        {"#65535", number(65535)},
        {"#65536", text("#65536")},
        {"#", text("#")},
        {"#5x", text("#5X")},
        {"Abc", text("ABC")},
        {"caf\xE9", text("CAF\xC9")},
        {nullptr, std::nullopt},
    };
    for (const Case& c : kCases) EXPECT_EQ(w32::res::name_from_argument(c.argument), c.expected);
}

Bytes with_u32(Bytes image, size_t offset, uint32_t value) {
    for (int i = 0; i < 4; ++i) image[offset + static_cast<size_t>(i)] = static_cast<uint8_t>(value >> (8 * i));
    return image;
}

TEST(ResImage, MalformedImagesAreRefused) {
    const Bytes good = build_res({{uint16_t{10}, uint16_t{1}, {1, 2, 3, 4, 5}}});
    ASSERT_TRUE(w32::res::parse_res(good));
    Bytes trailing = good;
    trailing.insert(trailing.end(), {0, 0, 0, 0});
    const Bytes no_leading_entry(good.begin() + 32, good.end());
    struct Case {
        const char* what;
        Bytes image;
    };
    const Case kCases[] = {
        {"empty", {}},
        {"leading entry cut", Bytes(good.begin(), good.begin() + 31)},
        {"no leading empty entry", no_leading_entry},
        {"leading entry with data", with_u32(good, 0, 4)},
        {"header smaller than its fields", with_u32(good, 32 + 4, 20)},
        {"header not a multiple of four", with_u32(good, 32 + 4, 34)},
        {"header past the end", with_u32(good, 32 + 4, 0x10000)},
        {"data past the end", with_u32(good, 32, 9)},
        {"data size wraps", with_u32(good, 32, 0xFFFFFFFF)},
        {"trailing bytes", trailing},
    };
    for (const Case& c : kCases) {
        EXPECT_FALSE(w32::res::parse_res(c.image)) << c.what;
        EXPECT_FALSE(w32::res::register_module(c.image.data(), c.image.size())) << c.what;
    }
    EXPECT_FALSE(w32::res::register_module(nullptr, 0));
    EXPECT_EQ(w32::res::program_module(), restest::program_instance()) << "failures register nothing";
}

TEST(ResImage, StringNamesMayNotRunPastTheHeader) {
    restest::Writer w;
    w.bytes(build_res({}));
    w.u32(0).u32(16).u16(u'A').u16(u'B').u16(u'C').u16(u'D');  // a name with no terminator
    EXPECT_FALSE(w32::res::parse_res(w.data()));
}

}  // namespace
