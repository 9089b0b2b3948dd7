// win.ini and other .ini files through the profile services.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <windows.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "temp_prefix.h"
#include "trace_log.h"

namespace {

class Profile : public TempPrefix {
protected:
    void write_ini(const std::string& text) const { make_file("WINDOWS/win.ini", text); }
    std::string ini() const {
        std::ifstream in(c("WINDOWS/win.ini"), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
};

constexpr const char* kSample =
    "; settings\r\n"
    "[Windows]\r\n"
    "Load = clock.exe  \r\n"
    "run=\r\n"
    "\r\n"
    "[Extensions]\r\n"
    "txt=notepad.exe ^.txt\r\n"
    "\r\n";

struct ReadCase {
    const char* section;
    const char* key;
    const char* fallback;
    DWORD size;
    std::string expected;  // the whole buffer up to the count, zeros included
    DWORD count;
};

TEST_F(Profile, ReadsFollowWindowsBufferRules) {
    write_ini(kSample);
    const ReadCase cases[] = {
        {"windows", "LOAD", "x", 64, "clock.exe", 9},
        {"windows", "run", "x", 64, "", 0},
        {"windows", "load", nullptr, 6, "clock", 5},                      // cut, terminated
        {"windows", "none", "default  ", 64, "default", 7},               // trailing blanks go
        {"windows", "none", nullptr, 64, "", 0},
        {"nowhere", "none", "d", 64, "d", 1},
        {nullptr, nullptr, nullptr, 64, std::string("Windows\0Extensions\0", 19), 19},
        {nullptr, nullptr, nullptr, 12, std::string("Windows\0Ex\0", 11), 10},  // cut: two zeros
        {"windows", nullptr, nullptr, 64, std::string("Load\0run\0", 9), 9},
        {"nowhere", nullptr, nullptr, 64, "", 0},
    };
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(std::string(c.section ? c.section : "(null)") + "/" + (c.key ? c.key : "(null)"));
        char buffer[64];
        std::memset(buffer, '#', sizeof buffer);
        const DWORD count = GetProfileStringA(c.section, c.key, c.fallback, buffer, c.size);
        EXPECT_EQ(count, c.count);
        EXPECT_EQ(std::string(buffer, c.expected.size() + 1), c.expected + std::string(1, '\0'));
    }
}

TEST_F(Profile, WritesKeepEverythingElseInPlace) {
    write_ini(kSample);
    ASSERT_TRUE(WriteProfileStringA("WINDOWS", "RUN", "app.exe"));
    ASSERT_TRUE(WriteProfileStringA("windows", "new", "1"));
    ASSERT_TRUE(WriteProfileStringA("extensions", "txt", nullptr));
    ASSERT_TRUE(WriteProfileStringA("Added", "key", "value"));
    EXPECT_EQ(ini(),
              "; settings\r\n"
              "[Windows]\r\n"
              "Load = clock.exe  \r\n"
              "RUN=app.exe\r\n"
              "new=1\r\n"
              "\r\n"
              "[Extensions]\r\n"
              "\r\n"
              "[Added]\r\n"
              "key=value\r\n");
    ASSERT_TRUE(WriteProfileStringA("windows", nullptr, nullptr));
    EXPECT_EQ(ini(), "; settings\r\n[Extensions]\r\n\r\n[Added]\r\nkey=value\r\n");
}

TEST_F(Profile, AMissingFileIsCreatedAndAnyIniFileWorksTheSame) {
    std::filesystem::remove(c("WINDOWS/win.ini"));
    char text[16];
    EXPECT_EQ(GetProfileStringA("s", "k", "none", text, sizeof text), 4u);
    ASSERT_TRUE(WriteProfileStringA("s", "k", "v"));
    EXPECT_EQ(ini(), "[s]\r\nk=v\r\n");
    // A bare name lies in the Windows directory; a full path anywhere.
    ASSERT_TRUE(WritePrivateProfileStringA("app", "size", "10", "app.ini"));
    ASSERT_TRUE(WritePrivateProfileStringA("app", "size", "20", "C:\\setup\\local.ini"));
    EXPECT_EQ(GetPrivateProfileStringA("APP", "SIZE", "", text, sizeof text, "C:\\WINDOWS\\APP.INI"), 2u);
    EXPECT_STREQ(text, "10");
    EXPECT_TRUE(exists("setup/local.ini"));
    // A file with LF line ends keeps them.
    make_file("WINDOWS/unix.ini", "[a]\nb=c\n");
    ASSERT_TRUE(WritePrivateProfileStringA("a", "d", "e", "unix.ini"));
    std::ifstream in(c("WINDOWS/unix.ini"));
    std::stringstream unix_text;
    unix_text << in.rdbuf();
    EXPECT_EQ(unix_text.str(), "[a]\nb=c\nd=e\n");
}

struct RefusedCase {
    const char* section;
    const char* key;
    const char* value;
};

TEST_F(Profile, TextThatWouldChangeTheFilesStructureIsRefused) {
    write_ini(kSample);
    const RefusedCase cases[] = {
        {"windows", "run", "a\r\n[evil]"}, {"windows", "run\nx", "1"}, {"sec]tion", "k", "v"},
        {"line\nbreak", "k", "v"},        {"windows", "a=b", "v"},    {"windows", "[new]", "v"},
        {"windows", " ;comment", "v"},    {nullptr, "k", "v"},
    };
    for (const RefusedCase& c : cases) {
        SetLastError(0);
        EXPECT_FALSE(WriteProfileStringA(c.section, c.key, c.value)) << (c.key ? c.key : "");
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
    }
    EXPECT_EQ(ini(), kSample);
}

TEST_F(Profile, AReadOnlyFileIsNotReplaced) {
    write_ini(kSample);
    ASSERT_EQ(::chmod(c("WINDOWS/win.ini").c_str(), 0444), 0);
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(WriteProfileStringA("windows", "run", "x"));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              "w32: " + c("WINDOWS/win.ini") + ": changes not saved: the file is read-only\n");
    EXPECT_EQ(ini(), kSample);
}

// win.ini as the prefix makes it and as a write replaces it: the mode the user's umask gives.
TEST_F(Profile, AFileHasTheSameModeCreatedAndRewritten) {
    for (const mode_t mask : {022, 027, 077}) {
        const std::string prefix = root_ + "/umask" + std::to_string(mask);
        const std::string win_ini = prefix + "/drive_c/WINDOWS/win.ini";
        const mode_t old_mask = ::umask(mask);
        ASSERT_TRUE(w32::kernel::use_prefix(prefix));
        struct stat created, rewritten;
        ASSERT_EQ(::stat(win_ini.c_str(), &created), 0);
        ASSERT_TRUE(WriteProfileStringA("extensions", "bmp", "x.exe ^.bmp"));
        ASSERT_EQ(::stat(win_ini.c_str(), &rewritten), 0);
        ::umask(old_mask);
        EXPECT_EQ(created.st_mode & 0777, 0666 & ~mask) << std::oct << mask;
        EXPECT_EQ(rewritten.st_mode & 0777, 0666 & ~mask) << std::oct << mask;
    }
}

// With the profile channel on, each call is one line with the file and its host path; the win.ini
// forms show the file after their arguments. With it off, none.
TEST_F(Profile, TheProfileChannelWritesEachCall) {
    write_ini(kSample);
    make_dir("Quenvale");
    char value[64];
    const std::string win_ini = "\"win.ini\" (" + c("WINDOWS/win.ini") + ")";
    expect_trace(root_ + "/trace.log", "profile", {
        {[&] { WriteProfileStringA("Extensions", "qvd", "quenvale.exe ^.qvd"); },
         R"(profile: WriteProfileStringA("Extensions", "qvd", "quenvale.exe ^.qvd", )" + win_ini + ") = 1"},
        {[&] { GetProfileStringA("Extensions", "txt", "", value, sizeof value); },
         R"(profile: GetProfileStringA("Extensions", "txt", "", ADDR, 64, )" + win_ini + ") = 17"},
        {[&] { WritePrivateProfileStringA("Quenvale", "Dir", "C:\\Quenvale", "C:\\Quenvale\\qv.ini"); },
         R"(profile: WritePrivateProfileStringA("Quenvale", "Dir", "C:\Quenvale", "C:\Quenvale\qv.ini" ()" +
             c("Quenvale/qv.ini") + ")) = 1"},
        {[&] { GetPrivateProfileStringA("Quenvale", "None", "x", value, sizeof value, "qv.ini"); },
         R"(profile: GetPrivateProfileStringA("Quenvale", "None", "x", ADDR, 64, "qv.ini" ()" + c("WINDOWS/qv.ini") +
             ")) = 1"},
        {[&] { WritePrivateProfileStringA("Bad]", "k", "v", "qv.ini"); },
         R"(profile: WritePrivateProfileStringA("Bad]", "k", "v", "qv.ini" ()" + c("WINDOWS/qv.ini") + ")) = 0, error 87 (ERROR_INVALID_PARAMETER)"},
    });
}

}  // namespace
