// One table of spellings of the same file and folder, through every call that takes a path:
// trailing periods and spaces in each name, 8.3 aliases in each name, "." and "..", any case.
#include <lzexpand.h>
#include <objbase.h>
#include <shellapi.h>
#include <shlobj.h>
#include <windows.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "temp_prefix.h"

namespace {

// Each spelling of C:\Program Files\Quenvale Tools\long name.ini; the folder is the spelling
// without its last name.
const char* const spellings[] = {
    "C:\\Program Files\\Quenvale Tools\\long name.ini",
    "C:\\Program Files. \\Quenvale Tools\\long name.ini",
    "C:\\Program Files\\Quenvale Tools . .\\long name.ini",
    "C:\\Program Files\\Quenvale Tools\\long name.ini. .",
    "C:\\PROGRA~1\\Quenvale Tools\\long name.ini",
    "C:\\Program Files\\QUENVA~1\\long name.ini",
    "C:\\Program Files\\Quenvale Tools\\LONGNA~1.INI",
    "c:\\progra~1\\quenva~1\\longna~1.ini",
    "C:\\PROGRA~1. \\QUENVA~1 \\LONGNA~1.INI.",
    "C:\\Program Files\\.\\QUENVA~2\\..\\Quenvale Tools\\long name.ini",
    "\\program files\\QUENVALE TOOLS\\Long Name.INI",
};

std::string folder_of(const std::string& path) { return path.substr(0, path.rfind('\\')); }

class PathCalls : public TempPrefix, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override {
        TempPrefix::SetUp();
        ::setenv("W32_OPENER", "none", 1);
        // Made in this order through the platform, so that Tools is QUENVA~1 and Data QUENVA~2.
        ASSERT_TRUE(CreateDirectoryA("C:\\Program Files\\Quenvale Tools", nullptr));
        ASSERT_TRUE(CreateDirectoryA("C:\\Program Files\\Quenvale Data", nullptr));
        make_file("Program Files/Quenvale Tools/long name.ini", "[Quenvale]\r\nPart=tools\r\n");
    }
    void TearDown() override {
        ::unsetenv("W32_OPENER");
        TempPrefix::TearDown();
    }
    std::string ini() const { return c("Program Files/Quenvale Tools/long name.ini"); }
    std::string path() const { return GetParam(); }
    std::string folder() const { return folder_of(GetParam()); }
};

TEST_P(PathCalls, FileCallsReachTheLongName) {
    EXPECT_EQ(GetFileAttributesA(path().c_str()), static_cast<DWORD>(FILE_ATTRIBUTE_ARCHIVE));

    char value[32] = "";
    EXPECT_EQ(GetPrivateProfileStringA("Quenvale", "Part", "", value, sizeof value, path().c_str()), 5u);
    EXPECT_STREQ(value, "tools");

    OFSTRUCT record;
    char name[MAX_PATH];
    lstrcpyA(name, path().c_str());
    const INT handle = LZOpenFileA(name, &record, OF_READ);
    EXPECT_GE(handle, 0) << record.nErrCode;
    LZClose(handle);

    char short_path[MAX_PATH] = "";
    EXPECT_EQ(GetShortPathNameA(path().c_str(), short_path, sizeof short_path), 33u);
    EXPECT_STREQ(short_path, "C:\\PROGRA~1\\QUENVA~1\\LONGNA~1.INI");

    WIN32_FIND_DATAA found;
    const HANDLE search = FindFirstFileA(path().c_str(), &found);
    ASSERT_NE(search, INVALID_HANDLE_VALUE);
    EXPECT_STREQ(found.cFileName, "long name.ini");
    EXPECT_STREQ(found.cAlternateFileName, "LONGNA~1.INI");
    FindClose(search);

    EXPECT_GT(reinterpret_cast<INT_PTR>(ShellExecuteA(nullptr, "open", path().c_str(), nullptr, nullptr, SW_SHOW)), 32);

    EXPECT_TRUE(WritePrivateProfileStringA("Quenvale", "Seen", "yes", path().c_str()));
    EXPECT_TRUE(DeleteFileA(path().c_str()));
    EXPECT_FALSE(std::filesystem::exists(ini()));
    EXPECT_EQ(std::filesystem::directory_iterator(c("Program Files/Quenvale Tools")), std::filesystem::directory_iterator())
        << "nothing was made under another name";
}

