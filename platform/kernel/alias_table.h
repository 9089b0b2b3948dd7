// The 8.3 aliases of long names, kept for the life of the prefix in PREFIX/shortnames, so that
// an alias once given never changes while its long name lives, whatever siblings come and go.
//
// The file is text, one alias a line: the host folder (relative to the prefix when it lies in
// it), a tab, the alias, a tab, the host name it stands for. It is replaced whole and atomically
// under the prefix's lock, merged with what another process wrote meanwhile. Names whose upper-
// cased form is already 8.3 ("readme.txt") need no line: their alias is that form.
#pragma once
#include "kernel/alias_index.h"

#include <dirent.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace w32::kernel {

// The table's name in the prefix, and what a new prefix's table holds.
inline constexpr const char* alias_table_name = "shortnames";
inline constexpr const char* alias_table_heading = "# 8.3 aliases of long names: host folder, alias, host name\n";

// The numbered aliases of one host folder's entries, by host name and by alias.
struct NumberedAliases {
    NumberedAliases() = default;
    explicit NumberedAliases(AliasIndex::Aliases aliases);
    NumberedAliases(const NumberedAliases&) = delete;  // the index refers to alias_of's entries
    NumberedAliases& operator=(const NumberedAliases&) = delete;

    AliasIndex::Aliases alias_of;
    std::unordered_map<std::string, std::string> name_of;
    AliasIndex index;  // alias_of, for a whole listing at once
};

// The aliases of one host folder, as a listing of its entries sees them.
class FolderAliases {
public:
    // `listed` holds, entry by entry of the listing, the entry's numbered alias or "".
    FolderAliases(std::shared_ptr<const NumberedAliases> numbered, std::vector<std::string> listed)
        : numbered_(std::move(numbered)), listed_(std::move(listed)) {}

    // The 8.3 name of the entry `host_name` whose ANSI form is `ansi_name`: the name itself when it
    // is 8.3 already, else its alias.
    std::string short_name_of(const std::string& host_name, const std::string& ansi_name) const;
    // The same for the listing's entry `index`, without a look-up.
    std::string short_name_at(size_t index, const std::string& ansi_name) const;
    // What FindFirstFileA reports as cAlternateFileName: empty for a name that is its own short name.
    std::string alternate_name_at(size_t index, const std::string& ansi_name) const;
    // The host name that the alias `short_name` (any case) stands for among `host_names`.
    std::optional<std::string> host_name_of(std::string_view short_name) const;

private:
    std::shared_ptr<const NumberedAliases> numbered_;
    std::vector<std::string> listed_;
};

// The aliases of the host folder `host_folder`, whose entries are `host_names` (all of them, so
// that aliases of names gone are freed), in the order of that listing. Entries without one get
// theirs now, in the order they were created, each the lowest number that no sibling's short
// name takes.
FolderAliases folder_aliases(const std::string& host_folder, const std::vector<std::string>& host_names);

// Gives the entry just created at `host_path` its alias now, if it needs one, so that aliases
// follow the order of creation however coarse the host's clock.
void alias_new_entry(const std::string& host_path);

// The host names of a folder, without "." and "..". Empty when it cannot be read.
std::vector<std::string> host_names_in(const std::string& host_folder);
// The same for a folder open as `dir`, read to its end.
std::vector<std::string> host_names_in(DIR* dir);

}  // namespace w32::kernel
