// LZOpenFileA's record and handles, plain copies, bad handles and failing writes.
#include <gtest/gtest.h>
#include <lzexpand.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>
#include <cstring>
#include <sys/resource.h>
#include <unistd.h>

#include "kernel/trace.h"
#include "lz_test_support.h"
#include "szdd_encoder.h"

namespace lz_test {
namespace {

struct Opened {
    INT handle;
    OFSTRUCT record;
};

Opened open_file(const std::string& windows_path, WORD style) {
    Opened opened{};
    std::memset(&opened.record, 0xCC, sizeof opened.record);
    std::string path = windows_path;
    opened.handle = LZOpenFileA(path.data(), &opened.record, style);
    return opened;
}

class LzApi : public testing::Test {
protected:
    void write_compressed(const std::string& name, const Bytes& content) {
        write_bytes(dir.host(name), lzcompress::compress_szdd(content, 'x'));
    }
    TempDir dir;
};

TEST_F(LzApi, RecordOfASuccessfulOpen) {
    write_bytes(dir.host("a.txt"), {'a'});
    Opened opened = open_file(dir.windows("a.txt"), OF_READ);
    ASSERT_GT(opened.handle, 0);
    EXPECT_EQ(opened.record.cBytes, sizeof(OFSTRUCT));
    EXPECT_NE(opened.record.fFixedDisk, 0);
    EXPECT_EQ(opened.record.nErrCode, 0);
    EXPECT_STREQ(opened.record.szPathName, dir.windows("a.txt").c_str());
    LZClose(opened.handle);
}

// With the lz channel on, each call is one line: the path with the host path it became, the
// result and the last error.
TEST_F(LzApi, TheLzChannelWritesEachCall) {
    write_bytes(dir.host("a.txt"), {'a'});
    std::string log = dir.host("trace.log"), reason;
    ASSERT_TRUE(w32::trace::configure("+lz", log, reason)) << reason;
    Opened opened = open_file(dir.windows("a.txt"), OF_READ);
    open_file(dir.windows("none.txt"), OF_READ);
    LZClose(opened.handle);
    w32::trace::configure("", "", reason);
    std::ifstream in(log);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].rfind("lz: LZOpenFileA(\"", 0), 0u) << lines[0];
    EXPECT_NE(lines[0].find(" (" + dir.host("a.txt") + "), 0x"), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find(", 0x0) = " + std::to_string(opened.handle)), std::string::npos) << lines[0];
    EXPECT_EQ(lines[0].find(", error "), std::string::npos) << "a success sets no error: " << lines[0];
    EXPECT_NE(lines[1].find(" (" + dir.host("none.txt") + "), 0x"), std::string::npos) << lines[1];
    EXPECT_EQ(lines[2], "lz: LZClose(" + std::to_string(opened.handle) + ")");
}

TEST_F(LzApi, RecordHoldsTheFullPath) {
    write_bytes(dir.host("a.txt"), {'a'});
    std::filesystem::create_directory(dir.host("sub"));
    std::string cwd = std::filesystem::current_path();
    std::filesystem::current_path(dir.host("sub"));
    Opened relative = open_file("..\\a.txt", OF_READ);
    std::filesystem::current_path(cwd);
    Opened dotted = open_file(dir.windows("sub\\..\\.\\a.txt"), OF_READ);
    EXPECT_STREQ(relative.record.szPathName, dir.windows("a.txt").c_str());
    EXPECT_STREQ(dotted.record.szPathName, dir.windows("a.txt").c_str());
    LZClose(relative.handle);
    LZClose(dotted.handle);
}

struct OpenFailure {
    const char* name;
    const char* file;  // in the test folder; "" for the folder itself
    WORD style;
    WORD error;
    const char* error_name;
};

void PrintTo(const OpenFailure& c, std::ostream* os) { *os << c.name; }

class LzOpenFailures : public LzApi, public testing::WithParamInterface<OpenFailure> {};

