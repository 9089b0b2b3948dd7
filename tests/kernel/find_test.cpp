#include "kernel/pattern.h"

#include "temp_prefix.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <winbase.h>

#include <map>
#include <set>

namespace {

using w32::kernel::matches_pattern;

TEST(Pattern, MatchesAsFindFirstFileDoes) {
    const struct {
        const char* pattern;
        const char* name;
        bool matches;
    } cases[] = {
        {"*", "abc", true},          {"*", ".hidden", true},        {"*.*", "abc", true},
        {"*.*", "a.b.c", true},      {"*.*", ".", true},            {"*.*", "..", true},
        {"*.", "README", true},      {"*.", "a.txt", false},        {"*.", ".hidden", false},
        {"*.txt", "NOTES.TXT", true}, {"*.TXT", "notes.txt", true}, {"*.txt", "a.txt.bak", false},
        {"*.txt", "a.b.txt", true},  {"*.c", "a.b.c", true},        {"*.b", "a.b.c", false},
        {"a?c", "abc", true},        {"a?c", "ac", false},          {"a?c", "a.c", false},
        {"ab?", "ab", true},         {"ab??.txt", "ab.txt", true},  {"ab??.txt", "abcd.txt", true},
        {"ab??.txt", "abcde.txt", false}, {"readme.*", "README", true}, {"readme.*", "readme.1st", true},
        {"readme.*", "readmex", false}, {"*a*", "banana", true},    {"*x*", "banana", false},
        {"caf\xC9", "caf\xE9", true}, {"\xFF", "\x9F", true},       {"", "a", false},
        {"exact", "exact", true},    {"exact", "exactly", false},   {"?", "", true},
    };
    for (const auto& [pattern, name, expected] : cases)
        EXPECT_EQ(matches_pattern(pattern, name), expected) << pattern << " on " << name;
}

class Find : public TempPrefix {
protected:
    void SetUp() override {
        TempPrefix::SetUp();
        make_dir("Data/Sub");
        make_dir("Data/.hidden");
        make_file("Data/file.txt", "12345");
        make_file("Data/README");
        make_file("Data/a.b.c");
        make_file("Data/readonly.txt");
        ::chmod(c("Data/readonly.txt").c_str(), 0444);
        // 2000-01-01 00:00:00 UTC
        const timespec times[2] = {{946684800, 0}, {946684800, 0}};
        ::utimensat(AT_FDCWD, c("Data/file.txt").c_str(), times, 0);
    }

    // Every entry a search yields, by name; a name found twice fails the test.
    std::map<std::string, WIN32_FIND_DATAA> find_all(const char* pattern) {
        std::map<std::string, WIN32_FIND_DATAA> found;
        WIN32_FIND_DATAA data;
        HANDLE search = FindFirstFileA(pattern, &data);
        if (search == INVALID_HANDLE_VALUE) return found;
        do {
            EXPECT_TRUE(found.emplace(data.cFileName, data).second) << data.cFileName << " twice";
        } while (FindNextFileA(search, &data));
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NO_MORE_FILES));
        EXPECT_TRUE(FindClose(search));
        return found;
    }

    std::set<std::string> names(const char* pattern) {
        std::set<std::string> result;
        for (const auto& [name, data] : find_all(pattern)) result.insert(name);
        return result;
    }
};

TEST_F(Find, PatternsSelectEntriesAsOnWindows) {
    using Names = std::set<std::string>;
    const Names everything = {".", "..", "Sub", ".hidden", "file.txt", "README", "a.b.c", "readonly.txt"};
    const struct {
        const char* pattern;
        Names expected;
    } cases[] = {
        {"C:\\Data\\*.*", everything},
        {"C:\\DATA\\*", everything},
        {"C:/data/*.*", everything},
        {"C:\\Data\\*.", {".", "..", "Sub", "README", ".hidden"}},  // .hidden by its alias HIDDEN~1
        {"C:\\Data\\*.TXT", {"file.txt", "readonly.txt"}},
        {"C:\\Data\\FILE.TXT", {"file.txt"}},
        {"C:\\Data\\f?le.*", {"file.txt"}},
        {"C:\\Data\\readme.*", {"README"}},
        {"C:\\Data\\*.c", {"a.b.c"}},
        {"C:\\Data\\.", {"."}},
        {"C:\\*.*", {"setup", "Data", "Program Files", "WINDOWS"}},
        {"C:*.*", {".", "..", }},
        {"..\\Data\\s*", {"Sub"}},
        {"C:..\\Data\\s*", {"Sub"}},
    };
    for (const auto& [pattern, expected] : cases) EXPECT_EQ(names(pattern), expected) << pattern;
}

