#include "atomic_file.h"

#include "kernel/store_file.h"

#include <cerrno>
#include <system_error>

namespace lzcompress {

namespace {

[[noreturn]] void fail(const std::string& what, const std::string& path, int error) {
    throw std::system_error(error, std::generic_category(), what + " " + path);
}

}  // namespace

std::vector<std::uint8_t> read_file(const std::string& path) {
    const auto data = w32::kernel::read_whole_file(path);
    if (!data) fail("cannot read", path, errno);
    return {data->begin(), data->end()};
}

void write_file_atomically(const std::string& path, std::span<const std::uint8_t> data) {
    const int error = w32::kernel::write_file_atomically(
        path, std::string_view(reinterpret_cast<const char*>(data.data()), data.size()));
    if (error != 0) fail("cannot write", path, error);
}

}  // namespace lzcompress