// The error goes to the record, to the thread's last error, and to the trace's line, so that a
// trace tells a missing file from a missing folder and a bad name.
TEST_P(LzOpenFailures, GiveBadInHandleAndTheWin32Error) {
    const OpenFailure& failure = GetParam();
    std::string path = dir.windows(failure.file);
    const std::string log = dir.host("trace.log");
    std::string reason;
    ASSERT_TRUE(w32::trace::configure("+lz", log, reason)) << reason;
    SetLastError(ERROR_INVALID_ACCEL_HANDLE);  // what an earlier call may have left
    Opened opened = open_file(path, failure.style);
    const DWORD last_error = GetLastError();
    w32::trace::configure("", "", reason);
    EXPECT_EQ(opened.handle, LZERROR_BADINHANDLE);
    EXPECT_EQ(opened.record.cBytes, sizeof(OFSTRUCT));
    EXPECT_EQ(opened.record.nErrCode, failure.error);
    EXPECT_EQ(last_error, failure.error);
    std::ifstream in(log);
    std::string line;
    std::getline(in, line);
    const std::string code = std::to_string(failure.error);
    const std::string ending = " = -1 (LZERROR_BADINHANDLE), nErrCode " + code + ", error " + code + " (" +
                               failure.error_name + ")";
    EXPECT_TRUE(line.ends_with(ending)) << line << "\nshould end with\n" << ending;
    if (path.ends_with('\\')) path.pop_back();  // a full path names a folder without one
    EXPECT_STREQ(opened.record.szPathName, path.c_str());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LzOpenFailures,
    testing::Values(
        OpenFailure{"missing_file", "missing.dl_", OF_READ, ERROR_FILE_NOT_FOUND, "ERROR_FILE_NOT_FOUND"},
        OpenFailure{"file_under_missing_folder", "nowhere\\x.dll", OF_CREATE | OF_WRITE, ERROR_PATH_NOT_FOUND,
                    "ERROR_PATH_NOT_FOUND"},
        OpenFailure{"source_under_missing_folder", "nowhere\\x.dl_", OF_READ, ERROR_PATH_NOT_FOUND,
                    "ERROR_PATH_NOT_FOUND"},
        OpenFailure{"bad_name", "bad|name.dl_", OF_READ, ERROR_INVALID_NAME, "ERROR_INVALID_NAME"},
        OpenFailure{"folder_for_reading", "", OF_READ, ERROR_ACCESS_DENIED, "ERROR_ACCESS_DENIED"},
        OpenFailure{"folder_for_writing", "", OF_CREATE | OF_WRITE, ERROR_ACCESS_DENIED, "ERROR_ACCESS_DENIED"},
        OpenFailure{"device_name", "NUL", OF_CREATE | OF_WRITE, ERROR_ACCESS_DENIED, "ERROR_ACCESS_DENIED"},
        OpenFailure{"device_name_with_extension", "lpt1.txt", OF_CREATE | OF_WRITE, ERROR_ACCESS_DENIED,
                    "ERROR_ACCESS_DENIED"},
        OpenFailure{"invalid_access_mode", "missing.dl_", 3, ERROR_INVALID_PARAMETER, "ERROR_INVALID_PARAMETER"}),
    [](const testing::TestParamInfo<OpenFailure>& info) { return std::string(info.param.name); });

TEST_F(LzApi, UnmappablePathGivesThePathMappingsError) {
    Opened opened = open_file("Q:\\no\\such\\drive.dl_", OF_READ);
    EXPECT_EQ(opened.handle, LZERROR_BADINHANDLE);
    EXPECT_NE(opened.record.nErrCode, 0);
}

TEST_F(LzApi, LongPathIsCutToFitTheRecord) {
    std::string name(200, 'n');
    write_bytes(dir.host(name), {'a'});
    Opened opened = open_file(dir.windows(name), OF_READ);
    ASSERT_GT(opened.handle, 0);
    EXPECT_EQ(std::strlen(opened.record.szPathName), sizeof opened.record.szPathName - 1);
    EXPECT_EQ(std::string(opened.record.szPathName), dir.windows(name).substr(0, OFS_MAXPATHNAME - 1));
    LZClose(opened.handle);
}

TEST_F(LzApi, CompressedSourcesGetLzHandlesOthersPlainOnes) {
    write_compressed("c.dl_", {'c'});
    write_bytes(dir.host("p.dll"), {'p'});
    Opened compressed = open_file(dir.windows("c.dl_"), OF_READ);
    Opened plain = open_file(dir.windows("p.dll"), OF_READ);
    Opened written = open_file(dir.windows("c.dl_"), OF_READWRITE);
    EXPECT_GE(compressed.handle, LZ_MIN_HANDLE);
    EXPECT_LT(compressed.handle, LZ_MIN_HANDLE + MAX_LZSTATES);
    EXPECT_GT(plain.handle, 0);
    EXPECT_LT(plain.handle, LZ_MIN_HANDLE);
    EXPECT_GT(written.handle, 0);
    EXPECT_LT(written.handle, LZ_MIN_HANDLE) << "only a file opened for reading is expanded";
    for (INT h : {compressed.handle, plain.handle, written.handle}) LZClose(h);
}

