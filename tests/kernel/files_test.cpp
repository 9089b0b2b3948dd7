// CreateDirectoryA, RemoveDirectoryA, DeleteFileA, MoveFileA and GetFileAttributesA on a real prefix.
#include "temp_prefix.h"

#include "kernel/open_files.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <winbase.h>

namespace {

class Files : public TempPrefix {
protected:
    void SetUp() override {
        TempPrefix::SetUp();
        make_dir("Data/Full/Inner");
        make_dir("Data/Empty");
        make_file("Data/file.txt", "x");
        make_file("Data/locked.txt", "x");
        ::chmod(c("Data/locked.txt").c_str(), 0444);
    }
};

struct Outcome {
    const char* path;
    DWORD error;  // ERROR_SUCCESS when the call succeeds
};

void expect_outcomes(const char* name, BOOL (*call)(const char*), std::initializer_list<Outcome> cases) {
    for (const auto& [path, error] : cases) {
        SetLastError(0xDEAD);
        const BOOL done = call(path);
        EXPECT_EQ(done, error == ERROR_SUCCESS) << name << " " << path;
        if (error != ERROR_SUCCESS) {
            EXPECT_EQ(GetLastError(), error) << name << " " << path;
        }
    }
}

SECURITY_ATTRIBUTES security = {sizeof(SECURITY_ATTRIBUTES), nullptr, FALSE};

TEST_F(Files, CreateDirectory) {
    expect_outcomes("CreateDirectoryA", [](const char* path) { return CreateDirectoryA(path, &security); },
                    {
                        {"C:\\Quenvale", ERROR_SUCCESS},
                        {"C:\\QUENVALE", ERROR_ALREADY_EXISTS},
                        {"C:\\Data\\file.txt", ERROR_ALREADY_EXISTS},
                        {"C:\\DATA\\New", ERROR_SUCCESS},
                        {"C:\\Data\\Trailing\\", ERROR_SUCCESS},
                        {"Relative", ERROR_SUCCESS},
                        {"C:\\Missing\\New", ERROR_PATH_NOT_FOUND},
                        {"C:\\", ERROR_ACCESS_DENIED},
                        {"Q:\\New", ERROR_PATH_NOT_FOUND},
                        {"C:\\Bad|Name", ERROR_INVALID_NAME},
                        {"C:\\Bad*", ERROR_INVALID_NAME},
                        {"", ERROR_PATH_NOT_FOUND},
                    });
    EXPECT_TRUE(std::filesystem::is_directory(c("Quenvale")));
    EXPECT_TRUE(std::filesystem::is_directory(c("Data/New")));  // into the folder as the host names it
    EXPECT_TRUE(std::filesystem::is_directory(c("Data/Trailing")));
    EXPECT_TRUE(std::filesystem::is_directory(c("setup/Relative")));
    EXPECT_FALSE(exists("DATA"));
}

// Windows 95 creates no file or folder in a device's name; names that only look like one are
// ordinary.
TEST_F(Files, ReservedDeviceNamesAreNoFolderNames) {
    const auto entries = [&] { return std::distance(std::filesystem::directory_iterator(c("Data")), {}); };
    const auto before = entries();
    const char* reserved[] = {"CON", "prn", "Aux", "nul", "COM1", "com9", "LPT1", "lpt9", "NUL.TXT", "con.tar.gz", "Com3.", "aux "};
    for (const char* name : reserved) {
        SetLastError(0);
        EXPECT_FALSE(CreateDirectoryA((std::string("C:\\Data\\") + name).c_str(), &security)) << name;
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED)) << name;
    }
    const char* ordinary[] = {"COM0", "LPT10", "CONSOLE", "NULL", "xcon", "com1x", "PRN_", "a.con"};
    for (const char* name : ordinary)
        EXPECT_TRUE(CreateDirectoryA((std::string("C:\\Data\\") + name).c_str(), &security)) << name;
    EXPECT_EQ(entries(), before + std::ssize(ordinary));
}

TEST_F(Files, RemoveDirectory) {
    expect_outcomes("RemoveDirectoryA", RemoveDirectoryA,
                    {
                        {"C:\\DATA\\EMPTY", ERROR_SUCCESS},
                        {"C:\\Data\\Empty", ERROR_FILE_NOT_FOUND},
                        {"C:\\Data\\Full", ERROR_DIR_NOT_EMPTY},
                        {"C:\\Data\\file.txt", ERROR_DIRECTORY},
                        {"C:\\Missing\\Deeper", ERROR_PATH_NOT_FOUND},
                        {"C:\\setup", ERROR_SHARING_VIOLATION},  // the current directory
                        {"C:\\", ERROR_ACCESS_DENIED},
                        {"Q:\\x", ERROR_PATH_NOT_FOUND},
                    });
    EXPECT_FALSE(exists("Data/Empty"));
    EXPECT_TRUE(exists("Data/Full/Inner"));
    EXPECT_TRUE(exists("setup"));
}

TEST_F(Files, DeleteFile) {
    expect_outcomes("DeleteFileA", DeleteFileA,
                    {
                        {"C:\\DATA\\FILE.TXT", ERROR_SUCCESS},
                        {"C:\\Data\\file.txt", ERROR_FILE_NOT_FOUND},
                        {"C:\\Missing\\file.txt", ERROR_PATH_NOT_FOUND},
                        {"C:\\Data\\Empty", ERROR_ACCESS_DENIED},
                        {"C:\\Data\\locked.txt", ERROR_ACCESS_DENIED},  // read-only
                        {"C:\\Data\\*.txt", ERROR_INVALID_NAME},
                    });
    EXPECT_FALSE(exists("Data/file.txt"));
    EXPECT_TRUE(exists("Data/Empty"));
    EXPECT_TRUE(exists("Data/locked.txt"));
}

