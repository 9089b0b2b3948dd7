// Expansion speed of LZCopy against libmspack on one 64 MB compressed file of mixed text and
// binary, and the lzcompress command against Debian's mscompress on the same input: size, time
// and peak memory of each process.
//
//   lz_bench [WORK_FOLDER] [--repetitions N]
#include <lzexpand.h>
#include <mspack.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <vector>

#include "atomic_file.h"
#include "kernel/prefix.h"

extern char** environ;

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;
using Clock = std::chrono::steady_clock;

namespace {

constexpr std::size_t kInputSize = 64u << 20;
constexpr std::size_t kPiece = 256u << 10;

// Real files of this host, in a fixed order: text from the documentation, binary from libraries.
std::vector<fs::path> files_under(const fs::path& root, const std::function<bool(const fs::path&)>& wanted) {
    std::vector<fs::path> found;
    std::error_code error;
    for (fs::recursive_directory_iterator it(root, fs::directory_options::skip_permission_denied, error), end;
         it != end; it.increment(error)) {
        if (!error && it->is_regular_file(error) && !it->is_symlink(error) && wanted(it->path()))
            found.push_back(it->path());
    }
    std::sort(found.begin(), found.end());
    return found;
}

class PieceSource {
public:
    explicit PieceSource(std::vector<fs::path> files) : files_(std::move(files)) {}
    // The next kPiece bytes of the files' concatenation, wrapping around at the end.
    Bytes next() {
        Bytes piece;
        while (piece.size() < kPiece && !files_.empty()) {
            if (offset_ >= current_.size()) {
                std::ifstream in(files_[index_++ % files_.size()], std::ios::binary);
                current_.assign(std::istreambuf_iterator<char>(in), {});
                offset_ = 0;
                continue;
            }
            std::size_t n = std::min(kPiece - piece.size(), current_.size() - offset_);
            piece.insert(piece.end(), current_.begin() + std::ptrdiff_t(offset_), current_.begin() + std::ptrdiff_t(offset_ + n));
            offset_ += n;
        }
        return piece;
    }

private:
    std::vector<fs::path> files_;
    std::size_t index_ = 0;
    Bytes current_;
    std::size_t offset_ = 0;
};

Bytes mixed_input() {
    PieceSource text(files_under("/usr/share", [](const fs::path& p) {
        auto ext = p.extension();
        return p.filename() == "copyright" || ext == ".txt" || ext == ".html" || ext == ".py" || ext == ".pl";
    }));
    PieceSource binary(files_under("/usr/lib/x86_64-linux-gnu", [](const fs::path& p) {
        return p.filename().string().find(".so") != std::string::npos;
    }));
    Bytes input;
    for (bool use_text = true; input.size() < kInputSize; use_text = !use_text) {
        Bytes piece = use_text ? text.next() : binary.next();
        if (piece.empty()) throw std::runtime_error("no files to build the input from");
        input.insert(input.end(), piece.begin(), piece.end());
    }
    input.resize(kInputSize);
    return input;
}

double seconds_of(const std::function<void()>& work) {
    auto start = Clock::now();
    work();
    return std::chrono::duration<double>(Clock::now() - start).count();
}

struct Compression {
    std::uintmax_t size;
    double seconds;
    long peak_kib;
};

// Runs a compressor on `input`; it writes input's name with a last '_'. GNU time reports the
// peak: a child spawned from here would count this process's memory as its own.
Compression compress_with(const std::string& program, const fs::path& input, const fs::path& output,
                          const fs::path& peak_file) {
    fs::remove(output);
    std::string path = input.string(), peak = peak_file.string();
    const char* args[] = {"/usr/bin/time", "-f", "%M", "-o", peak.c_str(), program.c_str(), path.c_str(), nullptr};
    pid_t pid;
    int status = 0;
    const auto start = Clock::now();
    if (posix_spawn(&pid, args[0], nullptr, nullptr, const_cast<char**>(args), environ) != 0 ||
        ::waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw std::runtime_error(program + " failed");
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    long peak_kib = 0;
    std::ifstream(peak_file) >> peak_kib;
    return {fs::file_size(output), seconds, peak_kib};
}

std::string windows_path(const fs::path& host) {
    std::string path = "Z:" + host.string();
    std::replace(path.begin(), path.end(), '/', '\\');
    return path;
}

void expand_with_lzcopy(const fs::path& source, const fs::path& dest) {
    OFSTRUCT of_in{}, of_out{};
    std::string in_path = windows_path(source), out_path = windows_path(dest);
    INT in = LZOpenFileA(in_path.data(), &of_in, OF_READ);
    INT out = LZOpenFileA(out_path.data(), &of_out, OF_CREATE | OF_WRITE);
    LONG result = LZCopy(in, out);
    LZClose(in);
    LZClose(out);
    if (result != LONG(kInputSize)) throw std::runtime_error("LZCopy failed: " + std::to_string(result));
}

void expand_with_libmspack(const fs::path& source, const fs::path& dest) {
    msszdd_decompressor* szdd = mspack_create_szdd_decompressor(nullptr);
    int error = szdd->decompress(szdd, source.c_str(), dest.c_str());
    mspack_destroy_szdd_decompressor(szdd);
    if (error != MSPACK_ERR_OK) throw std::runtime_error("libmspack failed: " + std::to_string(error));
}

struct Timing {
    double best, median;
};

Timing repeat(int repetitions, const std::function<void()>& work) {
    std::vector<double> times;
    for (int i = 0; i < repetitions; ++i) times.push_back(seconds_of(work));
    std::sort(times.begin(), times.end());
    return {times.front(), times[times.size() / 2]};
}

double mb_per_s(double seconds) { return double(kInputSize) / (1 << 20) / seconds; }

bool same_file(const fs::path& a, const Bytes& expected) {
    std::ifstream in(a, std::ios::binary);
    Bytes got{std::istreambuf_iterator<char>(in), {}};
    return got == expected;
}

}  // namespace

int main(int argc, char** argv) {
    fs::path work = fs::temp_directory_path() / "lz-bench";
    int repetitions = 5;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--repetitions" && i + 1 < argc)
            repetitions = std::max(1, std::atoi(argv[++i]));
        else
            work = arg;
    }
    try {
        fs::create_directories(work);
        std::string reason;
        if (!w32::kernel::use_prefix((work / "prefix").string(), &reason)) throw std::runtime_error(reason);
        std::printf("input: %zu MB of text and libraries of this host\n", kInputSize >> 20);
        Bytes input = mixed_input();
        lzcompress::write_file_atomically((work / "input.bin").string(), input);

        const Compression ours = compress_with(LZCOMPRESS_PATH, work / "input.bin", work / "input.bi_", work / "peak");
        const Compression theirs = compress_with("/usr/bin/mscompress", work / "input.bin", work / "input.bin_", work / "peak");
        std::printf("compress   lzcompress %10ju bytes %7.2f s %7ld KiB peak | mscompress %10ju bytes %7.2f s %7ld KiB peak "
                    "| size %.3f, time %.3f\n",
                    ours.size, ours.seconds, ours.peak_kib, theirs.size, theirs.seconds, theirs.peak_kib,
                    double(ours.size) / double(theirs.size), ours.seconds / theirs.seconds);

        fs::path source = work / "input.bi_", out_ours = work / "ours.out", out_theirs = work / "theirs.out";
        Timing lz = repeat(repetitions, [&] { expand_with_lzcopy(source, out_ours); });
        Timing ms = repeat(repetitions, [&] { expand_with_libmspack(source, out_theirs); });
        if (!same_file(out_ours, input) || !same_file(out_theirs, input))
            throw std::runtime_error("an expansion differs from the input");
        std::printf("expand     LZCopy     %7.1f MB/s (median %7.1f) | libmspack  %7.1f MB/s (median %7.1f) | ratio %.2f (median %.2f), %d runs each\n",
                    mb_per_s(lz.best), mb_per_s(lz.median), mb_per_s(ms.best), mb_per_s(ms.median),
                    ms.best / lz.best, ms.median / lz.median, repetitions);
        for (const char* name : {"input.bin", "input.bin_", "input.bi_", "ours.out", "theirs.out", "peak", "prefix"})
            fs::remove_all(work / name);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "lz_bench: %s\n", error.what());
        return 1;
    }
    return 0;
}