TEST_F(LzApi, ClosedHandleNumbersAreReused) {
    write_bytes(dir.host("p.dll"), {'p'});
    Opened first = open_file(dir.windows("p.dll"), OF_READ);
    LZClose(first.handle);
    Opened second = open_file(dir.windows("p.dll"), OF_READ);
    EXPECT_EQ(second.handle, first.handle);
    LZClose(second.handle);
}

TEST_F(LzApi, SeventeenthCompressedSourceRunsOutOfLzStates) {
    write_compressed("c.dl_", {'c'});
    std::vector<INT> handles;
    for (int i = 0; i < MAX_LZSTATES; ++i) {
        handles.push_back(open_file(dir.windows("c.dl_"), OF_READ).handle);
        ASSERT_GE(handles.back(), LZ_MIN_HANDLE);
    }
    EXPECT_EQ(open_file(dir.windows("c.dl_"), OF_READ).handle, LZERROR_GLOBALLOC);
    LZClose(handles.front());
    INT again = open_file(dir.windows("c.dl_"), OF_READ).handle;
    EXPECT_EQ(again, handles.front());
    handles.front() = again;
    for (INT h : handles) LZClose(h);
}

TEST_F(LzApi, UncompressedFileIsCopiedUnchanged) {
    // Starts like a compressed file but not with the whole magic.
    Bytes content = {'S', 'Z', 'D', 'D', 0x88, 0xF0, 0x27};
    Bytes more = mixed_content(3 << 20, 3);
    content.insert(content.end(), more.begin(), more.end());
    write_bytes(dir.host("plain.bin"), content);
    EXPECT_EQ(lz_copy_file(dir.windows("plain.bin"), dir.windows("copy.bin")), LONG(content.size()));
    EXPECT_EQ(read_bytes(dir.host("copy.bin")), content);
}

TEST_F(LzApi, CreateTruncatesAnExistingDestination) {
    write_bytes(dir.host("old.dll"), Bytes(100000, 'o'));
    write_compressed("new.dl_", {'n', 'e', 'w'});
    EXPECT_EQ(lz_copy_file(dir.windows("new.dl_"), dir.windows("old.dll")), 3);
    EXPECT_EQ(read_bytes(dir.host("old.dll")), (Bytes{'n', 'e', 'w'}));
}

TEST_F(LzApi, BadHandlesGiveWindowsAnswers) {
    write_compressed("c.dl_", {'c'});
    Opened source = open_file(dir.windows("c.dl_"), OF_READ);
    Opened other_source = open_file(dir.windows("c.dl_"), OF_READ);
    Opened dest = open_file(dir.windows("out"), OF_CREATE | OF_WRITE);
    EXPECT_EQ(LZCopy(LZERROR_BADINHANDLE, dest.handle), LZERROR_BADINHANDLE);
    EXPECT_EQ(LZCopy(LZ_MIN_HANDLE + MAX_LZSTATES - 1, dest.handle), LZERROR_BADINHANDLE);
    EXPECT_EQ(LZCopy(333, dest.handle), LZERROR_BADINHANDLE);
    EXPECT_EQ(LZCopy(source.handle, LZERROR_BADINHANDLE), LZERROR_BADOUTHANDLE);
    EXPECT_EQ(LZCopy(source.handle, other_source.handle), LZERROR_BADOUTHANDLE)
        << "an LZ handle reads, it cannot be written";
    EXPECT_EQ(LZCopy(LZERROR_BADINHANDLE, LZERROR_BADINHANDLE), LZERROR_BADINHANDLE);
    for (INT h : {source.handle, other_source.handle, dest.handle}) LZClose(h);
    LZClose(source.handle);
    LZClose(-5);
    LZClose(0);
    LZClose(99999);
    EXPECT_EQ(LZCopy(source.handle, dest.handle), LZERROR_BADINHANDLE) << "closed";
}