TEST_F(Find, EntriesCarryAttributesSizesAndTimes) {
    const auto found = find_all("C:\\Data\\*.*");
    ASSERT_EQ(found.size(), 8u);
    const struct {
        const char* name;
        DWORD attributes;
    } cases[] = {
        {".", FILE_ATTRIBUTE_DIRECTORY},
        {"..", FILE_ATTRIBUTE_DIRECTORY},
        {"Sub", FILE_ATTRIBUTE_DIRECTORY},
        {".hidden", FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_HIDDEN},
        {"file.txt", FILE_ATTRIBUTE_ARCHIVE},
        {"readonly.txt", FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_READONLY},
    };
    for (const auto& [name, attributes] : cases) EXPECT_EQ(found.at(name).dwFileAttributes, attributes) << name;

    const WIN32_FIND_DATAA& file = found.at("file.txt");
    EXPECT_EQ(file.nFileSizeLow, 5u);
    EXPECT_EQ(file.nFileSizeHigh, 0u);
    // 2000-01-01 in 100-nanosecond steps since 1601-01-01
    const uint64_t written = (uint64_t{file.ftLastWriteTime.dwHighDateTime} << 32) | file.ftLastWriteTime.dwLowDateTime;
    EXPECT_EQ(written, 125911584000000000ull);
    EXPECT_STREQ(file.cAlternateFileName, "FILE.TXT");  // a lower-case name is long to Windows 95
    EXPECT_EQ(found.at("Sub").nFileSizeLow, 0u);
}

// A listing looks at its folder's mount once; an entry that is a mount point of its own (as the
// host root holds) must still show what GetFileAttributesA shows for it.
TEST_F(Find, ListingsAndGetFileAttributesAgree) {
    for (const std::string folder : {"C:\\Data\\", "Z:\\"}) {
        const auto found = find_all((folder + "*").c_str());
        ASSERT_FALSE(found.empty()) << folder;
        for (const auto& [name, data] : found)
            if (name != "..") EXPECT_EQ(GetFileAttributesA((folder + name).c_str()), data.dwFileAttributes) << folder << name;
    }
}

TEST_F(Find, AHostNameOutsideTheCodePageIsListedButCannotBeReopened) {
    make_dir("Data/\xE6\x97\xA5\xE6\x9C\xAC");  // two CJK characters
    make_file("Data/\xE2\x82\xAC.txt");           // the euro sign, which Windows-1252 holds
    EXPECT_EQ(names("C:\\Data\\??"), (std::set<std::string>{"??"}));
    EXPECT_EQ(names("C:\\Data\\\x80.TXT"), (std::set<std::string>{"\x80.txt"}));
    EXPECT_EQ(GetFileAttributesA("C:\\Data\\??"), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_NAME));
}

TEST_F(Find, FailuresGiveWindowsErrors) {
    const struct {
        const char* pattern;
        DWORD error;
    } cases[] = {
        {"C:\\Data\\*.xyz", ERROR_FILE_NOT_FOUND},
        {"C:\\Data\\", ERROR_FILE_NOT_FOUND},
        {"C:\\", ERROR_FILE_NOT_FOUND},
        {"C:\\Missing\\*.*", ERROR_PATH_NOT_FOUND},
        {"C:\\Missing\\Deeper\\*.*", ERROR_PATH_NOT_FOUND},
        {"C:\\Data\\file.txt\\*.*", ERROR_PATH_NOT_FOUND},
        {"Q:\\*.*", ERROR_PATH_NOT_FOUND},
        {"C:\\Data\\a|b*", ERROR_INVALID_NAME},
        {"C:\\Da<ta\\*", ERROR_INVALID_NAME},
    };
    for (const auto& [pattern, error] : cases) {
        WIN32_FIND_DATAA data;
        SetLastError(0);
        EXPECT_EQ(FindFirstFileA(pattern, &data), INVALID_HANDLE_VALUE) << pattern;
        EXPECT_EQ(GetLastError(), error) << pattern;
    }
}

TEST_F(Find, HandlesAreCheckedAndClosedOnce) {
    WIN32_FIND_DATAA data;
    HANDLE search = FindFirstFileA("C:\\Data\\README", &data);
    ASSERT_NE(search, INVALID_HANDLE_VALUE);
    EXPECT_STREQ(data.cFileName, "README");
    EXPECT_FALSE(FindNextFileA(search, &data));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NO_MORE_FILES));
    EXPECT_TRUE(FindClose(search));
    EXPECT_FALSE(FindClose(search));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
    EXPECT_FALSE(FindNextFileA(search, &data));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
    EXPECT_FALSE(FindClose(INVALID_HANDLE_VALUE));
}

TEST_F(Find, AFolderThatCannotBeReadIsRefused) {
    if (::geteuid() == 0) GTEST_SKIP() << "the superuser reads every folder";
    make_dir("Locked");
    ::chmod(c("Locked").c_str(), 0);
    WIN32_FIND_DATAA data;
    EXPECT_EQ(FindFirstFileA("C:\\Locked\\*.*", &data), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
    ::chmod(c("Locked").c_str(), 0755);
}

}  // namespace
