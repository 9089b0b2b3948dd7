// The registry's costs: a value set costs the same in a small store as in a large one (nothing
// is written until the key is closed), one close writes the store once, and loading a store
// grows linearly with the values it holds.
#include <stdlib.h>
#include <windows.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "kernel/prefix.h"
#include "kernel/atomic_file.h"
#include "kernel/store_file.h"
#include "timing.h"

namespace {

constexpr int values_in_one_key = 10000;
constexpr int heavy_rounds = 8;

HKEY create(const std::string& path) {
    HKEY hkey = nullptr;
    if (RegCreateKeyExA(HKEY_LOCAL_MACHINE, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &hkey, nullptr) !=
        ERROR_SUCCESS) {
        std::fprintf(stderr, "cannot create %s\n", path.c_str());
        std::exit(1);
    }
    return hkey;
}

void set_values(HKEY hkey, int count, const char* prefix) {
    for (int i = 0; i < count; ++i) {
        const std::string name = prefix + std::to_string(i);
        const std::string text = "C:\\Program Files\\Vendor\\" + name + ".exe";
        RegSetValueExA(hkey, name.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                       static_cast<DWORD>(text.size() + 1));
    }
}

// A prefix of its own whose system.reg holds `values` values, a hundred a key.
std::string prefix_with(const std::string& root, int values) {
    const std::string dir = root + "/prefix" + std::to_string(values);
    w32::kernel::use_prefix(dir);
    // Closed together at the end, so that the store is written once rather than once a key.
    std::vector<HKEY> keys;
    for (int k = 0; k < values / 100; ++k) {
        keys.push_back(create("SOFTWARE\\Load\\Key" + std::to_string(k)));
        set_values(keys.back(), 100, "Value");
    }
    for (HKEY hkey : keys) RegCloseKey(hkey);
    return dir;
}

// Ten thousand values set into one key of a store that holds `store_values` already.
double set_ms(const std::string& root, int store_values) {
    prefix_with(root, store_values);
    HKEY hkey = create("SOFTWARE\\Target");
    const double ms = bench::best_ms([&] { RegFlushKey(hkey); }, [&] { set_values(hkey, values_in_one_key, "Set"); },
                                     heavy_rounds);
    RegCloseKey(hkey);
    return ms;
}

// Closing a key after ten thousand values were set through it.
double close_ms(const std::string& dir) {
    w32::kernel::use_prefix(dir);
    HKEY hkey = nullptr;
    return bench::best_ms(
        [&] {
            hkey = create("SOFTWARE\\Target");
            set_values(hkey, values_in_one_key, "Set");
        },
        [&] { RegCloseKey(hkey); }, heavy_rounds);
}

// Opening a key of the store once another process has replaced the file, so that it is read.
double load_ms(const std::string& dir) {
    w32::kernel::use_prefix(dir);
    const std::string store = dir + "/system.reg";
    const std::string text = *w32::kernel::read_whole_file(store);
    return bench::best_ms([&] { w32::kernel::write_file_atomically(store, text); },
                          [&] {
                              HKEY hkey;
                              RegOpenKeyExA(HKEY_LOCAL_MACHINE, "SOFTWARE\\Load", 0, KEY_READ, &hkey);
                              RegCloseKey(hkey);
                          },
                          heavy_rounds);
}

}  // namespace

int main() {
    char pattern[] = "/tmp/registry-bench-XXXXXX";
    if (!::mkdtemp(pattern)) return 1;
    const std::string root = pattern;

    const double small = set_ms(root, 0);
    const double large = set_ms(root, 100000);
    std::printf("set %d values in one key: %.2f ms (%.2f us a value) in an empty store, "
                "%.2f ms (%.2f us a value) in a store of 100000 values: %.2fx\n",
                values_in_one_key, small, 1000 * small / values_in_one_key, large,
                1000 * large / values_in_one_key, large / small);

    std::printf("close the key, saving the store once: %.2f ms for the empty store, %.2f ms for 100000 values\n",
                close_ms(root + "/prefix0"), close_ms(root + "/prefix100000"));

    double per_value[3];
    const int sizes[] = {25000, 50000, 100000};
    for (int i = 0; i < 3; ++i) {
        const double ms = load_ms(i == 2 ? root + "/prefix100000" : prefix_with(root, sizes[i]));
        per_value[i] = 1000 * ms / sizes[i];
        std::printf("load a store of %d values: %.2f ms (%.3f us a value)\n", sizes[i], ms, per_value[i]);
    }
    std::printf("load per value at 100000 against 25000: %.2fx\n", per_value[2] / per_value[0]);

    std::error_code ignored;
    std::filesystem::remove_all(root, ignored);
    return 0;
}
