// The stores across processes: writers at once lose nothing, a key held open reads another's
// save, a save killed half-way leaves a whole file, and what is unsaved at exit is saved.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <windows.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "registry/regedit4.h"
#include "reread.h"
#include "temp_prefix.h"

namespace {

using StoreFiles = TempPrefix;

// Runs `work` in a child process that ends when it returns.
template <class F>
pid_t in_child(F work) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        work();
        std::exit(0);  // as a program ends: unsaved changes are saved
    }
    return pid;
}

void wait_for(pid_t pid) {
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

HKEY create(const std::string& path) {
    HKEY hkey = nullptr;
    EXPECT_EQ(RegCreateKeyExA(HKEY_LOCAL_MACHINE, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &hkey, nullptr),
              ERROR_SUCCESS);
    return hkey;
}

bool key_exists(const std::string& path) {
    HKEY hkey;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, path.c_str(), 0, KEY_READ, &hkey) != ERROR_SUCCESS) return false;
    RegCloseKey(hkey);
    return true;
}

TEST_F(StoreFiles, ProcessesWritingAtOnceLoseNoneOfEachOthersKeys) {
    constexpr int writers = 4, keys_each = 25;
    RegCloseKey(create("SOFTWARE\\Shared"));
    pid_t children[writers];
    for (int w = 0; w < writers; ++w)
        children[w] = in_child([w] {
            for (int k = 0; k < keys_each; ++k)
                RegCloseKey(create("SOFTWARE\\Shared\\W" + std::to_string(w) + "\\K" + std::to_string(k)));
        });
    // This process's own change, made while the others save, is merged into theirs.
    HKEY mine = create("SOFTWARE\\Shared\\Parent");
    for (pid_t child : children) wait_for(child);
    ASSERT_EQ(RegCloseKey(mine), ERROR_SUCCESS);
    replace_with_copy(prefix_ + "/system.reg");
    for (int w = 0; w < writers; ++w)
        for (int k = 0; k < keys_each; ++k)
            EXPECT_TRUE(key_exists("SOFTWARE\\Shared\\W" + std::to_string(w) + "\\K" + std::to_string(k))) << w << k;
    EXPECT_TRUE(key_exists("SOFTWARE\\Shared\\Parent"));
}

TEST_F(StoreFiles, WhatIsUnsavedAtExitIsSaved) {
    wait_for(in_child([] {
        HKEY hkey = create("SOFTWARE\\Left");
        RegSetValueExA(hkey, "open", 0, REG_SZ, reinterpret_cast<const BYTE*>("yes"), 4);
    }));
    EXPECT_TRUE(key_exists("SOFTWARE\\Left"));
}

// A key held open sees what another process saved through it meanwhile, at its next read, with
// no key opened in between.
TEST_F(StoreFiles, AnOpenKeyReadsAnotherProcesssSave) {
    HKEY held = create("SOFTWARE\\Held");
    ASSERT_EQ(RegFlushKey(held), ERROR_SUCCESS);
    char data[16] = "";
    DWORD size = sizeof data;
    EXPECT_EQ(RegQueryValueExA(held, "Step", nullptr, nullptr, reinterpret_cast<BYTE*>(data), &size), ERROR_FILE_NOT_FOUND);
    for (const char* step : {"one", "two"}) {
        wait_for(in_child([step] {
            HKEY hkey = create("SOFTWARE\\Held");
            RegSetValueExA(hkey, "Step", 0, REG_SZ, reinterpret_cast<const BYTE*>(step), 4);
            RegCloseKey(hkey);
        }));
        size = sizeof data;
        ASSERT_EQ(RegQueryValueExA(held, "Step", nullptr, nullptr, reinterpret_cast<BYTE*>(data), &size), ERROR_SUCCESS);
        EXPECT_STREQ(data, step);
    }
    RegCloseKey(held);
}

void set_text(HKEY hkey, const char* name, const char* text) {
    ASSERT_EQ(RegSetValueExA(hkey, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text),
                             static_cast<DWORD>(std::strlen(text) + 1)),
              ERROR_SUCCESS);
}

