// The installation medium that the build makes: the fourteen source names of the manifest,
// each a compressed file that LZCopy expands, with pictures that an image tool reads.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "lz_test_support.h"
#include "manifest.h"

namespace lz_test {
namespace {

using MediumRow = manifest::Row;

void PrintTo(const MediumRow& row, std::ostream* os) { *os << row.source; }

const std::vector<MediumRow> kRows = manifest::rows();

std::string medium_file(const std::string& name) { return std::string(MEDIUM_DIR) + "/" + name; }

class MediumFile : public testing::TestWithParam<MediumRow> {
protected:
    // The installed file, expanded from the medium through LZCopy.
    Bytes installed() {
        std::string target = dir.host(GetParam().installed);
        LONG result = lz_copy_file(windows_path_of(medium_file(GetParam().source)), windows_path_of(target));
        EXPECT_GT(result, 0);
        return read_bytes(target);
    }
    TempDir dir;
};

TEST_P(MediumFile, IsCompressedWithTheInstalledNamesLastCharacter) {
    Bytes compressed = read_bytes(medium_file(GetParam().source));
    ASSERT_GE(compressed.size(), 14u);
    EXPECT_EQ(std::string(compressed.begin(), compressed.begin() + 4), "SZDD");
    EXPECT_EQ(compressed[9], std::string(GetParam().installed).back());
    EXPECT_FALSE(installed().empty());
}

INSTANTIATE_TEST_SUITE_P(Rows, MediumFile, testing::ValuesIn(kRows),
                         [](const testing::TestParamInfo<MediumRow>& info) {
                             std::string name = info.param.source;
                             std::replace_if(name.begin(), name.end(), [](char c) { return !std::isalnum(c); }, '_');
                             return name;
                         });

TEST(Medium, HoldsTheFourteenFilesAndNothingElse) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(MEDIUM_DIR))
        names.push_back(entry.path().filename().string());
    std::vector<std::string> expected;
    ASSERT_EQ(kRows.size(), 14u);
    for (const MediumRow& row : kRows) expected.push_back(row.source);
    std::sort(names.begin(), names.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(names, expected);
}

TEST(Medium, IsTheSameOnEveryBuild) {
    TempDir again;
    ASSERT_EQ(run_program({MEDIUM_BUILDER_PATH, MANIFEST_FILE, again.host("")}), 0);
    for (const MediumRow& row : kRows)
        EXPECT_EQ(read_bytes(again.host(row.source)), read_bytes(medium_file(row.source))) << row.source;
}

class ExpandedMedium : public testing::Test {
protected:
    std::string expand(const char* source, const char* installed) {
        std::string target = dir.host(installed);
        EXPECT_GT(lz_copy_file(windows_path_of(medium_file(source)), windows_path_of(target)), 0);
        return target;
    }
    TempDir dir;
};

TEST_F(ExpandedMedium, SamplePicturesAreReadByImageMagickAndShowTheSamePicture) {
    std::string bmp = expand("sample.bm_", "sample.bmp"), gif = expand("sample.gi_", "sample.gif");
    ASSERT_EQ(run_program({"identify", "-format", "%m %w %h\n", bmp}, {}, dir.host("bmp.txt")), 0);
    ASSERT_EQ(run_program({"identify", "-format", "%m %w %h\n", gif}, {}, dir.host("gif.txt")), 0);
    Bytes bmp_info = read_bytes(dir.host("bmp.txt")), gif_info = read_bytes(dir.host("gif.txt"));
    EXPECT_EQ(std::string(bmp_info.begin(), bmp_info.end()), "BMP3 240 160\n");
    EXPECT_EQ(std::string(gif_info.begin(), gif_info.end()), "GIF 240 160\n");
    EXPECT_EQ(run_program({"compare", "-metric", "AE", bmp, gif, "null:"}, {}, "/dev/null"), 0)
        << "the two pictures differ";
}

TEST_F(ExpandedMedium, NotesAreAWriteDocumentWithTheirText) {
    Bytes notes = read_bytes(expand("notes.wr_", "notes.wri"));
    ASSERT_GT(notes.size(), 256u);
    EXPECT_EQ(notes[0] | notes[1] << 8, 0xBE31);
    std::uint32_t text_end = notes[14] | notes[15] << 8 | notes[16] << 16 | std::uint32_t(notes[17]) << 24;
    EXPECT_EQ(notes[96] | notes[97] << 8, int(notes.size() / 128)) << "page count";
    std::string text(notes.begin() + 128, notes.begin() + text_end);
    EXPECT_TRUE(text.starts_with("Quenvale - Release Notes\r\n"));
}

TEST_F(ExpandedMedium, ProgramsArePortableExecutables) {
    for (auto [source, installed] : {std::pair{"quenvale.ex_", "quenvale.exe"}, std::pair{"remove~1.ex_", "removeapp.exe"},
                                     std::pair{"murvex.dl_", "murvex.dll"}}) {
        Bytes image = read_bytes(expand(source, installed));
        ASSERT_GT(image.size(), 0x400u);
        EXPECT_EQ(image[0], 'M');
        EXPECT_EQ(image[1], 'Z');
        std::uint32_t pe = image[0x3C] | image[0x3D] << 8;
        EXPECT_EQ(std::string(image.begin() + pe, image.begin() + pe + 4), std::string("PE\0\0", 4)) << installed;
        bool dll = (image[pe + 22] | image[pe + 23] << 8) & 0x2000;
        EXPECT_EQ(dll, std::string(installed).ends_with(".dll")) << installed;
    }
}

}  // namespace
}  // namespace lz_test
