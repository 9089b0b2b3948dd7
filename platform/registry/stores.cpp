#include "registry/stores.h"

#include <map>
#include <memory>

#include "kernel/prefix.h"

namespace w32::registry {
namespace {

constexpr std::string_view fresh_machine_common =
    "REGEDIT4\r\n"
    "\r\n"
    "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Classes\\.bmp]\r\n"
    "@=\"Paint.Picture\"\r\n"
    "\r\n"
    "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Classes\\.gif]\r\n"
    "@=\"giffile\"\r\n"
    "\r\n"
    "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion]\r\n"
    "\"ProgramFilesDir\"=\"C:\\\\Program Files\"\r\n"
    "\"CommonFilesDir\"=\"C:\\\\Program Files\\\\Common Files\"\r\n"
    "\r\n"
    "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths]\r\n"
    "\r\n"
    "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Extensions]\r\n"
    "\"txt\"=\"notepad.exe ^.txt\"\r\n"
    "\"wri\"=\"write.exe ^.wri\"\r\n"
    "\r\n"
    "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall]\r\n";

constexpr std::string_view fresh_machine_windows95 =
    "\r\n"
    "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion]\r\n"
    "\"Version\"=\"Windows 95\"\r\n"
    "\"VersionNumber\"=\"4.00.950\"\r\n";

// NT 4 keeps its own version key beside, with the .ini file mapping and an uninstall list but
// no application paths.
constexpr std::string_view fresh_machine_nt4 =
    "\r\n"
    "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion]\r\n"
    "\"CurrentVersion\"=\"4.0\"\r\n"
    "\"CurrentBuildNumber\"=\"1381\"\r\n"
    "\r\n"
    "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\IniFileMapping]\r\n";

std::string_view fresh_machine() {
    static const std::string windows95 = std::string(fresh_machine_common) + std::string(fresh_machine_windows95);
    static const std::string nt4 = std::string(fresh_machine_common) + std::string(fresh_machine_nt4);
    return kernel::prefix().version == kernel::WindowsVersion::nt4 ? nt4 : windows95;
}

std::string_view fresh_user() {
    return "REGEDIT4\r\n"
           "\r\n"
           "[HKEY_CURRENT_USER]\r\n"
           "\r\n"
           "[HKEY_CURRENT_USER\\Software]\r\n";
}

const RootName machine_roots[] = {
    {"HKEY_LOCAL_MACHINE", {}, true},
    {"HKEY_CLASSES_ROOT", {"SOFTWARE", "Classes"}, false},
};
const RootName user_roots[] = {
    {"HKEY_USERS", {}, true},
    {"HKEY_CURRENT_USER", {".Default"}, true},
};
const StoreKind machine_kind{"system.reg", machine_roots, fresh_machine};
const StoreKind user_kind{"user.reg", user_roots, fresh_user};

struct PrefixStores {
    Store machine;
    Store user;
};

// Saves what is unsaved when the process ends.
class AllStores {
public:
    ~AllStores() { save_all(); }

    void save_all() {
        std::lock_guard lock(mutex);
        for (auto& [dir, stores] : by_prefix_) {
            stores->machine.save();
            stores->user.save();
        }
    }

    PrefixStores& of(const std::string& prefix_dir) {
        auto& stores = by_prefix_[prefix_dir];
        if (!stores) stores.reset(new PrefixStores{{prefix_dir, machine_kind}, {prefix_dir, user_kind}});
        return *stores;
    }

    std::recursive_mutex mutex;

private:
    std::map<std::string, std::unique_ptr<PrefixStores>> by_prefix_;
};

AllStores& all_stores() {
    static AllStores stores;
    return stores;
}

}  // namespace

std::unique_lock<std::recursive_mutex> lock_registry() { return std::unique_lock(all_stores().mutex); }

void save_stores() { all_stores().save_all(); }

Store& store_of(Hive hive) {
    PrefixStores& stores = all_stores().of(kernel::prefix().host_dir);
    return hive == Hive::machine ? stores.machine : stores.user;
}

}  // namespace w32::registry