using NamedValues = std::vector<std::pair<std::string, std::string>>;

// The values of the key as the file holds them, in their order.
NamedValues values_in_file(const std::string& store, const char* path) {
    replace_with_copy(store);
    NamedValues values;
    HKEY hkey;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, path, 0, KEY_READ, &hkey) != ERROR_SUCCESS) return values;
    char name[32], data[32];
    DWORD name_size = sizeof name, data_size = sizeof data;
    for (DWORD i = 0; RegEnumValueA(hkey, i, name, &name_size, nullptr, nullptr, reinterpret_cast<BYTE*>(data),
                                    &data_size) == ERROR_SUCCESS;
         ++i, name_size = sizeof name, data_size = sizeof data)
        values.emplace_back(name, data);
    RegCloseKey(hkey);
    return values;
}

// Another process's save that puts `line` first in the key: the file replaced whole, as a save
// does (a forked child would carry this process's unsaved changes into its own save).
void add_theirs(const std::string& store, const std::string& header, const std::string& line = "\"Theirs\"=\"x\"\r\n") {
    std::string text = *w32::kernel::read_whole_file(store);
    const size_t at = text.find(header);
    ASSERT_NE(at, std::string::npos);
    text.insert(at + header.size(), line);
    ASSERT_EQ(w32::kernel::write_file_atomically(store, text), 0);
}

// Another process's save that changes the text of one line.
void change_theirs(const std::string& store, const std::string& line, const std::string& changed) {
    std::string text = *w32::kernel::read_whole_file(store);
    const size_t at = text.find(line);
    ASSERT_NE(at, std::string::npos);
    text.replace(at, line.size(), changed);
    ASSERT_EQ(w32::kernel::write_file_atomically(store, text), 0);
}