TEST_F(Files, DeleteFileRemovesADanglingLink) {
    std::filesystem::create_symlink(c("Data/nowhere"), c("Data/dangling"));
    EXPECT_EQ(GetFileAttributesA("C:\\Data\\dangling"), static_cast<DWORD>(FILE_ATTRIBUTE_ARCHIVE));
    EXPECT_TRUE(DeleteFileA("C:\\Data\\dangling"));
    EXPECT_FALSE(exists("Data/dangling"));
}

TEST_F(Files, GetFileAttributes) {
    make_dir("Data/.config");
    const struct {
        const char* path;
        DWORD attributes;
        DWORD error;
    } cases[] = {
        {"C:\\", FILE_ATTRIBUTE_DIRECTORY, 0},
        {"C:\\data", FILE_ATTRIBUTE_DIRECTORY, 0},
        {"C:\\Data\\file.txt", FILE_ATTRIBUTE_ARCHIVE, 0},
        {"C:\\Data\\locked.txt", FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_READONLY, 0},
        {"C:\\Data\\.config", FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_HIDDEN, 0},
        {"C:\\Data\\none", INVALID_FILE_ATTRIBUTES, ERROR_FILE_NOT_FOUND},
        {"C:\\None\\none", INVALID_FILE_ATTRIBUTES, ERROR_PATH_NOT_FOUND},
        {"Q:\\", INVALID_FILE_ATTRIBUTES, ERROR_PATH_NOT_FOUND},
        {"C:\\a\"b", INVALID_FILE_ATTRIBUTES, ERROR_INVALID_NAME},
    };
    for (const auto& [path, attributes, error] : cases) {
        SetLastError(0);
        EXPECT_EQ(GetFileAttributesA(path), attributes) << path;
        if (error) {
            EXPECT_EQ(GetLastError(), error) << path;
        }
    }
}

TEST_F(Files, MoveFile) {
    make_file("Data/other.txt", "y");
    const struct {
        const char* from;
        const char* to;
        DWORD error;
    } cases[] = {
        {"C:\\DATA\\FILE.TXT", "C:\\Data\\renamed.txt", ERROR_SUCCESS},
        {"C:\\Data\\renamed.txt", "C:\\Data\\Full\\moved.txt", ERROR_SUCCESS},  // into another folder
        {"C:\\Data\\locked.txt", "C:\\Data\\still locked.txt", ERROR_SUCCESS},  // read-only files move too
        {"C:\\Data\\Empty", "C:\\Data\\Emptied", ERROR_SUCCESS},               // and folders
        {"C:\\Data\\other.txt", "C:\\Data\\Full\\moved.txt", ERROR_ALREADY_EXISTS},
        {"C:\\Data\\other.txt", "C:\\DATA\\OTHER.TXT", ERROR_SUCCESS},  // its own name in another case
        {"C:\\Data\\none.txt", "C:\\Data\\new.txt", ERROR_FILE_NOT_FOUND},
        {"C:\\Data\\other.txt", "C:\\Missing\\new.txt", ERROR_PATH_NOT_FOUND},
        {"C:\\Data\\other.txt", "C:\\Data\\bad|name", ERROR_INVALID_NAME},
        {"C:\\Data\\other.txt", "C:\\", ERROR_ACCESS_DENIED},
    };
    for (const auto& [from, to, error] : cases) {
        SetLastError(0xDEAD);
        EXPECT_EQ(MoveFileA(from, to), error == ERROR_SUCCESS) << from << " -> " << to;
        if (error != ERROR_SUCCESS) {
            EXPECT_EQ(GetLastError(), error) << from << " -> " << to;
        }
    }
    EXPECT_TRUE(exists("Data/Full/moved.txt"));
    EXPECT_TRUE(exists("Data/still locked.txt"));
    EXPECT_TRUE(exists("Data/Emptied"));
    EXPECT_TRUE(exists("Data/other.txt"));
    EXPECT_FALSE(exists("Data/file.txt") || exists("Data/renamed.txt") || exists("Data/Empty"));
}

// A move is a rename: the same bytes, times and permissions under the new name.
TEST_F(Files, AMovedFileKeepsItsTimesAndAttributes) {
    ::chmod(c("Data/file.txt").c_str(), 0640);
    const timespec times[2] = {{978307200, 5}, {978307200, 5}};
    ASSERT_EQ(::utimensat(AT_FDCWD, c("Data/file.txt").c_str(), times, 0), 0);
    struct stat before, after;
    ASSERT_EQ(::stat(c("Data/file.txt").c_str(), &before), 0);
    ASSERT_TRUE(MoveFileA("C:\\Data\\file.txt", "C:\\Data\\kept.tmp"));
    ASSERT_EQ(::stat(c("Data/kept.tmp").c_str(), &after), 0);
    EXPECT_EQ(after.st_mtim.tv_sec, before.st_mtim.tv_sec);
    EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
    EXPECT_EQ(after.st_mode, before.st_mode);
    EXPECT_EQ(after.st_ino, before.st_ino);
}

TEST_F(Files, AFileHeldOpenDoesNotMove) {
    struct stat st;
    ASSERT_EQ(::stat(c("Data/file.txt").c_str(), &st), 0);
    {
        w32::kernel::OpenFileMark open(st.st_dev, st.st_ino);
        EXPECT_FALSE(MoveFileA("C:\\Data\\file.txt", "C:\\Data\\moved.txt"));
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SHARING_VIOLATION));
    }
    EXPECT_TRUE(MoveFileA("C:\\Data\\file.txt", "C:\\Data\\moved.txt"));
}

}  // namespace
