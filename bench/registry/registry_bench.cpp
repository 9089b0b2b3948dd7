// The registry's costs: a value set costs the same in a small store as in a large one (nothing
// is written until the key is closed), one close writes the store once, and loading a store
// grows linearly with the values it holds. Side by side with the host: setting and saving ten
// thousand values against a plain write, fsync and rename of the same REGEDIT4 text and against
// sqlite3 inserting the same values in one transaction, and a value read against one stat,
// which the read no longer makes.
#include <fcntl.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>
#include <windows.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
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

struct NamedText {
    std::string name;
    std::string text;
};

// The values "PREFIX0" = "C:\Program Files\Vendor\PREFIX0.exe" and on, made once, so that
// the timings hold the registry's work and not the making of the strings.
const std::vector<NamedText>& values_named(const std::string& prefix, int count) {
    static std::map<std::pair<std::string, int>, std::vector<NamedText>> made;
    std::vector<NamedText>& values = made[{prefix, count}];
    if (values.empty())
        for (int i = 0; i < count; ++i) {
            const std::string name = prefix + std::to_string(i);
            values.push_back({name, "C:\\Program Files\\Vendor\\" + name + ".exe"});
        }
    return values;
}

void set_values(HKEY hkey, int count, const char* prefix) {
    for (const NamedText& value : values_named(prefix, count))
        RegSetValueExA(hkey, value.name.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(value.text.c_str()),
                       static_cast<DWORD>(value.text.size() + 1));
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

// The least a program does to replace a file with `text`: write a temporary file, sync, rename.
void write_plainly(const std::string& path, const std::string& text) {
    const std::string temp = path + ".plain";
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0 || ::write(fd, text.data(), text.size()) != static_cast<ssize_t>(text.size()) || ::fsync(fd) != 0) std::exit(1);
    ::close(fd);
    if (::rename(temp.c_str(), path.c_str()) != 0) std::exit(1);
}

// The same values inserted into a new sqlite3 database at `path` in one transaction, with its
// defaults (a rollback journal, synced in full): the time of the transaction alone.
double insert_with_sqlite(const std::string& path) {
    sqlite3* db = nullptr;
    if (sqlite3_open(path.c_str(), &db) != SQLITE_OK ||
        sqlite3_exec(db, "CREATE TABLE value (name TEXT PRIMARY KEY COLLATE NOCASE, type INTEGER, data BLOB)",
                     nullptr, nullptr, nullptr) != SQLITE_OK)
        std::exit(1);
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO value VALUES (?, ?, ?)", -1, &insert, nullptr);
    const auto start = std::chrono::steady_clock::now();
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    for (const NamedText& value : values_named("Set", values_in_one_key)) {
        sqlite3_bind_text(insert, 1, value.name.c_str(), static_cast<int>(value.name.size()), SQLITE_STATIC);
        sqlite3_bind_int(insert, 2, REG_SZ);
        sqlite3_bind_blob(insert, 3, value.text.c_str(), static_cast<int>(value.text.size() + 1), SQLITE_STATIC);
        if (sqlite3_step(insert) != SQLITE_DONE) std::exit(1);
        sqlite3_reset(insert);
    }
    if (sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) std::exit(1);
    const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
    sqlite3_finalize(insert);
    sqlite3_close(db);
    return took.count();
}

// Ten thousand values set in a new key of a fresh store and saved, against writing the text the
// save wrote and against sqlite3. The three take turns in each round, so that a busy machine
// slows each of them alike; each figure is its best round.
void compare_set_and_save(const std::string& root) {
    constexpr int rounds = 20;
    double registry_ms = 1e30, plain_ms = 1e30, sqlite_ms = 1e30;
    size_t saved_bytes = 0;
    for (int round = 0; round < rounds; ++round) {
        const std::string dir = root + "/save" + std::to_string(round);
        w32::kernel::use_prefix(dir);
        RegCloseKey(create("SOFTWARE"));  // the store read, or made, outside the timing
        registry_ms = std::min(registry_ms, bench::best_ms([] {}, [&] {
            HKEY hkey = create("SOFTWARE\\Target");
            set_values(hkey, values_in_one_key, "Set");
            RegCloseKey(hkey);
        }, 1));
        const std::string store = dir + "/system.reg";
        const std::string text = *w32::kernel::read_whole_file(store);
        saved_bytes = text.size();
        plain_ms = std::min(plain_ms, bench::best_ms([] {}, [&] { write_plainly(store, text); }, 1));
        sqlite_ms = std::min(sqlite_ms, insert_with_sqlite(dir + "/values.db"));
    }
    std::printf("set and save %d values: %.2f ms; write, fsync and rename the same %zu bytes: %.2f ms: %.2fx "
                "(target within 3x: %s); sqlite3 inserting them in one transaction: %.2f ms: %.2fx\n",
                values_in_one_key, registry_ms, saved_bytes, plain_ms, registry_ms / plain_ms,
                registry_ms <= 3 * plain_ms ? "met" : "NOT met", sqlite_ms, registry_ms / sqlite_ms);
}

// A value read again and again, against one stat of the store's file a read.
void compare_query(const std::string& root) {
    constexpr int reads = 100000;
    const std::string dir = root + "/query";
    w32::kernel::use_prefix(dir);
    HKEY hkey = create("SOFTWARE\\Query");
    set_values(hkey, 1, "Read");
    RegFlushKey(hkey);
    const std::string store = dir + "/system.reg";
    const double stat_ms = bench::best_ms([] {}, [&] {
        for (int i = 0; i < reads; ++i) {
            struct stat st;
            ::stat(store.c_str(), &st);
        }
    }, 10);
    const double query_ms = bench::best_ms([] {}, [&] {
        for (int i = 0; i < reads; ++i) {
            char data[64];
            DWORD size = sizeof data;
            RegQueryValueExA(hkey, "Read0", nullptr, nullptr, reinterpret_cast<BYTE*>(data), &size);
        }
    }, 10);
    RegCloseKey(hkey);
    std::printf("read a value: %.3f us a read; one stat of the store: %.3f us\n", 1000 * query_ms / reads,
                1000 * stat_ms / reads);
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

    compare_set_and_save(root);
    compare_query(root);

    std::error_code ignored;
    std::filesystem::remove_all(root, ignored);
    return 0;
}
