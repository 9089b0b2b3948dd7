// The w32path tool as ./run uses it: a real process with its own environment.
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

struct ToolRun {
    int status;
    std::string out;
};

ToolRun run_tool(const std::string& prefix, std::vector<std::string> args) {
    int pipe_fds[2];
    EXPECT_EQ(::pipe(pipe_fds), 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipe_fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipe_fds[0]);
    std::vector<std::string> env_text = {"W32_PREFIX=" + prefix, "PATH=/usr/bin:/bin"};
    std::vector<char*> env;
    for (auto& entry : env_text) env.push_back(entry.data());
    env.push_back(nullptr);
    args.insert(args.begin(), W32PATH_BINARY);
    std::vector<char*> argv;
    for (auto& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    EXPECT_EQ(posix_spawn(&pid, W32PATH_BINARY, &actions, nullptr, argv.data(), env.data()), 0);
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipe_fds[1]);
    std::string out;
    char chunk[256];
    for (ssize_t n; (n = ::read(pipe_fds[0], chunk, sizeof chunk)) > 0;) out.append(chunk, n);
    ::close(pipe_fds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out};
}

class W32Path : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/w32path-test-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        root_ = pattern;
    }
    void TearDown() override { std::filesystem::remove_all(root_); }
    std::string root_;
};

TEST_F(W32Path, CreatesTheChosenPrefixAndPrintsTheHostPath) {
    const std::string prefix = root_ + "/prefix";
    const ToolRun run = run_tool(prefix, {"C:\\SETUP"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, prefix + "/drive_c/SETUP\n");
    EXPECT_TRUE(std::filesystem::is_directory(prefix + "/drive_c/WINDOWS"));
    EXPECT_FALSE(std::filesystem::exists(prefix + "/drive_c/SETUP"));  // not its job to create it
}

TEST_F(W32Path, FindsExistingFoldersWithoutRegardToCaseAndTakesUtf8Arguments) {
    const std::string prefix = root_ + "/prefix";
    std::filesystem::create_directories(prefix + "/drive_c/setup/caf\xC3\xA9");
    EXPECT_EQ(run_tool(prefix, {"c:\\SETUP\\CAF\xC3\x89\\x"}).out, prefix + "/drive_c/setup/caf\xC3\xA9/x\n");
}

TEST_F(W32Path, UsesTheDriveMapOfAnExistingPrefix) {
    const std::string prefix = root_ + "/prefix";
    std::filesystem::create_directories(prefix + "/elsewhere");
    std::ofstream(prefix + "/drives") << "C: elsewhere\n";
    EXPECT_EQ(run_tool(prefix, {"C:\\SETUP"}).out, prefix + "/elsewhere/SETUP\n");
    EXPECT_FALSE(std::filesystem::exists(prefix + "/drive_c"));
}

TEST_F(W32Path, FailsClearly) {
    const std::string prefix = root_ + "/prefix";
    const ToolRun unknown_drive = run_tool(prefix, {"Q:\\SETUP"});
    EXPECT_EQ(unknown_drive.status, 1);
    EXPECT_EQ(unknown_drive.out, "");
    EXPECT_EQ(run_tool(prefix, {"C:\\a|b"}).status, 1);
    EXPECT_EQ(run_tool(prefix, {}).status, 2);
    EXPECT_EQ(run_tool(prefix, {"C:\\a", "C:\\b"}).status, 2);
}

}  // namespace
