// The current directory, the Windows directory, the drive list and the version word.
#include "temp_prefix.h"

#include <winbase.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

namespace {

using Drives = TempPrefix;

std::string current_directory() {
    char buffer[MAX_PATH];
    const DWORD length = GetCurrentDirectoryA(sizeof buffer, buffer);
    EXPECT_GT(length, 0u);
    EXPECT_LT(length, sizeof buffer);
    return std::string(buffer, length);
}

TEST_F(Drives, TheCurrentDirectoryIsTheHostsOnTheDriveThatHoldsIt) {
    EXPECT_EQ(current_directory(), "C:\\setup");
    make_dir("Program Files/My App");
    ASSERT_TRUE(w32::kernel::use_current_directory(c("Program Files/My App")));
    EXPECT_EQ(current_directory(), "C:\\Program Files\\My App");
    ASSERT_TRUE(w32::kernel::use_current_directory(c()));
    EXPECT_EQ(current_directory(), "C:\\");
    ASSERT_TRUE(w32::kernel::use_current_directory(root_));
    std::string expected = "Z:" + root_;
    std::replace(expected.begin(), expected.end(), '/', '\\');
    EXPECT_EQ(current_directory(), expected);
}

TEST_F(Drives, TheLongestDriveRootWins) {
    make_dir("Data/Inner");
    set_prefix_file("drives", "C: drive_c\nD: drive_c/Data\nZ: /\n");
    ASSERT_TRUE(w32::kernel::use_current_directory(c("Data/Inner")));
    EXPECT_EQ(current_directory(), "D:\\Inner");
    ASSERT_TRUE(w32::kernel::use_current_directory(c("Data")));
    EXPECT_EQ(current_directory(), "D:\\");
}

TEST_F(Drives, TheCurrentDirectoryFollowsTheHostThroughALinkedPrefix) {
    std::filesystem::create_directory_symlink(prefix_, root_ + "/link");
    ASSERT_TRUE(w32::kernel::use_prefix(root_ + "/link"));
    ASSERT_TRUE(w32::kernel::use_current_directory(root_ + "/link/drive_c/setup"));
    EXPECT_EQ(current_directory(), "C:\\setup");
}

TEST_F(Drives, AHostNameOutsideTheCodePageShowsAsQuestionMarks) {
    make_dir("\xE6\x97\xA5\xE6\x9C\xAC");  // two CJK characters
    ASSERT_TRUE(w32::kernel::use_current_directory(c("\xE6\x97\xA5\xE6\x9C\xAC")));
    EXPECT_EQ(current_directory(), "C:\\??");
}

// Windows' rule for the text buffers: the length when it fits, else the size needed with the
// terminator and nothing written.
TEST_F(Drives, TextServicesFollowWindowsBufferRules) {
    struct Case {
        const char* name;
        DWORD (*call)(DWORD size, char* buffer);
        std::string text;
    };
    const Case cases[] = {
        {"GetCurrentDirectoryA", [](DWORD size, char* buffer) { return GetCurrentDirectoryA(size, buffer); },
         std::string("C:\\setup")},
        {"GetWindowsDirectoryA",
         [](DWORD size, char* buffer) { return static_cast<DWORD>(GetWindowsDirectoryA(buffer, size)); },
         std::string("C:\\WINDOWS")},
        {"GetLogicalDriveStringsA", [](DWORD size, char* buffer) { return GetLogicalDriveStringsA(size, buffer); },
         std::string("C:\\\0Z:\\\0", 8)},
    };
    for (const auto& [name, call, text] : cases) {
        const DWORD length = static_cast<DWORD>(text.size());
        char buffer[64];
        std::memset(buffer, 'x', sizeof buffer);
        EXPECT_EQ(call(0, nullptr), length + 1) << name;
        EXPECT_EQ(call(length, buffer), length + 1) << name;
        EXPECT_EQ(buffer[0], 'x') << name << " wrote into a buffer too small";
        EXPECT_EQ(call(length + 1, buffer), length) << name;
        EXPECT_EQ(std::string(buffer, length), text) << name;
        EXPECT_EQ(buffer[length], '\0') << name;
        EXPECT_EQ(buffer[length + 1], 'x') << name << " wrote past the text";
    }
}

TEST_F(Drives, SetCurrentDirectoryEntersFoldersAsWindowsNamesThem) {
    make_dir("Data/Sub");
    make_file("Data/file.txt");
    ASSERT_TRUE(SetCurrentDirectoryA("C:\\DATA\\SUB"));
    EXPECT_EQ(current_directory(), "C:\\Data\\Sub");
    ASSERT_TRUE(SetCurrentDirectoryA(".."));
    EXPECT_EQ(current_directory(), "C:\\Data");
    ASSERT_TRUE(SetCurrentDirectoryA("\\"));
    EXPECT_EQ(current_directory(), "C:\\");

    const struct {
        const char* path;
        DWORD error;
    } refused[] = {
        {"C:\\Data\\missing", ERROR_FILE_NOT_FOUND},
        {"C:\\missing\\x", ERROR_PATH_NOT_FOUND},
        {"C:\\Data\\file.txt", ERROR_DIRECTORY},
        {"Q:\\", ERROR_PATH_NOT_FOUND},
        {"C:\\a|b", ERROR_INVALID_NAME},
    };
    for (const auto& [path, error] : refused) {
        SetLastError(0);
        EXPECT_FALSE(SetCurrentDirectoryA(path)) << path;
        EXPECT_EQ(GetLastError(), error) << path;
    }
    EXPECT_EQ(current_directory(), "C:\\");
}

// Only drives whose host folder is there are drives; lines that name none are named in one
// warning and left out.
TEST_F(Drives, TheDriveMapListsItsUsableDrivesInLetterOrder) {
    std::filesystem::create_directories(root_ + "/cd");
    std::ofstream(root_ + "/file") << "x";
    set_prefix_file("drives", "# comment\n\nz: /\nC: drive_c\nnot a drive line\nD: " + root_ + "/cd\nE: missing\nF: " +
                                  root_ + "/file\nC: elsewhere\nG:drive_c\n");
    char buffer[100];
    ASSERT_EQ(GetLogicalDriveStringsA(sizeof buffer, buffer), 12u);
    EXPECT_EQ(std::string(buffer, 13), std::string("C:\\\0D:\\\0Z:\\\0\0", 13));
    EXPECT_EQ(GetLogicalDrives(), (1u << 2) | (1u << 3) | (1u << 25));
    EXPECT_EQ(w32::kernel::find_drive('C')->host_root, c());  // the first line of a letter holds
    EXPECT_EQ(w32::kernel::prefix().warnings,
              std::vector<std::string>{prefix_ + "/drives: ignoring \"not a drive line\", \"C: elsewhere\", \"G:drive_c\": "
                                                 "each line is \"X: folder\", one line a letter"});

    const struct {
        const char* root;
        UINT type;
    } types[] = {
        {"C:\\", DRIVE_FIXED}, {"c:", DRIVE_FIXED}, {"D:/", DRIVE_FIXED}, {"Z:\\", DRIVE_FIXED},
        {"E:\\", DRIVE_NO_ROOT_DIR},  // mapped, but its folder is missing
        {"F:\\", DRIVE_NO_ROOT_DIR},  // mapped to a file
        {"Q:\\", DRIVE_NO_ROOT_DIR}, {"C:\\WINDOWS\\", DRIVE_NO_ROOT_DIR}, {"", DRIVE_NO_ROOT_DIR},
    };
    for (const auto& [root, type] : types) EXPECT_EQ(GetDriveTypeA(root), type) << root;
    EXPECT_EQ(GetDriveTypeA(nullptr), DRIVE_FIXED);

    // A medium that arrives later makes its drive usable.
    std::filesystem::create_directories(prefix_ + "/missing");
    EXPECT_EQ(GetDriveTypeA("E:\\"), DRIVE_FIXED);
    EXPECT_TRUE(GetLogicalDrives() & (1u << 4));
}

TEST_F(Drives, TheVersionWordFollowsThePrefixSetting) {
    // Windows 95 family: bit 31 set, major version 4 in the low byte.
    const DWORD windows95 = GetVersion();
    EXPECT_EQ(windows95, 0xC3B60004u);
    EXPECT_TRUE(windows95 & 0x80000000u);
    EXPECT_EQ(LOBYTE(LOWORD(windows95)), 4);

    set_prefix_file("version", "# test\nnt4\n");
    const DWORD nt4 = GetVersion();
    EXPECT_EQ(nt4, 0x05650004u);
    EXPECT_FALSE(nt4 & 0x80000000u);
    EXPECT_EQ(HIWORD(nt4), 1381);  // the build number

    set_prefix_file("version", "");
    EXPECT_EQ(GetVersion(), 0xC3B60004u);
}

}  // namespace
