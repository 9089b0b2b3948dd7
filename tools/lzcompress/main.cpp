// lzcompress FILE...: writes each FILE compressed beside it, the last character of its name
// replaced by '_' (NAME.EXE -> NAME.EX_) and kept in the header for the expander.
#include <cstdio>
#include <exception>
#include <stdexcept>
#include <string>
#include <vector>

#include "atomic_file.h"
#include "szdd_encoder.h"

namespace {

// The compressed file's name, or empty when the name gives none.
std::string compressed_name(const std::string& path) {
    std::size_t name_start = path.rfind('/') == std::string::npos ? 0 : path.rfind('/') + 1;
    if (path.size() == name_start || path.back() == '_') return {};
    return path.substr(0, path.size() - 1) + '_';
}

bool compress_one(const std::string& path) {
    std::string target = compressed_name(path);
    if (target.empty()) {
        std::fprintf(stderr, "lzcompress: %s: the name must end in a character other than '_'\n", path.c_str());
        return false;
    }
    try {
        lzcompress::InputFile input(path);
        lzcompress::AtomicFile output(target);
        lzcompress::SzddStream stream(input.size(), std::uint8_t(path.back()),
                                      [&](std::span<const std::uint8_t> bytes) { output.write(bytes); });
        std::vector<std::uint8_t> chunk(1 << 16);
        while (const std::size_t got = input.read(chunk)) stream.add(std::span(chunk).first(got));
        stream.finish();
        output.commit();
        return true;
    } catch (const std::length_error& error) {
        std::fprintf(stderr, "lzcompress: %s: %s\n", path.c_str(), error.what());
        return false;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "lzcompress: %s\n", error.what());
        return false;
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: lzcompress FILE...\n");
        return 2;
    }
    bool all_done = true;
    for (int i = 1; i < argc; ++i) all_done = compress_one(argv[i]) && all_done;
    return all_done ? 0 : 1;
}
