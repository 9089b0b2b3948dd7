#include "kernel/paths.h"

#include "temp_prefix.h"

#include <winbase.h>

namespace {

using w32::kernel::to_host_path;

class PathMapping : public TempPrefix {
protected:
    void SetUp() override {
        TempPrefix::SetUp();
        make_file("setup/tarvin.vd_");
        make_dir("Data/Sub");
        make_dir("Program Files/Old");
        make_dir("Dup");
        make_dir("DUP");
        make_dir("caf\xC3\xA9");  // "café" in UTF-8
    }
};

struct Mapped {
    const char* windows;
    const char* host;  // below drive_c
};

TEST_F(PathMapping, FindsHostNamesAsWindowsMatchesThem) {
    const Mapped cases[] = {
        {"C:\\SETUP\\TARVIN.VD_", "setup/tarvin.vd_"},
        {"c:\\setup\\tarvin.vd_", "setup/tarvin.vd_"},
        {"C:/Setup/Tarvin.Vd_", "setup/tarvin.vd_"},
        {"C:\\\\setup\\\\\\tarvin.vd_", "setup/tarvin.vd_"},
        {"C:\\SETUP\\TARVIN.VD_.", "setup/tarvin.vd_"},
        {"C:\\SETUP\\TARVIN.VD_ . ", "setup/tarvin.vd_"},
        {"C:\\SETUP.\\TARVIN.VD_", "setup/tarvin.vd_"},
        {"C:\\", ""},
        {"C:\\.", ""},
        {"C:\\..\\..\\Data", "Data"},
        {"C:\\Data\\Sub\\..\\..\\..\\Data\\.\\Sub", "Data/Sub"},
        {"C:\\PROGRAM FILES\\old", "Program Files/Old"},
        {"C:\\Data\\New Folder", "Data/New Folder"},
        {"C:\\DUP", "DUP"},
        {"C:\\Dup", "Dup"},
        {"C:\\dup", "DUP"},  // of names equal but for case, the first in byte order
        {"C:\\CAF\xC9", "caf\xC3\xA9"},
    };
    for (const auto& [windows, host] : cases) {
        std::string mapped;
        DWORD error = 0;
        EXPECT_TRUE(to_host_path(windows, mapped, error)) << windows << " error " << error;
        EXPECT_EQ(mapped, c(host)) << windows;
    }
}

TEST_F(PathMapping, ResolvesRelativeAndDriveRelativePathsAgainstTheCurrentDirectory) {
    const Mapped cases[] = {
        {"tarvin.vd_", "setup/tarvin.vd_"},
        {".\\TARVIN.VD_", "setup/tarvin.vd_"},
        {"C:tarvin.vd_", "setup/tarvin.vd_"},
        {"C:", "setup"},
        {"..\\Data\\Sub", "Data/Sub"},
        {"..\\..\\..\\Data", "Data"},
        {"\\Data", "Data"},
        {"/Program Files", "Program Files"},
    };
    for (const auto& [windows, host] : cases) {
        std::string mapped;
        DWORD error = 0;
        EXPECT_TRUE(to_host_path(windows, mapped, error)) << windows << " error " << error;
        EXPECT_EQ(mapped, c(host)) << windows;
    }
}

TEST_F(PathMapping, DriveZIsTheHostRootAndADriveRelativePathOnAnotherDriveStartsAtItsRoot) {
    std::string mapped;
    DWORD error = 0;
    ASSERT_TRUE(to_host_path("Z:\\", mapped, error));
    EXPECT_EQ(mapped, "/");
    ASSERT_TRUE(to_host_path("Z:tmp", mapped, error));
    EXPECT_EQ(mapped, "/tmp");
    ASSERT_TRUE(to_host_path("z:\\TMP\\..\\..\\tmp", mapped, error));
    EXPECT_EQ(mapped, "/tmp");
}

struct Refused {
    const char* windows;
    DWORD error;
};

TEST_F(PathMapping, RefusesWhatWindowsRefuses) {
    const std::string too_long = "C:\\" + std::string(MAX_PATH - 3, 'a');  // MAX_PATH characters
    const std::string deep_relative(MAX_PATH - 8, 'a');  // short, but too long below C:\setup
    const Refused cases[] = {
        {"", ERROR_PATH_NOT_FOUND},
        {"Q:\\x", ERROR_PATH_NOT_FOUND},
        {"q:", ERROR_PATH_NOT_FOUND},
        {"\\\\server\\share\\x", ERROR_PATH_NOT_FOUND},
        {"C:\\missing\\x", ERROR_PATH_NOT_FOUND},
        {"C:\\setup\\tarvin.vd_\\x", ERROR_PATH_NOT_FOUND},
        {"C:\\a<b", ERROR_INVALID_NAME},
        {"C:\\a>b", ERROR_INVALID_NAME},
        {"C:\\a:b", ERROR_INVALID_NAME},
        {"C:\\a\"b", ERROR_INVALID_NAME},
        {"C:\\a|b", ERROR_INVALID_NAME},
        {"C:\\a?b", ERROR_INVALID_NAME},
        {"C:\\a*b\\c", ERROR_INVALID_NAME},
        {"C:\\a\x01" "b", ERROR_INVALID_NAME},
        {"C:\\a\tb", ERROR_INVALID_NAME},
        {"1:\\x", ERROR_INVALID_NAME},
        {too_long.c_str(), ERROR_FILENAME_EXCED_RANGE},
        {deep_relative.c_str(), ERROR_FILENAME_EXCED_RANGE},
    };
    for (const auto& [windows, expected] : cases) {
        std::string mapped = "untouched";
        DWORD error = 0;
        EXPECT_FALSE(to_host_path(windows, mapped, error)) << windows;
        EXPECT_EQ(error, expected) << windows;
        EXPECT_EQ(mapped, "untouched") << windows;
    }
    std::string mapped;
    DWORD error = 0;
    EXPECT_FALSE(to_host_path(nullptr, mapped, error));
    EXPECT_EQ(error, ERROR_INVALID_PARAMETER);
}

TEST_F(PathMapping, APathJustBelowTheLimitIsAccepted) {
    const std::string longest = "C:\\" + std::string(MAX_PATH - 4, 'a');  // MAX_PATH - 1 characters
    std::string mapped;
    DWORD error = 0;
    EXPECT_TRUE(to_host_path(longest.c_str(), mapped, error)) << error;
}

TEST_F(PathMapping, AnotherDriveMapsToItsOwnFolder) {
    std::filesystem::create_directories(root_ + "/cdrom/Disk1");
    set_prefix_file("drives", "C: drive_c\nd: " + root_ + "/cdrom\n");
    std::string mapped;
    DWORD error = 0;
    ASSERT_TRUE(to_host_path("D:\\DISK1", mapped, error)) << error;
    EXPECT_EQ(mapped, root_ + "/cdrom/Disk1");
    EXPECT_FALSE(to_host_path("Z:\\tmp", mapped, error));
    EXPECT_EQ(error, ERROR_PATH_NOT_FOUND);
}

TEST_F(PathMapping, ADriveWhoseFolderIsMissingFindsNothing) {
    set_prefix_file("drives", "C: drive_c\nE: " + root_ + "/absent\n");
    std::string mapped;
    DWORD error = 0;
    EXPECT_FALSE(to_host_path("E:\\x", mapped, error));
    EXPECT_EQ(error, ERROR_PATH_NOT_FOUND);
}

}  // namespace
