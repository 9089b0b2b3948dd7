// The lzcompress command: names, header, errors, nothing half-written.
#include <gtest/gtest.h>

#include <filesystem>

#include "lz_test_support.h"

namespace lz_test {
namespace {

class LzcompressCommand : public testing::Test {
protected:
    int lzcompress(const std::vector<std::string>& files) {
        std::vector<std::string> argv = {LZCOMPRESS_PATH};
        argv.insert(argv.end(), files.begin(), files.end());
        return run_program(argv);
    }
    std::vector<std::string> names_in_dir() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(dir.host("")))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    TempDir dir;
};

TEST_F(LzcompressCommand, WritesEachFileBesideItWithTheLastCharacterKept) {
    Bytes exe = mixed_content(50000, 11), hlp = mixed_content(7000, 12);
    write_bytes(dir.host("removeapp.exe"), exe);
    write_bytes(dir.host("quenhelp.hlp"), hlp);
    ASSERT_EQ(lzcompress({dir.host("removeapp.exe"), dir.host("quenhelp.hlp")}), 0);
    EXPECT_EQ(names_in_dir(), (std::vector<std::string>{"quenhelp.hl_", "quenhelp.hlp", "removeapp.ex_", "removeapp.exe"}));
    Bytes compressed = read_bytes(dir.host("removeapp.ex_"));
    ASSERT_GE(compressed.size(), 14u);
    EXPECT_EQ(compressed[9], 'e');
    EXPECT_LT(compressed.size(), exe.size());
    ASSERT_EQ(run_program({"msexpand"}, dir.host("quenhelp.hl_"), dir.host("check")), 0);
    EXPECT_EQ(read_bytes(dir.host("check")), hlp);
}

TEST_F(LzcompressCommand, ReplacesAnEarlierOutput) {
    write_bytes(dir.host("a.dll"), {'n', 'e', 'w'});
    write_bytes(dir.host("a.dl_"), Bytes(1000, 'o'));
    ASSERT_EQ(lzcompress({dir.host("a.dll")}), 0);
    ASSERT_EQ(run_program({"msexpand"}, dir.host("a.dl_"), dir.host("check")), 0);
    EXPECT_EQ(read_bytes(dir.host("check")), (Bytes{'n', 'e', 'w'}));
}

struct BadInput {
    const char* name;
    const char* file;
};

void PrintTo(const BadInput& c, std::ostream* os) { *os << c.name; }

class LzcompressFailures : public LzcompressCommand, public testing::WithParamInterface<BadInput> {};

TEST_P(LzcompressFailures, ExitNonZeroAndLeaveNothingBehind) {
    write_bytes(dir.host("good.txt"), {'g'});
    std::filesystem::create_directory(dir.host("folder.d"));
    write_bytes(dir.host("under.tx_"), {'u'});
    std::vector<std::string> before = names_in_dir();
    EXPECT_NE(lzcompress({dir.host(GetParam().file)}), 0);
    EXPECT_EQ(names_in_dir(), before);
}

INSTANTIATE_TEST_SUITE_P(Cases, LzcompressFailures,
                         testing::Values(BadInput{"missing", "missing.txt"}, BadInput{"folder", "folder.d"},
                                         BadInput{"name_ending_in_underscore", "under.tx_"},
                                         BadInput{"in_missing_folder", "nowhere/x.txt"}),
                         [](const testing::TestParamInfo<BadInput>& info) { return std::string(info.param.name); });

TEST_F(LzcompressCommand, UnwritableFolderFailsWithoutOutput) {
    if (::geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders";
    std::filesystem::create_directory(dir.host("ro"));
    write_bytes(dir.host("ro/a.txt"), {'a'});
    std::filesystem::permissions(dir.host("ro"), std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    EXPECT_NE(lzcompress({dir.host("ro/a.txt")}), 0);
    std::filesystem::permissions(dir.host("ro"), std::filesystem::perms::owner_all);
    EXPECT_FALSE(std::filesystem::exists(dir.host("ro/a.tx_")));
}

TEST_F(LzcompressCommand, NoArgumentsIsAUsageError) { EXPECT_EQ(lzcompress({}), 2); }

}  // namespace
}  // namespace lz_test
