#include "lz_test_support.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>

#include "kernel/prefix.h"
#include "lz/szdd_format.h"

namespace lz_test {

namespace {

// The tests' own prefix, so that no run touches the user's. Its default drive map gives Z: = /.
class TempPrefix : public testing::Environment {
public:
    void SetUp() override {
        dir_ = std::make_unique<TempDir>();
        std::string reason;
        if (!w32::kernel::use_prefix(dir_->host("prefix"), &reason)) FAIL() << reason;
    }
    void TearDown() override { dir_.reset(); }

private:
    std::unique_ptr<TempDir> dir_;
};

[[maybe_unused]] const testing::Environment* const kTempPrefix = testing::AddGlobalTestEnvironment(new TempPrefix);

}  // namespace

TempDir::TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "lz-test-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
}

TempDir::~TempDir() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

std::string TempDir::windows(const std::string& name) const { return windows_path_of(host(name)); }

std::string windows_path_of(const std::string& host_path) {
    std::string path = "Z:" + host_path;
    for (char& c : path)
        if (c == '/') c = '\\';
    return path;
}

void write_bytes(const std::string& host_path, const Bytes& data) {
    std::ofstream out(host_path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data.data()), std::streamsize(data.size()));
    if (!out) throw std::runtime_error("cannot write " + host_path);
}

Bytes read_bytes(const std::string& host_path) {
    std::ifstream in(host_path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + host_path);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

Bytes mixed_content(std::size_t size, std::uint32_t seed) {
    static const char* const words[] = {"setup", "window", "the", "file", "Quenvale", "of", "copy",
                                        "directory", "install", "and", "a", "program", "\r\n"};
    std::mt19937 rng(seed);
    Bytes out;
    out.reserve(size);
    while (out.size() < size) {
        if (rng() % 2) {
            for (int i = 0; i < 64; ++i) {
                const char* word = words[rng() % std::size(words)];
                out.insert(out.end(), word, word + std::strlen(word));
                out.push_back(' ');
            }
        } else {
            for (int i = 0; i < 512; ++i) out.push_back(rng() % 4 ? std::uint8_t(rng() % 16) : std::uint8_t(rng()));
        }
    }
    out.resize(size);
    return out;
}

Bytes random_bytes(std::size_t size, std::uint32_t seed) {
    std::mt19937 rng(seed);
    Bytes out(size);
    for (auto& b : out) b = std::uint8_t(rng());
    return out;
}

Bytes szdd_file(std::uint32_t declared_length, const Bytes& stream, std::uint8_t mode) {
    std::uint8_t header[w32::lz::szdd::kHeaderSize];
    w32::lz::szdd::write_header({'x', declared_length}, header);
    header[8] = mode;
    Bytes out(sizeof header + stream.size());
    std::copy(std::begin(header), std::end(header), out.begin());
    std::copy(stream.begin(), stream.end(), out.begin() + sizeof header);
    return out;
}

LONG lz_copy_file(const std::string& source_windows, const std::string& dest_windows) {
    OFSTRUCT of_source{}, of_dest{};
    std::string source = source_windows, dest = dest_windows;
    INT in = LZOpenFileA(source.data(), &of_source, OF_READ);
    INT out = LZOpenFileA(dest.data(), &of_dest, OF_CREATE | OF_WRITE);
    LONG result = LZCopy(in, out);
    LZClose(in);
    LZClose(out);
    return result;
}

}  // namespace lz_test

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace lz_test {

int run_program(const std::vector<std::string>& argv, const std::string& stdin_path,
                const std::string& stdout_path) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (!stdin_path.empty()) posix_spawn_file_actions_addopen(&actions, 0, stdin_path.c_str(), O_RDONLY, 0);
    if (!stdout_path.empty())
        posix_spawn_file_actions_addopen(&actions, 1, stdout_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    std::vector<char*> args;
    for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    pid_t pid;
    int spawned = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return -1;
    int status;
    if (::waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

}  // namespace lz_test
