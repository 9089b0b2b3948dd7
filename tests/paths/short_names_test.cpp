// The 8.3 aliases of long names: how each name is cut, numbered in order of creation among
// siblings, kept while the long name lives whatever siblings come and go, and the same to
// another process.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <string>

#include "temp_prefix.h"

namespace {

class ShortNames : public TempPrefix {
protected:
    // What a listing of C:\ reports as each entry's 8.3 name.
    std::map<std::string, std::string> listed(const char* pattern = "C:\\*") const {
        std::map<std::string, std::string> aliases;
        WIN32_FIND_DATAA found;
        const HANDLE search = FindFirstFileA(pattern, &found);
        if (search == INVALID_HANDLE_VALUE) return aliases;
        do aliases[found.cFileName] = found.cAlternateFileName;
        while (FindNextFileA(search, &found));
        FindClose(search);
        return aliases;
    }
    std::string short_path(const std::string& path) const {
        char buffer[MAX_PATH] = "";
        return GetShortPathNameA(path.c_str(), buffer, sizeof buffer) ? buffer : "(failed)";
    }
    void create(const char* path) const { ASSERT_TRUE(CreateDirectoryA(path, nullptr)) << path << GetLastError(); }
};

struct CutCase {
    const char* name;
    const char* alias;  // "" for a name that is its own 8.3 name
};

// How Windows 95 cuts names: spaces, extra periods and leading periods dropped, + , ; = [ ] as
// underscores, six characters and a number, three of the extension.
TEST_F(ShortNames, EachNameIsCutAsWindows95CutsIt) {
    const CutCase cases[] = {
        {"README.TXT", ""},
        {"readme.txt", "README.TXT"},
        {"Quenvale", "QUENVALE"},
        {"My Documents", "MYDOCU~1"},
        {"long name.html", "LONGNA~1.HTM"},
        {"a.b.c.txt", "ABC~1.TXT"},
        {"x+y,z.txt", "X_Y_Z~1.TXT"},
        {".profile", "PROFIL~1"},
        {"ABCDEFGHI", "ABCDEF~1"},
        {"ab cd", "ABCD~1"},
    };
    for (const auto& entry : cases) make_file(entry.name);
    const auto aliases = listed();
    for (const auto& [name, alias] : cases) {
        ASSERT_TRUE(aliases.contains(name)) << name;
        EXPECT_EQ(aliases.at(name), alias) << name;
    }
}

// Aliases come in the order the names were made; one freed by a deletion goes to the next name
// that needs it, and no other alias changes.
TEST_F(ShortNames, AliasesAreNumberedInOrderOfCreationAndNeverRenamed) {
    create("C:\\Many Things B");
    create("C:\\Many Things A");
    create("C:\\Many Things C");
    EXPECT_EQ(listed("C:\\Many*").size(), 3u);
    const std::map<std::string, std::string> first = {
        {"Many Things B", "MANYTH~1"}, {"Many Things A", "MANYTH~2"}, {"Many Things C", "MANYTH~3"}};
    EXPECT_EQ(listed("C:\\Many*"), first);

    ASSERT_TRUE(RemoveDirectoryA("C:\\MANYTH~2"));
    EXPECT_EQ(listed("C:\\Many*"), (std::map<std::string, std::string>{{"Many Things B", "MANYTH~1"},
                                                                        {"Many Things C", "MANYTH~3"}}));
    create("C:\\Many Things D");
    create("C:\\MANYTH~5");  // a real 8.3 name takes its number from the aliases
    create("C:\\Many Things A");
    create("C:\\Many Things E");
    EXPECT_EQ(listed("C:\\MANY*"),
              (std::map<std::string, std::string>{{"Many Things B", "MANYTH~1"}, {"Many Things D", "MANYTH~2"},
                                                  {"Many Things C", "MANYTH~3"}, {"MANYTH~5", ""},
                                                  {"Many Things A", "MANYTH~4"}, {"Many Things E", "MANYTH~6"}}));
    EXPECT_EQ(short_path("C:\\Many Things A"), "C:\\MANYTH~4");
    EXPECT_EQ(GetFileAttributesA("C:\\MANYTH~5"), static_cast<DWORD>(FILE_ATTRIBUTE_DIRECTORY));
}

TEST_F(ShortNames, PastNineTheBaseGivesWayToTheNumber) {
    for (int i = 1; i <= 11; ++i) create(("C:\\Report number " + std::to_string(i)).c_str());
    const auto aliases = listed("C:\\Report*");
    EXPECT_EQ(aliases.at("Report number 9"), "REPORT~9");
    EXPECT_EQ(aliases.at("Report number 10"), "REPOR~10");
    EXPECT_EQ(aliases.at("Report number 11"), "REPOR~11");
}

// A pattern matches an entry by either of its names, as on Windows: "*.htm" finds index.html
// by INDEX~1.HTM. Each entry is found once, under its long name.
TEST_F(ShortNames, PatternsMatchTheShortNameToo) {
    make_dir("Program Files");
    make_dir("Site");
    for (const char* name : {"index.html", "long name.html", "notes.htm", "readme.txt"}) make_file(std::string("Site/") + name);
    using Found = std::map<std::string, std::string>;
    const struct {
        const char* pattern;
        Found found;
    } cases[] = {
        {"C:\\Site\\*.htm", {{"index.html", "INDEX~1.HTM"}, {"long name.html", "LONGNA~1.HTM"}, {"notes.htm", "NOTES.HTM"}}},
        {"C:\\Site\\*.html", {{"index.html", "INDEX~1.HTM"}, {"long name.html", "LONGNA~1.HTM"}}},
        {"C:\\Site\\i*.h?m", {{"index.html", "INDEX~1.HTM"}}},
        {"C:\\Site\\index~1.htm", {{"index.html", "INDEX~1.HTM"}}},
        {"C:\\Site\\*~1*", {{"index.html", "INDEX~1.HTM"}, {"long name.html", "LONGNA~1.HTM"}}},
        {"C:\\Site\\????????.???", {{".", ""}, {"index.html", "INDEX~1.HTM"}, {"long name.html", "LONGNA~1.HTM"},
                                      {"notes.htm", "NOTES.HTM"}, {"readme.txt", "README.TXT"}}},
        {"C:\\Site\\index.htm", {}},
        {"C:\\Site\\*.ht", {}},
        {"C:\\PROGRA~1", {{"Program Files", "PROGRA~1"}}},
        {"C:\\progra~?", {{"Program Files", "PROGRA~1"}}},
        {"C:\\PRO*~1", {{"Program Files", "PROGRA~1"}}},
    };
    for (const auto& [pattern, found] : cases) EXPECT_EQ(listed(pattern), found) << pattern;
}

// A folder made on the host gets its aliases when first listed or named by one.
TEST_F(ShortNames, APathThroughAnAliasReachesTheLongNameAndCreatesBelowIt) {
    make_dir("Long Folder Name/Inner Folder");
    EXPECT_TRUE(CreateDirectoryA("C:\\LONGFO~1\\INNERF~1\\Quenvale", nullptr));
    EXPECT_TRUE(std::filesystem::is_directory(c("Long Folder Name/Inner Folder/Quenvale")));
    EXPECT_FALSE(CreateDirectoryA("C:\\LONGFO~1", nullptr)) << "the alias names a folder that exists";
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));
    EXPECT_EQ(GetFileAttributesA("C:\\LONGFO~2"), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
}

