// Trace channels: which channels a W32_DEBUG value turns on, and the lines the file channel writes
// for what a program creates, deletes and asks about.
#include "kernel/trace.h"

#include <winbase.h>

#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "kernel/errors.h"
#include "temp_prefix.h"

namespace {

using w32::trace::Channel;

struct ChannelsCase {
    const char* value;
    std::vector<Channel> on;
};

class TraceChannels : public ::testing::TestWithParam<ChannelsCase> {
protected:
    void TearDown() override {
        std::string ignored;
        w32::trace::configure("", "", ignored);
    }
};

TEST_P(TraceChannels, AreTheNamedOnesLessTheDropped) {
    std::string reason;
    ASSERT_TRUE(w32::trace::configure(GetParam().value, "", reason)) << reason;
    for (unsigned c = 0; c < w32::trace::channel_count; ++c) {
        bool expected = std::find(GetParam().on.begin(), GetParam().on.end(), Channel(c)) != GetParam().on.end();
        EXPECT_EQ(w32::trace::on(Channel(c)), expected) << GetParam().value << ", channel " << c;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Values, TraceChannels,
    ::testing::Values(ChannelsCase{"", {}}, ChannelsCase{"+file", {w32::trace::file}},
                      ChannelsCase{"+file,+registry", {w32::trace::file, w32::trace::registry}},
                      ChannelsCase{"+all,-message",
                                   {w32::trace::file, w32::trace::registry, w32::trace::profile, w32::trace::lz,
                                    w32::trace::shell, w32::trace::user}},
                      ChannelsCase{"+lz,+shell,-lz,", {w32::trace::shell}},
                      ChannelsCase{"profile", {w32::trace::profile}},
                      ChannelsCase{"+user,+timestamp,+pid", {w32::trace::user}},
                      ChannelsCase{"+timestamp", {}}));

TEST(TraceSettings, AnUnknownChannelOrAnUnwritableFileIsRefused) {
    std::string reason;
    EXPECT_FALSE(w32::trace::configure("+file,+files", "", reason));
    EXPECT_NE(reason.find("\"files\" is not a channel"), std::string::npos) << reason;
    EXPECT_FALSE(w32::trace::configure("+file", "/nonexistent/folder/trace.log", reason));
    EXPECT_NE(reason.find("W32_DEBUG_FILE"), std::string::npos) << reason;
    EXPECT_FALSE(w32::trace::on(w32::trace::file)) << "a refused setting changes nothing";
}

class FileTrace : public TempPrefix {
protected:
    void TearDown() override {
        std::string ignored;
        w32::trace::configure("", "", ignored);
        TempPrefix::TearDown();
    }
    void trace_to_file(const char* channels) {
        std::string reason;
        ASSERT_TRUE(w32::trace::configure(channels, log(), reason)) << reason;
    }
    std::string log() const { return root_ + "/trace.log"; }
    std::vector<std::string> lines() const {
        std::ifstream in(log());
        std::vector<std::string> out;
        for (std::string line; std::getline(in, line);) out.push_back(line);
        return out;
    }
};

TEST_F(FileTrace, WritesEachCallWithItsHostPathResultAndError) {
    trace_to_file("+file");
    SetLastError(0);  // a success leaves the last error as it was
    CreateDirectoryA("C:\\Quenvale", nullptr);
    DeleteFileA("C:\\Quenvale\\missing.txt");
    RemoveDirectoryA("c:\\QUENVALE");
    WIN32_FIND_DATAA found;
    FindClose(FindFirstFileA("C:\\SETUP\\*.*", &found));
    GetFileAttributesA("C:\\Nowhere\\file.txt");
    GetFileAttributesA("C:\\bad|name");
    std::vector<std::string> written = lines();
    ASSERT_EQ(written.size(), 6u);
    written[3].resize(written[3].find(", 0x") + 4);  // the record's address
    // A call that set no error shows none; a failure shows the error it set, by name.
    EXPECT_EQ(written, (std::vector<std::string>{
                           "file: CreateDirectoryA(\"C:\\Quenvale\" (" + c("Quenvale") + "), 0x0) = 1",
                           "file: DeleteFileA(\"C:\\Quenvale\\missing.txt\" (" + c("Quenvale/missing.txt") +
                               ")) = 0, error 2 (ERROR_FILE_NOT_FOUND)",
                           "file: RemoveDirectoryA(\"c:\\QUENVALE\" (" + c("Quenvale") + ")) = 1",
                           "file: FindFirstFileA(\"C:\\SETUP\\*.*\" (" + c("setup") + "/*.*), 0x",
                           "file: GetFileAttributesA(\"C:\\Nowhere\\file.txt\" (unresolved)) = 4294967295, error 3 "
                           "(ERROR_PATH_NOT_FOUND)",
                           "file: GetFileAttributesA(\"C:\\bad|name\" (unresolved)) = 4294967295, error 123 "
                           "(ERROR_INVALID_NAME)",
                       }));
}

// The platform's own work inside a call (telling the accessibility bus of an event) keeps the
// program's last error, and the call's line shows no error it did not set.
TEST_F(FileTrace, WorkThatKeepsTheLastErrorPutsNoErrorOnTheCall) {
    trace_to_file("+file");
    SetLastError(ERROR_INVALID_ACCEL_HANDLE);  // left by an earlier call of the program
    w32::trace::call(w32::trace::file, "Work", [] {
        const w32::kernel::LastErrorKept kept;
        SetLastError(ERROR_FILE_NOT_FOUND);
        return 1;
    });
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_ACCEL_HANDLE));
    EXPECT_EQ(lines(), (std::vector<std::string>{"file: Work() = 1"}));
}

TEST_F(FileTrace, LinesStartWithTheTimeAndTheProcessWhenAsked) {
    trace_to_file("+file,+timestamp,+pid");
    GetFileAttributesA("C:\\SETUP");
    const std::vector<std::string> written = lines();
    ASSERT_EQ(written.size(), 1u);
    // "   0.000123 4711: file: ..." : seconds since the trace started, then the process
    const std::string pid = std::to_string(::getpid());
    const size_t space = written[0].find(' ', written[0].find_first_not_of(' '));
    ASSERT_NE(space, std::string::npos) << written[0];
    const double seconds = std::stod(written[0].substr(0, space));
    EXPECT_GE(seconds, 0.0);
    EXPECT_LT(seconds, 60.0);
    EXPECT_EQ(written[0].substr(space + 1, pid.size() + 8), pid + ": file: ") << written[0];
}

TEST_F(FileTrace, AChannelThatIsOffWritesNothing) {
    trace_to_file("+all,-file");
    EXPECT_EQ(GetFileAttributesA("C:\\SETUP"), static_cast<DWORD>(FILE_ATTRIBUTE_DIRECTORY));
    EXPECT_TRUE(lines().empty());
}

}  // namespace