// Changes made while another process saves the store are made again on top of its save, with
// the result they had: the last data set, values removed staying removed, the first spelling
// of a name and the order values were first set in.
TEST_F(StoreFiles, ChangesUnsavedWhileAnotherProcessSavesEndAsTheyWereMade) {
    constexpr const char* path = "SOFTWARE\\Merge";
    const std::string header = "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Merge]\r\n";
    const std::string store = prefix_ + "/system.reg";
    struct Case {
        const char* what;
        // Made through the key held open; answers the handle to close last, which saves the store.
        std::function<HKEY(HKEY)> changes;
        NamedValues expected;
    };
    const Case cases[] = {
        {"set twice", [](HKEY key) { set_text(key, "A", "1"); set_text(key, "A", "2"); return key; },
         {{"Theirs", "x"}, {"A", "2"}}},
        {"set and removed",
         [](HKEY key) {
             set_text(key, "A", "1");
             set_text(key, "B", "1");
             RegDeleteValueA(key, "A");
             return key;
         },
         {{"Theirs", "x"}, {"B", "1"}}},
        {"removed and set again, after another",
         [](HKEY key) {
             set_text(key, "A", "1");
             set_text(key, "B", "1");
             RegDeleteValueA(key, "A");
             set_text(key, "A", "2");
             return key;
         },
         {{"Theirs", "x"}, {"B", "1"}, {"A", "2"}}},
        {"spelled twice", [](HKEY key) { set_text(key, "mixed", "1"); set_text(key, "MIXED", "2"); return key; },
         {{"Theirs", "x"}, {"mixed", "2"}}},
        {"key deleted and made again",
         [](HKEY key) {
             set_text(key, "A", "1");
             RegDeleteKeyA(HKEY_LOCAL_MACHINE, path);
             HKEY again = create(path);
             set_text(again, "C", "3");
             return again;
         },
         {{"C", "3"}}},
        {"set by turns with a subkey",
         [](HKEY key) {
             set_text(key, "A", "1");
             HKEY sub = create(std::string(path) + "\\Sub");
             set_text(sub, "X", "1");
             set_text(key, "B", "1");
             return sub;
         },
         {{"Theirs", "x"}, {"A", "1"}, {"B", "1"}}},
        {"read again before the save",
         [&](HKEY key) {
             set_text(key, "A", "1");
             add_theirs(store, header, "\"Early\"=\"e\"\r\n");
             HKEY reopened = nullptr;
             RegOpenKeyExA(HKEY_LOCAL_MACHINE, path, 0, KEY_ALL_ACCESS, &reopened);
             set_text(reopened, "B", "1");
             return reopened;
         },
         {{"Theirs", "x"}, {"Early", "e"}, {"A", "1"}, {"B", "1"}}},
        {"saved, then changed by another",
         [&](HKEY key) {
             set_text(key, "A", "1");
             RegFlushKey(key);
             change_theirs(store, "\"A\"=\"1\"", "\"A\"=\"9\"");
             set_text(key, "B", "1");
             return key;
         },
         {{"Theirs", "x"}, {"A", "9"}, {"B", "1"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HKEY held = create(path);
        ASSERT_EQ(RegFlushKey(held), ERROR_SUCCESS);
        const HKEY last = c.changes(held);
        add_theirs(store, header);
        ASSERT_EQ(RegCloseKey(last), ERROR_SUCCESS);
        if (last != held) RegCloseKey(held);
        EXPECT_EQ(values_in_file(store, path), c.expected);
        ASSERT_EQ(RegDeleteKeyA(HKEY_LOCAL_MACHINE, path), ERROR_SUCCESS);
        RegFlushKey(HKEY_LOCAL_MACHINE);
    }
}

// A writer killed at any moment leaves the store as one of its whole versions.
TEST_F(StoreFiles, ASaveKilledHalfWayLeavesAWholeStore) {
    const std::string store = prefix_ + "/system.reg";
    RegCloseKey(create("SOFTWARE\\Big"));
    for (int round = 0; round < 8; ++round) {
        const auto before = w32::kernel::read_whole_file(store);
        const pid_t writer = in_child([] {
            HKEY hkey = create("SOFTWARE\\Big");
            for (int i = 0;; ++i) {
                const std::string data(200000, static_cast<char>('a' + i % 26));
                RegSetValueExA(hkey, "data", 0, REG_BINARY, reinterpret_cast<const BYTE*>(data.data()),
                               static_cast<DWORD>(data.size()));
                RegFlushKey(hkey);
            }
        });
        // Kill it once it has saved at least once, at a moment that differs from round to round.
        while (w32::kernel::read_whole_file(store) == before) ::usleep(100);
        ::usleep(static_cast<useconds_t>(round * 1700));
        ::kill(writer, SIGKILL);
        ::waitpid(writer, nullptr, 0);
        const auto text = w32::kernel::read_whole_file(store);
        ASSERT_TRUE(text);
        w32::registry::Key root;
        w32::registry::ParseError error;
        const w32::registry::RootName roots[] = {{"HKEY_LOCAL_MACHINE", {}, true}};
        ASSERT_TRUE(w32::registry::parse_regedit4(*text, roots, root, error)) << error.line << ": " << error.what;
        const auto* key = root.find({"SOFTWARE", "Big"});
        ASSERT_NE(key, nullptr);
        const auto value = key->value("data");
        ASSERT_TRUE(value);
        EXPECT_EQ(value->data, std::string(200000, value->data[0]));
    }
}

TEST_F(StoreFiles, ProcessesWritingWinIniAtOnceLoseNoneOfEachOthersEntries) {
    constexpr int writers = 3, entries_each = 20;
    pid_t children[writers];
    for (int w = 0; w < writers; ++w)
        children[w] = in_child([w] {
            for (int e = 0; e < entries_each; ++e)
                WriteProfileStringA("shared", ("w" + std::to_string(w) + "e" + std::to_string(e)).c_str(), "x");
        });
    for (pid_t child : children) wait_for(child);
    for (int w = 0; w < writers; ++w)
        for (int e = 0; e < entries_each; ++e) {
            char text[4];
            GetProfileStringA("shared", ("w" + std::to_string(w) + "e" + std::to_string(e)).c_str(), "", text, 4);
            EXPECT_STREQ(text, "x") << w << " " << e;
        }
}

}  // namespace