TEST_F(ShortNames, GetShortPathNameNeedsAPathThatExistsAndRoomForIt) {
    make_dir("Program Files/Quenvale Tools");
    EXPECT_EQ(short_path("c:\\program files\\quenvale tools\\"), "C:\\PROGRA~1\\QUENVA~1\\");
    EXPECT_EQ(short_path("C:\\"), "C:\\");
    char small[8] = "abc";
    EXPECT_EQ(GetShortPathNameA("C:\\Program Files", small, sizeof small), std::strlen("C:\\PROGRA~1") + 1);
    EXPECT_STREQ(small, "abc");
    const struct {
        const char* path;
        DWORD error;
    } failures[] = {
        {"C:\\Program Files\\missing", ERROR_FILE_NOT_FOUND},
        {"C:\\missing\\Quenvale Tools", ERROR_PATH_NOT_FOUND},
        {"C:\\Program Files\\a<b", ERROR_INVALID_NAME},
    };
    for (const auto& [path, error] : failures) {
        SetLastError(0);
        EXPECT_EQ(GetShortPathNameA(path, small, sizeof small), 0u) << path;
        EXPECT_EQ(GetLastError(), error) << path;
    }
}

// The table lives in the prefix: a second process sees the same aliases.
TEST_F(ShortNames, AnotherProcessResolvesTheSameAliases) {
    create("C:\\Shared Folder Two");
    create("C:\\Shared Folder One");
    ::setenv("W32_PREFIX", prefix_.c_str(), 1);
    const std::string command = std::string(W32PATH_BINARY) + " 'C:\\SHARED~2'";
    std::unique_ptr<FILE, decltype(&::pclose)> child(::popen(command.c_str(), "r"), &::pclose);
    ::unsetenv("W32_PREFIX");
    ASSERT_NE(child, nullptr);
    char line[4096] = "";
    ASSERT_NE(std::fgets(line, sizeof line, child.get()), nullptr);
    EXPECT_EQ(std::string(line), c("Shared Folder One") + "\n");
}

}  // namespace
