#include "registry/store.h"

#include <sys/stat.h>
#include <winerror.h>

#include <cerrno>
#include <cstdio>

#include "kernel/errors.h"
#include "kernel/hostfile.h"
#include "kernel/atomic_file.h"
#include "kernel/store_file.h"

namespace w32::registry {

Store::Store(std::string prefix_dir, const StoreKind& kind)
    : prefix_dir_(std::move(prefix_dir)), path_(prefix_dir_ + "/" + kind.file_name), kind_(kind), saves_(prefix_dir_) {}

Store::Stamp Store::stamp_of(const std::string& path) {
    struct stat st;
    if (::stat(path.c_str(), &st) != 0) return {};
    return Stamp{true, st.st_dev, st.st_ino, st.st_size, st.st_mtim.tv_sec * 1000000000LL + st.st_mtim.tv_nsec};
}

bool Store::writable() const { return !kernel::is_read_only(path_); }

DWORD Store::create_fresh_file() {
    kernel::PrefixLock lock(prefix_dir_);
    if (stamp_of(path_).exists) return ERROR_SUCCESS;  // another process was first
    Key fresh;
    ParseError ignored;  // the built-in content parses
    parse_regedit4(kind_.fresh_content(), kind_.roots, fresh, ignored);
    const int error = kernel::write_file_atomically(path_, format_regedit4(fresh, kind_.roots));
    return error ? kernel::error_from_errno(error) : ERROR_SUCCESS;
}

// Takes the file's content and puts the unsaved changes back on top of it.
DWORD Store::reload(const Stamp& stamp) {
    const auto text = kernel::read_whole_file(path_);
    if (!text) return kernel::error_from_errno(errno);
    Key fresh;
    ParseError error;
    if (!parse_regedit4(*text, kind_.roots, fresh, error)) {
        if (!(stamp == reported_))
            std::fprintf(stderr, "w32: %s, line %d: %s; the registry there is left as it is\n", path_.c_str(),
                         error.line, error.what.c_str());
        reported_ = stamp;
        return ERROR_BADDB;
    }
    for (const Record& change : unsaved_) apply(fresh, change);
    root_ = std::move(fresh);
    forget_keys_being_set();
    ++generation_;
    stamp_ = stamp;
    loaded_ = true;
    return ERROR_SUCCESS;
}

DWORD Store::refresh() {
    // Taken before the look, so that a save counted meanwhile is looked for at the next call.
    const uint64_t saves = saves_.value();
    Stamp now = stamp_of(path_);
    if (!loaded_ || !(now == stamp_)) {
        if (!now.exists) {
            if (const DWORD error = create_fresh_file()) return error;
            now = stamp_of(path_);
        }
        if (const DWORD error = reload(now)) return error;
    }
    seen_saves_ = saves;
    return ERROR_SUCCESS;
}

DWORD Store::refresh_if_saved() {
    if (loaded_ && saves_.value() == seen_saves_) return ERROR_SUCCESS;
    return refresh();
}

void Store::apply(Key& root, const Record& record) {
    const KeyPath& path = changed_paths_[record.path];
    const std::string_view name = name_of(record);
    switch (record.change) {
        case Change::create_key: root.make(path); break;
        case Change::set_values: {
            Key& key = root.make(path);
            const Key* now = root_.find(path);
            if (!now) break;
            const ValueList& values = now->values();
            for (size_t i = 0; i < values.size(); ++i)
                if (values.marked(i)) key.set_value(values[i].name, values[i].type, values[i].data, true);
            break;
        }
        case Change::remove_value:
            if (Key* key = root.find(path)) key->remove_value(name);
            break;
        case Change::remove_key: {
            KeyPath parent = path;
            parent.pop_back();
            if (Key* key = root.find(parent)) key->remove_subkey(path.back());
            break;
        }
    }
}

Store::Record Store::recorded(Change change, const KeyPath& path, std::string_view name) {
    if (changed_paths_.empty() || changed_paths_.back() != path) changed_paths_.push_back(path);
    const Record record{change, changed_paths_.size() - 1, changed_names_.size(), name.size()};
    changed_names_ += name;
    return record;
}

std::string_view Store::name_of(const Record& record) const {
    return std::string_view(changed_names_).substr(record.name_at, record.name_size);
}

// A removal, made at once.
void Store::record(const Record& change) {
    apply(root_, change);
    unsaved_.push_back(change);
    forget_keys_being_set();
}

void Store::create_key(const KeyPath& path) {
    bool created = false;
    root_.make(path, &created);
    if (created) unsaved_.push_back(recorded(Change::create_key, path));
}

// Made on the key the caller found rather than through its path, since programs set many
// values one after another.
void Store::set_value(Key& key, const KeyPath& path, std::string_view name, DWORD type, std::string_view data) {
    key.set_value(name, type, data, true);
    if (&key != last_key_set_ && keys_being_set_.insert(&key).second)
        unsaved_.push_back(recorded(Change::set_values, path));
    last_key_set_ = &key;
}

void Store::forget_keys_being_set() {
    keys_being_set_.clear();
    last_key_set_ = nullptr;
}

void Store::remove_value(const KeyPath& path, std::string_view name) {
    record(recorded(Change::remove_value, path, name));
}

void Store::remove_key(const KeyPath& path) {
    record(recorded(Change::remove_key, path));
    ++generation_;
}

DWORD Store::save() {
    if (unsaved_.empty()) return ERROR_SUCCESS;
    kernel::PrefixLock lock(prefix_dir_);
    // A file made read-only since it was opened for writing keeps its content.
    if (!writable()) {
        kernel::report_not_saved(path_, "the file is read-only");
        return ERROR_ACCESS_DENIED;
    }
    const Stamp now = stamp_of(path_);
    if (!(now == stamp_) && now.exists)
        if (const DWORD error = reload(now)) {
            kernel::report_not_saved(path_, error == ERROR_BADDB ? "the file does not parse" : "the file cannot be read");
            return error;
        }
    kernel::AtomicFile file(path_);
    write_regedit4(root_, kind_.roots, [&](std::string_view piece) { file.write(piece); });
    if (const int error = file.commit()) {
        kernel::report_not_saved(path_, kernel::host_error_text(error));
        return kernel::error_from_errno(error);
    }
    for (const Record& change : unsaved_)
        if (change.change == Change::set_values)
            if (Key* key = root_.find(changed_paths_[change.path])) key->unmark_values();
    unsaved_.clear();
    forget_keys_being_set();
    changed_paths_.clear();
    changed_names_.clear();
    stamp_ = stamp_of(path_);
    // Under the lock no other save is counted, so this count is the file just written.
    seen_saves_ = saves_.raise();
    return ERROR_SUCCESS;
}

}  // namespace w32::registry