TEST_F(LzApi, RepeatedCopyExpandsTheWholeSourceAgain) {
    write_compressed("c.dl_", {'a', 'b', 'c'});
    Opened source = open_file(dir.windows("c.dl_"), OF_READ);
    Opened dest = open_file(dir.windows("out"), OF_CREATE | OF_WRITE);
    EXPECT_EQ(LZCopy(source.handle, dest.handle), 3);
    EXPECT_EQ(LZCopy(source.handle, dest.handle), 3);
    LZClose(source.handle);
    LZClose(dest.handle);
    EXPECT_EQ(read_bytes(dir.host("out")), (Bytes{'a', 'b', 'c', 'a', 'b', 'c'}));
}

// Write failures: LZERROR_WRITE, and what was written before the failure is taken back.
TEST_F(LzApi, FullDiskIsAWriteError) {
    write_compressed("c.dl_", mixed_content(1 << 16, 5));
    Opened source = open_file(dir.windows("c.dl_"), OF_READ);
    Opened full = open_file("Z:\\dev\\full", OF_WRITE);
    ASSERT_GT(full.handle, 0);
    EXPECT_EQ(LZCopy(source.handle, full.handle), LZERROR_WRITE);
    LZClose(source.handle);
    LZClose(full.handle);
}

TEST_F(LzApi, DestinationOpenedForReadingIsAWriteError) {
    write_compressed("c.dl_", {'c'});
    write_bytes(dir.host("ro.dll"), {'r'});
    Opened source = open_file(dir.windows("c.dl_"), OF_READ);
    Opened read_only = open_file(dir.windows("ro.dll"), OF_READ);
    EXPECT_EQ(LZCopy(source.handle, read_only.handle), LZERROR_WRITE);
    LZClose(source.handle);
    LZClose(read_only.handle);
    EXPECT_EQ(read_bytes(dir.host("ro.dll")), Bytes{'r'});
}

TEST_F(LzApi, FileSizeLimitIsAWriteErrorAndTakesBackThePartialOutput) {
    Bytes content = mixed_content(5 << 20, 9);
    write_compressed("c.dl_", content);
    write_bytes(dir.host("plain.bin"), content);
    FileSizeLimit limit(3 << 20);
    EXPECT_EQ(lz_copy_file(dir.windows("c.dl_"), dir.windows("out1")), LZERROR_WRITE);
    EXPECT_EQ(lz_copy_file(dir.windows("plain.bin"), dir.windows("out2")), LZERROR_WRITE);
    EXPECT_TRUE(read_bytes(dir.host("out1")).empty());
    EXPECT_TRUE(read_bytes(dir.host("out2")).empty());
}

// The read-only attribute holds for the superuser too, as on Windows.
TEST_F(LzApi, ReadOnlyDestinationCannotBeOpened) {
    write_bytes(dir.host("ro.dll"), {'r'});
    ::chmod(dir.host("ro.dll").c_str(), 0444);
    Opened opened = open_file(dir.windows("ro.dll"), OF_CREATE | OF_WRITE);
    EXPECT_EQ(opened.handle, LZERROR_BADINHANDLE);
    EXPECT_EQ(opened.record.nErrCode, ERROR_ACCESS_DENIED);
    EXPECT_EQ(read_bytes(dir.host("ro.dll")), Bytes{'r'});
}

// An open file, source or destination, cannot be deleted until it is closed.
TEST_F(LzApi, AnOpenFileIsNotDeleted) {
    write_compressed("c.dl_", {'c'});
    Opened source = open_file(dir.windows("c.dl_"), OF_READ);
    Opened dest = open_file(dir.windows("c.dll"), OF_CREATE | OF_WRITE);
    Opened again = open_file(dir.windows("c.dll"), OF_READ);
    for (const char* name : {"c.dl_", "c.dll"}) {
        SetLastError(0);
        EXPECT_FALSE(DeleteFileA(dir.windows(name).c_str())) << name;
        EXPECT_EQ(GetLastError(), DWORD(ERROR_SHARING_VIOLATION)) << name;
    }
    LZClose(source.handle);
    LZClose(dest.handle);
    EXPECT_TRUE(DeleteFileA(dir.windows("c.dl_").c_str()));
    EXPECT_FALSE(DeleteFileA(dir.windows("c.dll").c_str())) << "still open for reading";
    LZClose(again.handle);
    EXPECT_TRUE(DeleteFileA(dir.windows("c.dll").c_str()));
}

}  // namespace
}  // namespace lz_test
