// One registry file of the prefix and the keys it holds. Changes are kept in memory and
// recorded; a save writes them whole under the prefix lock, after merging them into what another
// process may have saved since this one read the file.
#pragma once
#include <windef.h>

#include <cstdint>
#include <deque>
#include <span>
#include <string>
#include <sys/types.h>
#include <unordered_set>
#include <vector>

#include "kernel/save_counter.h"
#include "registry/key_tree.h"
#include "registry/regedit4.h"

namespace w32::registry {

struct StoreKind {
    const char* file_name;
    std::span<const RootName> roots;
    // The keys a fresh Windows of the prefix's version has, as REGEDIT4 text.
    std::string_view (*fresh_content)();
};

class Store {
public:
    Store(std::string prefix_dir, const StoreKind& kind);

    // Reads the file at first use and again whenever another process has replaced it; a missing
    // file is created with the fresh content. ERROR_BADDB for a file that does not parse.
    DWORD refresh();
    // The same, asking the host only when a save of this platform has been counted since the
    // last look (see kernel/save_counter.h): what the calls on values use, with no system call.
    DWORD refresh_if_saved();
    bool writable() const;
    Key& root() { return root_; }
    // Counts the times keys of the tree were destroyed (a key removed, the file read again): a
    // key found at one count is still there at the same count.
    uint64_t generation() const { return generation_; }

    // The changes. Each is made at once and remembered until the next save.
    void create_key(const KeyPath& path);
    // `key` is the key at `path`, as the caller found it.
    void set_value(Key& key, const KeyPath& path, std::string_view name, DWORD type, std::string_view data);
    void remove_value(const KeyPath& path, std::string_view name);
    void remove_key(const KeyPath& path);

    // Writes the changes made since the last save, if any.
    DWORD save();

private:
    struct Stamp {
        bool exists = false;
        dev_t device = 0;
        ino_t inode = 0;
        off_t size = 0;
        long long modified_ns = 0;
        bool operator==(const Stamp&) const = default;
    };
    // A run of values set in one key is one change, set_values: the values marked in the key as
    // set since the last save take, when the change is made again on another process's save,
    // the type and data they have now, which are those of their last setting.
    enum class Change : uint8_t { create_key, set_values, remove_value, remove_key };
    // A change as it is made again on another process's save. The key's path and the value's
    // name are kept in the store's lists of what was changed.
    struct Record {
        Change change;
        size_t path;  // in changed_paths_
        size_t name_at;  // in changed_names_
        size_t name_size;
    };

    static Stamp stamp_of(const std::string& path);
    void apply(Key& root, const Record& record);
    Record recorded(Change change, const KeyPath& path, std::string_view name = {});
    void forget_keys_being_set();
    std::string_view name_of(const Record& record) const;
    void record(const Record& record);
    DWORD create_fresh_file();
    DWORD reload(const Stamp& stamp);

    std::string prefix_dir_;
    std::string path_;
    const StoreKind& kind_;
    Key root_;
    uint64_t generation_ = 1;
    std::deque<Record> unsaved_;  // in pieces: a long run of changes never moves those made
    // The keys with a set_values change among the unsaved ones since the last removal: as the
    // change makes again every value marked in its key, one a key is enough until then. Keys
    // are destroyed only by a removal or a new reading of the file, which both empty the set.
    std::unordered_set<const Key*> keys_being_set_;
    const Key* last_key_set_ = nullptr;  // of them, the one set last: looked at first
    std::vector<KeyPath> changed_paths_;  // a path once for each run of changes to its key
    std::string changed_names_;
    bool loaded_ = false;
    Stamp stamp_;
    kernel::SaveCounter saves_;
    uint64_t seen_saves_ = 0;  // the count when the file was last looked at
    Stamp reported_;  // the unparsable file last complained about
};

}  // namespace w32::registry
