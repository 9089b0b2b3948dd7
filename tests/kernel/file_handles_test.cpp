// CreateFileA, ReadFile, WriteFile, SetFilePointer, GetFileSize and CloseHandle on a real prefix,
// with the host files read back directly.
#include "temp_prefix.h"

#include <sys/stat.h>

#include <winbase.h>

#include <algorithm>
#include <fstream>
#include <sstream>

namespace {

class FileHandles : public TempPrefix {
protected:
    void SetUp() override {
        TempPrefix::SetUp();
        make_dir("Data/Folder");
        make_file("Data/ten.txt", "0123456789");
        make_file("Data/locked.txt", "kept");
        ::chmod(c("Data/locked.txt").c_str(), 0444);
    }
    std::string host_text(const std::string& relative) const {
        std::ifstream in(c(relative), std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
};

HANDLE open(const char* path, DWORD access, DWORD disposition, DWORD share = 0) {
    return CreateFileA(path, access, share, nullptr, disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
}

std::string read_all(HANDLE h) {
    char buffer[64];
    DWORD got = 0;
    EXPECT_TRUE(ReadFile(h, buffer, sizeof buffer, &got, nullptr));
    return std::string(buffer, got);
}

// Each way of opening, on a file that is there and on one that is not: whether it opens, the
// last error, and what the file holds afterwards.
TEST_F(FileHandles, DispositionsOpenCreateAndTruncateAsWindowsDoes) {
    struct {
        const char* path;
        DWORD disposition;
        DWORD access;
        DWORD error;           // the last error after the call, success or not
        bool opens;
        const char* content;   // of the host file afterwards; null: no file
    } cases[] = {
        {"C:\\Data\\ten.txt", OPEN_EXISTING, GENERIC_READ, ERROR_SUCCESS, true, "0123456789"},
        {"C:\\Data\\none.txt", OPEN_EXISTING, GENERIC_READ, ERROR_FILE_NOT_FOUND, false, nullptr},
        {"C:\\Missing\\none.txt", OPEN_EXISTING, GENERIC_READ, ERROR_PATH_NOT_FOUND, false, nullptr},
        {"C:\\Data\\ten.txt", CREATE_NEW, GENERIC_WRITE, ERROR_FILE_EXISTS, false, "0123456789"},
        {"C:\\Data\\new.txt", CREATE_NEW, GENERIC_WRITE, ERROR_SUCCESS, true, ""},
        {"C:\\Data\\ten.txt", CREATE_ALWAYS, GENERIC_WRITE, ERROR_ALREADY_EXISTS, true, ""},
        {"C:\\Data\\ten.txt", OPEN_ALWAYS, GENERIC_WRITE, ERROR_ALREADY_EXISTS, true, "0123456789"},
        {"C:\\Data\\other.txt", OPEN_ALWAYS, GENERIC_WRITE, ERROR_SUCCESS, true, ""},
        {"C:\\Data\\ten.txt", TRUNCATE_EXISTING, GENERIC_WRITE, ERROR_SUCCESS, true, ""},
        {"C:\\Data\\ten.txt", TRUNCATE_EXISTING, GENERIC_READ, ERROR_INVALID_PARAMETER, false, "0123456789"},
        {"C:\\Data\\none.txt", TRUNCATE_EXISTING, GENERIC_WRITE, ERROR_FILE_NOT_FOUND, false, nullptr},
        {"C:\\Data\\ten.txt", 0, GENERIC_READ, ERROR_INVALID_PARAMETER, false, "0123456789"},
        {"C:\\Data\\locked.txt", OPEN_EXISTING, GENERIC_WRITE, ERROR_ACCESS_DENIED, false, "kept"},
        {"C:\\Data\\locked.txt", OPEN_EXISTING, GENERIC_READ, ERROR_SUCCESS, true, "kept"},
        {"C:\\Data\\Folder", OPEN_EXISTING, GENERIC_READ, ERROR_ACCESS_DENIED, false, nullptr},
        {"C:\\Data\\CON", CREATE_ALWAYS, GENERIC_WRITE, ERROR_ACCESS_DENIED, false, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.path) + " " + std::to_string(c.disposition));
        make_file("Data/ten.txt", "0123456789");
        std::filesystem::remove(this->c("Data/new.txt"));
        std::filesystem::remove(this->c("Data/other.txt"));
        SetLastError(0xDEAD);
        HANDLE h = open(c.path, c.access, c.disposition);
        EXPECT_EQ(GetLastError(), c.error);
        EXPECT_EQ(h != INVALID_HANDLE_VALUE, c.opens);
        if (h != INVALID_HANDLE_VALUE) EXPECT_TRUE(CloseHandle(h));
        std::string relative = std::string(c.path + 3);
        std::replace(relative.begin(), relative.end(), '\\', '/');
        if (c.content) EXPECT_EQ(host_text(relative), c.content);
        else if (relative != "Data/Folder") EXPECT_FALSE(exists(relative));
    }
}

TEST_F(FileHandles, WritesReadsAndSeeks) {
    HANDLE h = open("c:\\data\\NOTES.TXT", GENERIC_READ | GENERIC_WRITE, CREATE_ALWAYS);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    DWORD done = 0;
    EXPECT_TRUE(WriteFile(h, "Hello, world", 12, &done, nullptr));
    EXPECT_EQ(done, 12u);
    EXPECT_EQ(GetFileSize(h, nullptr), 12u);
    EXPECT_EQ(read_all(h), "");  // at the end
    EXPECT_EQ(SetFilePointer(h, 7, nullptr, FILE_BEGIN), 7u);
    EXPECT_EQ(read_all(h), "world");
    EXPECT_EQ(SetFilePointer(h, -5, nullptr, FILE_END), 7u);
    EXPECT_TRUE(WriteFile(h, "there", 5, &done, nullptr));
    EXPECT_EQ(SetFilePointer(h, -12, nullptr, FILE_CURRENT), 0u);
    EXPECT_EQ(read_all(h), "Hello, there");
    SetLastError(0xDEAD);
    EXPECT_EQ(SetFilePointer(h, -1, nullptr, FILE_BEGIN), INVALID_SET_FILE_POINTER);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NEGATIVE_SEEK));
    LONG high = 0;
    EXPECT_EQ(SetFilePointer(h, 3, &high, FILE_BEGIN), 3u);
    EXPECT_EQ(high, 0);
    DWORD size_high = 0xDEAD;
    EXPECT_EQ(GetFileSize(h, &size_high), 12u);
    EXPECT_EQ(size_high, 0u);
    EXPECT_TRUE(CloseHandle(h));
    EXPECT_EQ(host_text("Data/NOTES.TXT"), "Hello, there");  // in the folder that is there, by the name given
}

// A handle does only what it was opened for; a closed handle is no handle.
TEST_F(FileHandles, AccessAndClosedHandlesAreRefused) {
    HANDLE reader = open("C:\\Data\\ten.txt", GENERIC_READ, OPEN_EXISTING, FILE_SHARE_READ);
    ASSERT_NE(reader, INVALID_HANDLE_VALUE);
    DWORD done = 99;
    SetLastError(0xDEAD);
    EXPECT_FALSE(WriteFile(reader, "x", 1, &done, nullptr));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
    EXPECT_EQ(done, 0u);
    char buffer[4];
    EXPECT_FALSE(ReadFile(reader, buffer, sizeof buffer, nullptr, nullptr));  // nowhere to say how much
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
    EXPECT_TRUE(CloseHandle(reader));
    for (HANDLE gone : {reader, INVALID_HANDLE_VALUE, static_cast<HANDLE>(nullptr)}) {
        SetLastError(0xDEAD);
        EXPECT_FALSE(ReadFile(gone, buffer, sizeof buffer, &done, nullptr));
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
        EXPECT_EQ(GetFileSize(gone, nullptr), INVALID_FILE_SIZE);
        EXPECT_FALSE(CloseHandle(gone));
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
    }
    EXPECT_EQ(host_text("Data/ten.txt"), "0123456789");
}

// A second opening must be allowed by the sharing of the first, and must itself allow the first
// one's access; an open file cannot be deleted.
TEST_F(FileHandles, SharingDecidesASecondOpening) {
    struct {
        DWORD first_access, first_share, second_access, second_share;
        bool second_opens;
    } cases[] = {
        {GENERIC_READ, FILE_SHARE_READ, GENERIC_READ, FILE_SHARE_READ, true},
        {GENERIC_READ, 0, GENERIC_READ, FILE_SHARE_READ, false},
        {GENERIC_READ, FILE_SHARE_READ, GENERIC_WRITE, FILE_SHARE_READ, false},
        {GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, GENERIC_WRITE, FILE_SHARE_READ, true},
        {GENERIC_WRITE, FILE_SHARE_READ, GENERIC_READ, FILE_SHARE_READ, false},  // the second must share writing
        {GENERIC_WRITE, FILE_SHARE_READ, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, true},
    };
    for (const auto& c : cases) {
        HANDLE first = open("C:\\Data\\ten.txt", c.first_access, OPEN_EXISTING, c.first_share);
        ASSERT_NE(first, INVALID_HANDLE_VALUE);
        SetLastError(0xDEAD);
        HANDLE second = open("C:\\DATA\\TEN.TXT", c.second_access, OPEN_EXISTING, c.second_share);
        EXPECT_EQ(second != INVALID_HANDLE_VALUE, c.second_opens);
        if (second != INVALID_HANDLE_VALUE) CloseHandle(second);
        else EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SHARING_VIOLATION));
        EXPECT_FALSE(DeleteFileA("C:\\Data\\ten.txt"));
        CloseHandle(first);
    }
    EXPECT_TRUE(DeleteFileA("C:\\Data\\ten.txt"));
}