TEST_P(PathCalls, FolderCallsReachTheLongName) {
    const std::string tools = c("Program Files/Quenvale Tools");
    ASSERT_TRUE(SetCurrentDirectoryA(folder().c_str()));
    char current[MAX_PATH] = "";
    GetCurrentDirectoryA(sizeof current, current);
    EXPECT_STREQ(current, "C:\\Program Files\\Quenvale Tools");
    ASSERT_TRUE(SetCurrentDirectoryA("C:\\"));

    EXPECT_EQ(GetFileAttributesA(folder().c_str()), static_cast<DWORD>(FILE_ATTRIBUTE_DIRECTORY));
    EXPECT_TRUE(CreateDirectoryA((folder() + "\\New Part. ").c_str(), nullptr));
    EXPECT_TRUE(std::filesystem::is_directory(tools + "/New Part"));
    EXPECT_TRUE(RemoveDirectoryA((folder() + "\\NEWPAR~1").c_str()));
    EXPECT_FALSE(std::filesystem::exists(tools + "/New Part"));

    EXPECT_TRUE(WritePrivateProfileStringA("Quenvale", "Dir", "here", (folder() + "\\q.ini").c_str()));
    EXPECT_TRUE(std::filesystem::exists(tools + "/q.ini"));

    WIN32_FIND_DATAA found;
    const HANDLE search = FindFirstFileA((folder() + "\\*.ini").c_str(), &found);
    ASSERT_NE(search, INVALID_HANDLE_VALUE);
    FindClose(search);

    OFSTRUCT record;
    char name[MAX_PATH];
    lstrcpyA(name, (folder() + "\\copy.txt").c_str());
    const INT handle = LZOpenFileA(name, &record, OF_CREATE | OF_WRITE);
    EXPECT_GE(handle, 0) << record.nErrCode;
    LZClose(handle);
    EXPECT_TRUE(std::filesystem::exists(tools + "/copy.txt"));

    ASSERT_EQ(CoInitialize(nullptr), S_OK);
    IShellLinkA* link = nullptr;
    ASSERT_EQ(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkA,
                               reinterpret_cast<void**>(&link)),
              S_OK);
    EXPECT_EQ(link->SetPath(path().c_str()), S_OK);
    IPersistFile* file = nullptr;
    ASSERT_EQ(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file)), S_OK);
    WCHAR wide[MAX_PATH];
    MultiByteToWideChar(CP_ACP, 0, (folder() + "\\tools.lnk").c_str(), -1, wide, MAX_PATH);
    EXPECT_EQ(file->Save(wide, TRUE), S_OK);
    file->Release();
    link->Release();
    CoUninitialize();
    EXPECT_TRUE(std::filesystem::exists(tools + "/tools.lnk"));
}

INSTANTIATE_TEST_SUITE_P(Spellings, PathCalls, ::testing::ValuesIn(spellings));

struct FullPathCase {
    const char* path;
    const char* full;
    const char* file_part;  // null for none
};

// Made full against the current directory (the host folder drive_c/setup), without looking at the disk.
TEST_F(TempPrefix, GetFullPathNameMakesAPathFull) {
    const FullPathCase cases[] = {
        {"notes.wri", "C:\\setup\\notes.wri", "notes.wri"},
        {"..\\Quenvale. \\a.txt ", "C:\\Quenvale\\a.txt", "a.txt"},
        {"\\Program Files\\", "C:\\Program Files\\", nullptr},
        {"C:", "C:\\setup", "setup"},
        {"D:\\x\\..\\..\\y", "D:\\y", "y"},
        {"c:\\", "C:\\", nullptr},
    };
    for (const auto& [path, full, file_part] : cases) {
        char buffer[MAX_PATH];
        LPSTR part = buffer;
        EXPECT_EQ(GetFullPathNameA(path, sizeof buffer, buffer, &part), std::strlen(full)) << path;
        EXPECT_STREQ(buffer, full) << path;
        if (file_part)
            EXPECT_STREQ(part, file_part) << path;
        else
            EXPECT_EQ(part, nullptr) << path;
    }
    char small[4] = "abc";
    EXPECT_EQ(GetFullPathNameA("notes.wri", sizeof small, small, nullptr), std::strlen("C:\\setup\\notes.wri") + 1);
    EXPECT_STREQ(small, "abc") << "a buffer too small is left alone";
    SetLastError(0);
    EXPECT_EQ(GetFullPathNameA("a|b", sizeof small, small, nullptr), 0u);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_NAME));
}

}  // namespace
