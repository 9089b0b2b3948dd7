#include "kernel/alias_table.h"

#include "kernel/ansichar.h"
#include "kernel/atomic_file.h"
#include "kernel/codepage.h"
#include "kernel/hostfile.h"
#include "kernel/paths.h"
#include "kernel/prefix.h"
#include "kernel/shortname.h"
#include "kernel/store_file.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <map>
#include <mutex>
#include <unordered_set>

namespace w32::kernel {
namespace {

using Folders = std::map<std::string, std::shared_ptr<const NumberedAliases>>;

// What identifies one version of the file, so that another process's save is seen.
struct FileVersion {
    ino_t inode = 0;
    off_t size = -1;
    long long modified_ns = 0;
    bool operator==(const FileVersion&) const = default;
};

struct Table {
    std::mutex mutex;
    std::string path;
    FileVersion version;
    Folders folders;
};

Table& table() {
    static Table instance;
    return instance;
}

std::string table_path() { return join_host(prefix().host_dir, alias_table_name); }

FileVersion version_of(const std::string& path) {
    struct stat st;
    if (::stat(path.c_str(), &st) != 0) return {};
    return {st.st_ino, st.st_size, st.st_mtim.tv_sec * 1000000000LL + st.st_mtim.tv_nsec};
}

// A folder as the table names it: relative to the prefix when it lies in it, so that a prefix
// moved elsewhere keeps its aliases.
std::string folder_key(const std::string& host_folder) {
    const std::string& root = prefix().host_dir;
    if (host_folder.size() > root.size() && host_folder.compare(0, root.size(), root) == 0 && host_folder[root.size()] == '/')
        return host_folder.substr(root.size() + 1);
    return host_folder;
}

Folders parse_table(std::string_view text) {
    std::map<std::string, AliasIndex::Aliases> building;
    while (!text.empty()) {
        const size_t end = std::min(text.find('\n'), text.size());
        const std::string_view line = text.substr(0, end);
        text.remove_prefix(std::min(end + 1, text.size()));
        const size_t first = line.find('\t');
        const size_t second = first == std::string_view::npos ? first : line.find('\t', first + 1);
        if (line.empty() || line.front() == '#' || second == std::string_view::npos) continue;
        auto& folder = building[std::string(line.substr(0, first))];
        const std::string alias(line.substr(first + 1, second - first - 1));
        const std::string name(line.substr(second + 1));
        folder[name] = alias;
    }
    Folders folders;
    for (auto& [key, aliases] : building) folders.emplace(key, std::make_shared<const NumberedAliases>(std::move(aliases)));
    return folders;
}

std::string table_text(const Folders& folders) {
    std::string text = alias_table_heading;
    for (const auto& [key, numbered] : folders) {
        const std::map<std::string, std::string> by_alias(numbered->name_of.begin(), numbered->name_of.end());
        for (const auto& [alias, name] : by_alias) text += key + '\t' + alias + '\t' + name + '\n';
    }
    return text;
}

void reload_if_changed(Table& t) {
    const std::string path = table_path();
    const FileVersion now = version_of(path);
    if (path == t.path && now == t.version) return;
    t.path = path;
    t.version = now;
    const auto text = read_whole_file(path);
    t.folders = text ? parse_table(*text) : Folders{};
}

long long creation_time_ns(const std::string& host_path) {
    struct statx st;
    if (::statx(AT_FDCWD, host_path.c_str(), AT_SYMLINK_NOFOLLOW, STATX_BTIME | STATX_MTIME, &st) != 0) return 0;
    const statx_timestamp& t = st.stx_mask & STATX_BTIME ? st.stx_btime : st.stx_mtime;
    return t.tv_sec * 1000000000LL + t.tv_nsec;
}

// Names that need a numbered alias and have none, oldest first (ties by name, so that the
// order is stable).
std::vector<std::string> unaliased(const std::string& host_folder, const std::vector<std::string>& host_names,
                                   const NumberedAliases& numbered) {
    std::vector<std::pair<long long, std::string>> dated;
    for (const std::string& name : host_names)
        if (!numbered.alias_of.contains(name) && !short_form(ansi_from_utf8(name)).exact)
            dated.emplace_back(creation_time_ns(join_host(host_folder, name)), name);
    std::sort(dated.begin(), dated.end());
    std::vector<std::string> names;
    for (auto& entry : dated) names.push_back(std::move(entry.second));
    return names;
}

// Each present name's numbered alias, "" for a name that needs none; nothing when a name that
// needs one has none or an alias is left of a name gone. The aliases are copied out while the
// look-up has them at hand, so that the listing reads them in its own order.
std::optional<std::vector<std::string>> listed_aliases(const NumberedAliases& numbered,
                                                       const std::vector<std::string>& host_names) {
    size_t aliased = 0;
    std::vector<std::string> listed = numbered.index.aliases_of(host_names, aliased);
    if (aliased != numbered.alias_of.size()) return std::nullopt;
    for (size_t i = 0; i < host_names.size(); ++i)
        if (listed[i].empty() && !short_form(ansi_from_utf8(host_names[i])).exact) return std::nullopt;
    return listed;
}

// The folder's aliases for exactly the present names: the kept ones, then new ones numbered
// past every short name the siblings hold.
std::shared_ptr<const NumberedAliases> renumbered(const std::string& host_folder, const std::vector<std::string>& host_names,
                                            const NumberedAliases& old) {
    AliasIndex::Aliases fresh;
    std::unordered_set<std::string> taken;
    for (const std::string& name : host_names) {
        const auto kept = old.alias_of.find(name);
        if (kept != old.alias_of.end()) {
            fresh[name] = kept->second;
            taken.insert(kept->second);
        }
        const ShortForm form = short_form(ansi_from_utf8(name));
        if (form.exact) taken.insert(plain_short_name(form));
    }
    std::unordered_map<std::string, unsigned> next_number;  // by the form's first six characters
    for (const std::string& name : unaliased(host_folder, host_names, old)) {
        const ShortForm form = short_form(ansi_from_utf8(name));
        unsigned& n = next_number.try_emplace(form.base.substr(0, 6) + '.' + form.extension, 1).first->second;
        std::string alias = numbered_short_name(form, n);
        while (taken.contains(alias)) alias = numbered_short_name(form, ++n);
        taken.insert(alias);
        fresh[name] = alias;
    }
    return std::make_shared<const NumberedAliases>(std::move(fresh));
}

std::shared_ptr<const NumberedAliases> numbered_of(const Folders& folders, const std::string& key) {
    static const auto none = std::make_shared<const NumberedAliases>();
    const auto found = folders.find(key);
    return found == folders.end() ? none : found->second;
}

// Gives the missing aliases under the prefix's lock, against the file as it is now.
void update_folder(Table& t, const std::string& key, const std::string& host_folder,
                   const std::vector<std::string>& host_names) {
    PrefixLock lock(prefix().host_dir);
    reload_if_changed(t);
    const std::shared_ptr<const NumberedAliases> old = numbered_of(t.folders, key);
    if (listed_aliases(*old, host_names)) return;
    auto fresh = renumbered(host_folder, host_names, *old);
    if (fresh->alias_of.empty())
        t.folders.erase(key);
    else
        t.folders[key] = std::move(fresh);
    // Should the file not be written, the aliases still hold for this process.
    if (write_file_atomically(t.path, table_text(t.folders)) == 0) t.version = version_of(t.path);
}

}  // namespace

NumberedAliases::NumberedAliases(AliasIndex::Aliases aliases) : alias_of(std::move(aliases)), index(alias_of) {
    for (const auto& [name, alias] : alias_of) name_of[alias] = name;
}

namespace {

// The 8.3 name of a name whose numbered alias, if it has one, is `numbered`.
std::string short_name(const std::string& numbered, const std::string& ansi_name) {
    if (!numbered.empty()) return numbered;
    const ShortForm form = short_form(ansi_name);
    return form.exact ? plain_short_name(form) : std::string();
}

}  // namespace

std::string FolderAliases::short_name_of(const std::string& host_name, const std::string& ansi_name) const {
    const auto found = numbered_->alias_of.find(host_name);
    return short_name(found == numbered_->alias_of.end() ? std::string() : found->second, ansi_name);
}

std::string FolderAliases::short_name_at(size_t index, const std::string& ansi_name) const {
    return short_name(listed_[index], ansi_name);
}

std::string FolderAliases::alternate_name_at(size_t index, const std::string& ansi_name) const {
    return listed_[index].empty() && is_short_name(ansi_name) ? std::string() : short_name_at(index, ansi_name);
}

std::optional<std::string> FolderAliases::host_name_of(std::string_view short_name) const {
    const auto found = numbered_->name_of.find(upper_ansi(short_name));
    if (found == numbered_->name_of.end()) return std::nullopt;
    return found->second;
}

FolderAliases folder_aliases(const std::string& host_folder, const std::vector<std::string>& host_names) {
    Table& t = table();
    std::lock_guard guard(t.mutex);
    reload_if_changed(t);
    const std::string key = folder_key(host_folder);
    std::shared_ptr<const NumberedAliases> numbered = numbered_of(t.folders, key);
    auto listed = listed_aliases(*numbered, host_names);
    if (!listed) {
        update_folder(t, key, host_folder, host_names);
        numbered = numbered_of(t.folders, key);
        listed = listed_aliases(*numbered, host_names);
    }
    // The table just updated holds an alias for each present name that needs one.
    return FolderAliases(std::move(numbered), listed.value_or(std::vector<std::string>(host_names.size())));
}

void alias_new_entry(const std::string& host_path) {
    const size_t slash = host_path.rfind('/');
    if (slash == std::string::npos || short_form(ansi_from_utf8(host_path.substr(slash + 1))).exact) return;
    const std::string folder = slash == 0 ? std::string("/") : host_path.substr(0, slash);
    folder_aliases(folder, host_names_in(folder));
}

std::vector<std::string> host_names_in(const std::string& host_folder) {
    const HostDir dir = open_host_dir(host_folder);
    return dir ? host_names_in(dir.get()) : std::vector<std::string>();
}

std::vector<std::string> host_names_in(DIR* dir) {
    std::vector<std::string> names;
    while (const dirent* item = ::readdir(dir)) {
        const std::string_view name = item->d_name;
        if (name != "." && name != "..") names.emplace_back(name);
    }
    return names;
}

}  // namespace w32::kernel