// What a program writes to a standard handle reaches the stream as it is, also after the stream
// was redirected; a stream the process was started without has a null handle.
TEST(StdHandles, WriteFileReachesTheStream) {
    int pipe_fds[2];
    ASSERT_EQ(::pipe(pipe_fds), 0);
    const int saved = ::dup(2);
    ::dup2(pipe_fds[1], 2);
    HANDLE err = GetStdHandle(STD_ERROR_HANDLE);
    DWORD written = 0;
    const BOOL done = WriteFile(err, "one\r\ntwo\xe9", 9, &written, nullptr);
    ::dup2(saved, 2);
    ::close(saved);
    ::close(pipe_fds[1]);
    char got[16] = {0};
    EXPECT_EQ(::read(pipe_fds[0], got, sizeof got), 9);
    ::close(pipe_fds[0]);
    EXPECT_TRUE(done);
    EXPECT_EQ(written, 9u);
    EXPECT_EQ(std::string(got, 9), "one\r\ntwo\xe9");

    const int saved_in = ::dup(0);
    ::close(0);
    EXPECT_EQ(GetStdHandle(STD_INPUT_HANDLE), nullptr);
    ::dup2(saved_in, 0);
    ::close(saved_in);
    EXPECT_NE(GetStdHandle(STD_INPUT_HANDLE), nullptr);

    EXPECT_EQ(GetStdHandle(5), INVALID_HANDLE_VALUE);
    EXPECT_FALSE(WriteFile(reinterpret_cast<HANDLE>(&written), "x", 1, &written, nullptr));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
}

}  // namespace
