#include "temp_prefix.h"

#include <winbase.h>

#include <pwd.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

namespace {

using Prefix = TempPrefix;

std::string read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST_F(Prefix, ANewPrefixHoldsASmallWindowsInstallation) {
    const char* expected[] = {
        "drive_c/WINDOWS",
        "drive_c/WINDOWS/Start Menu/Programs/Accessories",
        "drive_c/WINDOWS/Start Menu/Programs/StartUp",
        "drive_c/Program Files",
    };
    for (const char* folder : expected) EXPECT_TRUE(std::filesystem::is_directory(prefix_ + "/" + folder)) << folder;
    const std::string win_ini = read(c("WINDOWS/win.ini"));
    EXPECT_NE(win_ini.find("[windows]\r\n"), std::string::npos);
    EXPECT_NE(win_ini.find("[extensions]\r\n"), std::string::npos);
    EXPECT_NE(read(prefix_ + "/drives").find("\nC: drive_c\nZ: /\n"), std::string::npos);
    EXPECT_NE(read(prefix_ + "/version").find("\nwin95\n"), std::string::npos);
}

TEST_F(Prefix, AnExistingPrefixIsNeverOverwritten) {
    const std::string other = root_ + "/other";
    std::filesystem::create_directories(other + "/mine/WINDOWS");
    std::ofstream(other + "/drives") << "C: mine\n";
    std::ofstream(other + "/mine/WINDOWS/win.ini") << "[own]\n";
    ASSERT_TRUE(w32::kernel::use_prefix(other));
    EXPECT_EQ(read(other + "/drives"), "C: mine\n");
    EXPECT_EQ(read(other + "/mine/WINDOWS/win.ini"), "[own]\n");
    EXPECT_FALSE(std::filesystem::exists(other + "/drive_c"));
    EXPECT_FALSE(std::filesystem::exists(other + "/version"));
    EXPECT_EQ(GetVersion(), 0xC3B60004u);  // no version setting: the default
    char windows[MAX_PATH];
    ASSERT_GT(GetWindowsDirectoryA(windows, sizeof windows), 0u);
    EXPECT_STREQ(windows, "C:\\WINDOWS");
    EXPECT_NE(GetFileAttributesA("C:\\windows\\WIN.INI"), INVALID_FILE_ATTRIBUTES);
}

// A prefix whose creation stopped half-way (no drive map yet) is completed, keeping what exists.
TEST_F(Prefix, AnIncompletePrefixIsCompletedAroundWhatItHolds) {
    const std::string other = root_ + "/partial";
    std::filesystem::create_directories(other + "/drive_c/WINDOWS");
    std::ofstream(other + "/drive_c/WINDOWS/win.ini") << "[kept]\n";
    ASSERT_TRUE(w32::kernel::use_prefix(other));
    EXPECT_EQ(read(other + "/drive_c/WINDOWS/win.ini"), "[kept]\n");
    EXPECT_TRUE(std::filesystem::is_directory(other + "/drive_c/WINDOWS/Start Menu/Programs/StartUp"));
    EXPECT_TRUE(std::filesystem::exists(other + "/drives"));
    EXPECT_TRUE(std::filesystem::exists(other + "/version"));
}

TEST_F(Prefix, ARelativePrefixFolderIsTakenFromTheCurrentDirectory) {
    ASSERT_TRUE(w32::kernel::use_current_directory(root_));
    ASSERT_TRUE(w32::kernel::use_prefix("relative"));
    EXPECT_EQ(w32::kernel::prefix().host_dir, root_ + "/relative");
    EXPECT_TRUE(std::filesystem::is_directory(root_ + "/relative/drive_c/WINDOWS"));
}

// Each reason names the folder at fault.
TEST_F(Prefix, AFolderThatCannotBeUsedIsReported) {
    std::ofstream(root_ + "/file") << "x";
    const struct {
        std::string dir;
        std::string reason;
    } cases[] = {
        {root_ + "/file/prefix", "cannot create " + root_ + "/file/prefix: Not a directory"},
        {root_ + "/file", root_ + "/file is not a folder"},
        {"/proc", "cannot write in /proc: "},  // not even root writes there
    };
    for (const auto& [dir, expected] : cases) {
        std::string reason;
        EXPECT_FALSE(w32::kernel::use_prefix(dir, &reason)) << dir;
        EXPECT_TRUE(reason.starts_with(expected)) << reason;
    }
}

// The default location follows the environment; the tests only read it, never create it.
TEST(PrefixLocation, FollowsTheEnvironment) {
    struct Case {
        const char* w32_prefix;
        const char* xdg_data_home;
        const char* home;
        std::string expected;
    };
    const Case cases[] = {
        {"/chosen/prefix", "/data", "/home/u", "/chosen/prefix"},
        {nullptr, "/data", "/home/u", "/data/quenvale-setup/prefix"},
        {"", "/data", "/home/u", "/data/quenvale-setup/prefix"},
        {nullptr, "relative", "/home/u", "/home/u/.local/share/quenvale-setup/prefix"},
        {nullptr, nullptr, "/home/u", "/home/u/.local/share/quenvale-setup/prefix"},
        {nullptr, nullptr, "/", "/.local/share/quenvale-setup/prefix"},
        {nullptr, nullptr, "", std::string(::getpwuid(::getuid())->pw_dir) + "/.local/share/quenvale-setup/prefix"},
        {nullptr, "/data/", "/home/u", "/data/quenvale-setup/prefix"},
        {"relative", "/data", "/home/u", std::filesystem::current_path().string() + "/relative"},
    };
    const auto set = [](const char* name, const char* value) {
        if (value) ::setenv(name, value, 1);
        else ::unsetenv(name);
    };
    const char* names[] = {"W32_PREFIX", "XDG_DATA_HOME", "HOME"};
    std::optional<std::string> saved[3];
    for (int i = 0; i < 3; ++i)
        if (const char* value = std::getenv(names[i])) saved[i] = value;
    for (const auto& [w32_prefix, xdg, home, expected] : cases) {
        set("W32_PREFIX", w32_prefix);
        set("XDG_DATA_HOME", xdg);
        set("HOME", home);
        EXPECT_EQ(w32::kernel::default_prefix_dir(), expected);
    }
    for (int i = 0; i < 3; ++i) set(names[i], saved[i] ? saved[i]->c_str() : nullptr);
}

}  // namespace
