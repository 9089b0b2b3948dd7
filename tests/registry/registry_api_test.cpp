// The registry services on the stores of a temporary prefix.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <windows.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "reread.h"
#include "temp_prefix.h"
#include "trace_log.h"

namespace {

std::string read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class Registry : public TempPrefix {
protected:
    HKEY create(HKEY root, const char* path, DWORD* disposition = nullptr, REGSAM access = KEY_ALL_ACCESS) {
        HKEY hkey = nullptr;
        EXPECT_EQ(RegCreateKeyExA(root, path, 0, nullptr, REG_OPTION_NON_VOLATILE, access, nullptr, &hkey,
                                  disposition),
                  ERROR_SUCCESS)
            << path;
        return hkey;
    }
    HKEY open(HKEY root, const char* path, REGSAM access = KEY_READ) {
        HKEY hkey = nullptr;
        EXPECT_EQ(RegOpenKeyExA(root, path, 0, access, &hkey), ERROR_SUCCESS) << path;
        return hkey;
    }
    static LSTATUS set_text(HKEY hkey, const char* name, const std::string& text) {
        return RegSetValueExA(hkey, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                              static_cast<DWORD>(text.size() + 1));
    }
    static std::string query(HKEY hkey, const char* name) {
        char data[256];
        DWORD size = sizeof data;
        if (RegQueryValueExA(hkey, name, nullptr, nullptr, reinterpret_cast<BYTE*>(data), &size) != ERROR_SUCCESS)
            return "<missing>";
        return std::string(data, size);
    }
    std::string system_reg() const { return read_file(prefix_ + "/system.reg"); }
    std::string user_reg() const { return read_file(prefix_ + "/user.reg"); }
};

TEST_F(Registry, CreatingMakesEveryMissingKeyAndSaysWhetherItWasThere) {
    DWORD disposition = 0;
    HKEY deep = create(HKEY_LOCAL_MACHINE, "SOFTWARE\\Vendor\\Product\\1.0", &disposition);
    EXPECT_EQ(disposition, static_cast<DWORD>(REG_CREATED_NEW_KEY));
    RegCloseKey(deep);
    HKEY again = create(HKEY_LOCAL_MACHINE, "software\\VENDOR\\product\\1.0", &disposition);
    EXPECT_EQ(disposition, static_cast<DWORD>(REG_OPENED_EXISTING_KEY));
    RegCloseKey(again);
    // A leading backslash as Windows 95 takes it, relative to an open key.
    HKEY vendor = open(HKEY_LOCAL_MACHINE, "SOFTWARE\\Vendor", KEY_ALL_ACCESS);
    HKEY sub = create(vendor, "\\Sub", &disposition);
    EXPECT_EQ(disposition, static_cast<DWORD>(REG_CREATED_NEW_KEY));
    RegCloseKey(sub);
    RegCloseKey(vendor);
    EXPECT_NE(system_reg().find("\r\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Vendor\\Product\\1.0]\r\n"), std::string::npos);
    EXPECT_NE(system_reg().find("\r\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Vendor\\Sub]\r\n"), std::string::npos);
}

TEST_F(Registry, NamesAreFoundInAnyCaseAndKeepTheirFirstCase) {
    HKEY key = create(HKEY_CURRENT_USER, "Software\\MixedCase");
    ASSERT_EQ(set_text(key, "ValueName", "one"), ERROR_SUCCESS);
    ASSERT_EQ(set_text(key, "VALUENAME", "two"), ERROR_SUCCESS);
    EXPECT_EQ(query(key, "valuename"), std::string("two\0", 4));
    char name[32];
    DWORD length = sizeof name;
    ASSERT_EQ(RegEnumValueA(key, 0, name, &length, nullptr, nullptr, nullptr, nullptr), ERROR_SUCCESS);
    EXPECT_STREQ(name, "ValueName");
    EXPECT_EQ(RegEnumValueA(key, 1, name, &length, nullptr, nullptr, nullptr, nullptr), ERROR_NO_MORE_ITEMS);
    RegCloseKey(key);
    HKEY software = open(HKEY_CURRENT_USER, "SOFTWARE");
    length = sizeof name;
    std::vector<std::string> subkeys;
    for (DWORD i = 0; RegEnumKeyExA(software, i, name, &length, nullptr, nullptr, nullptr, nullptr) == ERROR_SUCCESS;
         ++i, length = sizeof name)
        subkeys.emplace_back(name);
    EXPECT_EQ(subkeys, std::vector<std::string>{"MixedCase"});
    RegCloseKey(software);
}

TEST_F(Registry, DataIsKeptAsGivenAndBuffersFollowWindowsRules) {
    HKEY key = create(HKEY_LOCAL_MACHINE, "SOFTWARE\\Data");
    ASSERT_EQ(RegSetValueExA(key, "bare", 0, REG_SZ, reinterpret_cast<const BYTE*>("abc"), 3), ERROR_SUCCESS);
    ASSERT_EQ(set_text(key, nullptr, "default"), ERROR_SUCCESS);
    DWORD type = 0, size = 0;
    EXPECT_EQ(RegQueryValueExA(key, "bare", nullptr, &type, nullptr, &size), ERROR_SUCCESS);
    EXPECT_EQ(size, 3u);
    EXPECT_EQ(type, static_cast<DWORD>(REG_SZ));
    char small[4] = "zzz";
    size = 3;
    EXPECT_EQ(RegQueryValueExA(key, "", nullptr, nullptr, reinterpret_cast<BYTE*>(small), &size), ERROR_MORE_DATA);
    EXPECT_EQ(size, 8u);
    EXPECT_STREQ(small, "zzz");
    EXPECT_EQ(query(key, "bare"), "abc");  // no terminator added
    EXPECT_EQ(query(key, ""), std::string("default\0", 8));
    RegCloseKey(key);
    // On disk the bare text keeps its form; read again after a reload, it is the same.
    EXPECT_NE(system_reg().find("\"bare\"=hex(1):61,62,63\r\n"), std::string::npos);
    replace_with_copy(prefix_ + "/system.reg");
    key = open(HKEY_LOCAL_MACHINE, "SOFTWARE\\Data");
    EXPECT_EQ(query(key, "bare"), "abc");
    RegCloseKey(key);
}

LSTATUS create_status(HKEY parent, const char* path) {
    HKEY out;
    const LSTATUS status = RegCreateKeyExA(parent, path, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &out, nullptr);
    if (status == ERROR_SUCCESS) RegCloseKey(out);
    return status;
}

struct ErrorCase {
    const char* what;
    LSTATUS (*call)(HKEY read_only, HKEY closed);
    LSTATUS expected;
};

const ErrorCase kErrors[] = {
    {"no handle", [](HKEY, HKEY) { return RegCloseKey(nullptr); }, ERROR_INVALID_HANDLE},
    {"a closed handle", [](HKEY, HKEY closed) { return RegCloseKey(closed); }, ERROR_INVALID_HANDLE},
    {"a made-up handle",
     [](HKEY, HKEY) {
         HKEY out;
         return RegOpenKeyExA(reinterpret_cast<HKEY>(0x1234), "x", 0, KEY_READ, &out);
     },
     ERROR_INVALID_HANDLE},
    {"a missing key",
     [](HKEY, HKEY) {
         HKEY out;
         return RegOpenKeyExA(HKEY_LOCAL_MACHINE, "SOFTWARE\\Nothing", 0, KEY_READ, &out);
     },
     ERROR_FILE_NOT_FOUND},
    {"an empty name inside a path", [](HKEY, HKEY) { return create_status(HKEY_LOCAL_MACHINE, "SOFTWARE\\\\X"); },
     ERROR_BAD_PATHNAME},
    {"a line break in a key name", [](HKEY, HKEY) { return create_status(HKEY_LOCAL_MACHINE, "SOFTWARE\\A\nB"); },
     ERROR_INVALID_PARAMETER},
    {"a line break in a value name",
     [](HKEY, HKEY) { return RegSetValueExA(HKEY_LOCAL_MACHINE, "a\r\n", 0, REG_SZ, nullptr, 0); },
     ERROR_INVALID_PARAMETER},
    {"setting through a read handle",
     [](HKEY read_only, HKEY) { return RegSetValueExA(read_only, "v", 0, REG_SZ, nullptr, 0); }, ERROR_ACCESS_DENIED},
    {"creating through a read handle", [](HKEY read_only, HKEY) { return create_status(read_only, "New"); },
     ERROR_ACCESS_DENIED},
    {"deleting a value through a read handle", [](HKEY read_only, HKEY) { return RegDeleteValueA(read_only, "v"); },
     ERROR_ACCESS_DENIED},
    {"listing without the right",
     [](HKEY, HKEY) {
         HKEY only_values;
         RegOpenKeyExA(HKEY_LOCAL_MACHINE, "SOFTWARE", 0, KEY_QUERY_VALUE, &only_values);
         char name[8];
         DWORD length = sizeof name;
         const LSTATUS status = RegEnumKeyExA(only_values, 0, name, &length, nullptr, nullptr, nullptr, nullptr);
         RegCloseKey(only_values);
         return status;
     },
     ERROR_ACCESS_DENIED},
    {"a name too long for its buffer",
     [](HKEY read_only, HKEY) {
         char name[4];
         DWORD length = sizeof name;
         return RegEnumKeyExA(HKEY_LOCAL_MACHINE, 0, name, &length, nullptr, nullptr, nullptr, nullptr);
     },
     ERROR_MORE_DATA},
    {"a missing value", [](HKEY read_only, HKEY) { return RegQueryValueExA(read_only, "none", nullptr, nullptr, nullptr, nullptr); },
     ERROR_FILE_NOT_FOUND},
    {"deleting a missing key", [](HKEY, HKEY) { return RegDeleteKeyA(HKEY_LOCAL_MACHINE, "SOFTWARE\\Nothing"); },
     ERROR_FILE_NOT_FOUND},
    {"data without a buffer",
     [](HKEY, HKEY) { return RegSetValueExA(HKEY_LOCAL_MACHINE, "v", 0, REG_BINARY, nullptr, 4); },
     ERROR_INVALID_PARAMETER},
};

TEST_F(Registry, RefusesWhatWindowsRefusesWithItsErrorCodes) {
    HKEY read_only = open(HKEY_LOCAL_MACHINE, "SOFTWARE\\Classes");
    HKEY closed = open(HKEY_LOCAL_MACHINE, "SOFTWARE");
    RegCloseKey(closed);
    for (const ErrorCase& c : kErrors) EXPECT_EQ(c.call(read_only, closed), c.expected) << c.what;
    RegCloseKey(read_only);
}

TEST_F(Registry, AKeyDeletedUnderAnOpenHandleIsGone) {
    HKEY parent = create(HKEY_LOCAL_MACHINE, "SOFTWARE\\Parent");
    HKEY child = create(parent, "Child");
    ASSERT_EQ(RegDeleteKeyA(HKEY_LOCAL_MACHINE, "SOFTWARE\\Parent\\Child"), ERROR_SUCCESS);
    EXPECT_EQ(set_text(child, "v", "x"), ERROR_KEY_DELETED);
    EXPECT_EQ(RegCloseKey(child), ERROR_SUCCESS);
    RegCloseKey(parent);
    EXPECT_EQ(system_reg().find("Child"), std::string::npos);
}

// Windows 95 deletes a key with all below it; NT refuses a key that has subkeys.
TEST_F(Registry, DeletingAKeyWithSubkeysFollowsTheVersion) {
    for (const char* version : {"win95", "nt4"}) {
        SCOPED_TRACE(version);
        set_prefix_file("version", std::string(version) + "\n");
        RegCloseKey(create(HKEY_LOCAL_MACHINE, "SOFTWARE\\Branch\\Leaf"));
        const bool nt = std::string(version) == "nt4";
        EXPECT_EQ(RegDeleteKeyA(HKEY_LOCAL_MACHINE, "SOFTWARE\\Branch"), nt ? ERROR_ACCESS_DENIED : ERROR_SUCCESS);
        if (nt) {
            EXPECT_EQ(RegDeleteKeyA(HKEY_LOCAL_MACHINE, "SOFTWARE\\Branch\\Leaf"), ERROR_SUCCESS);
            EXPECT_EQ(RegDeleteKeyA(HKEY_LOCAL_MACHINE, "SOFTWARE\\Branch"), ERROR_SUCCESS);
        }
        RegFlushKey(HKEY_LOCAL_MACHINE);
        EXPECT_EQ(system_reg().find("Branch"), std::string::npos);
    }
}

TEST_F(Registry, TheRootsShareTheirStores) {
    RegCloseKey(create(HKEY_CLASSES_ROOT, ".txt"));
    HKEY classes = open(HKEY_LOCAL_MACHINE, "SOFTWARE\\Classes\\.txt");
    RegCloseKey(classes);
    HKEY user = create(HKEY_CURRENT_USER, "Software\\Own");
    set_text(user, "v", "x");
    RegCloseKey(user);
    HKEY same = open(HKEY_USERS, ".DEFAULT\\Software\\Own");
    EXPECT_EQ(query(same, "v"), std::string("x\0", 2));
    RegCloseKey(same);
    EXPECT_NE(system_reg().find("\r\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Classes\\.txt]\r\n"), std::string::npos);
    EXPECT_NE(user_reg().find("\r\n[HKEY_CURRENT_USER\\Software\\Own]\r\n\"v\"=\"x\"\r\n"), std::string::npos);
    EXPECT_EQ(system_reg().find("Own"), std::string::npos);
}

struct FreshCase {
    const char* version;
    const char* key;
    bool present;
};

TEST_F(Registry, ANewPrefixHasTheKeysOfAFreshWindows) {
    const FreshCase cases[] = {
        {"win95", "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths", true},
        {"win95", "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall", true},
        {"win95", "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Extensions", true},
        {"win95", "SOFTWARE\\Classes\\.bmp", true},
        {"win95", "SOFTWARE\\Classes\\.gif", true},
        {"win95", "SOFTWARE\\Microsoft\\Windows NT", false},
        {"nt4", "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths", true},
        {"nt4", "SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\IniFileMapping", true},
        {"nt4", "SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\App Paths", false},
        {"nt4", "SOFTWARE\\Classes\\.gif", true},
    };
    for (const FreshCase& c : cases) {
        SCOPED_TRACE(std::string(c.version) + " " + c.key);
        std::filesystem::remove(prefix_ + "/system.reg");  // an existing prefix gets it on first use
        set_prefix_file("version", std::string(c.version) + "\n");
        HKEY hkey;
        EXPECT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, c.key, 0, KEY_READ, &hkey),
                  c.present ? ERROR_SUCCESS : ERROR_FILE_NOT_FOUND);
        if (c.present) RegCloseKey(hkey);
        EXPECT_TRUE(std::filesystem::exists(prefix_ + "/system.reg"));
    }
}

TEST_F(Registry, AReadOnlyStoreCanBeReadButNotOpenedForWriting) {
    RegCloseKey(open(HKEY_LOCAL_MACHINE, "SOFTWARE"));
    ASSERT_EQ(::chmod((prefix_ + "/system.reg").c_str(), 0444), 0);
    const std::string before = system_reg();
    HKEY hkey = nullptr;
    EXPECT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, "SOFTWARE", 0, KEY_READ | KEY_SET_VALUE, &hkey), ERROR_ACCESS_DENIED);
    EXPECT_EQ(hkey, nullptr);
    EXPECT_EQ(RegCreateKeyExA(HKEY_LOCAL_MACHINE, "SOFTWARE\\New", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &hkey,
                              nullptr),
              ERROR_ACCESS_DENIED);
    EXPECT_EQ(RegDeleteKeyA(HKEY_CLASSES_ROOT, ".gif"), ERROR_ACCESS_DENIED);
    EXPECT_EQ(RegSetValueExA(HKEY_LOCAL_MACHINE, "v", 0, REG_SZ, reinterpret_cast<const BYTE*>(""), 1),
              ERROR_ACCESS_DENIED);
    HKEY reader = open(HKEY_CLASSES_ROOT, ".gif");
    EXPECT_EQ(query(reader, ""), std::string("giffile\0", 8));
    RegCloseKey(reader);
    EXPECT_EQ(system_reg(), before);
}

TEST_F(Registry, AStoreThatDoesNotParseStopsTheCallAndIsKept) {
    const std::string broken = "REGEDIT4\r\n\r\n[HKEY_LOCAL_MACHINE\\SOFTWARE]\r\n\"v\"=oops\r\n";
    std::ofstream(prefix_ + "/system.reg", std::ios::binary) << broken;
    testing::internal::CaptureStderr();
    HKEY hkey;
    EXPECT_EQ(RegCreateKeyExA(HKEY_LOCAL_MACHINE, "SOFTWARE\\New", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &hkey,
                              nullptr),
              ERROR_BADDB);
    EXPECT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, "SOFTWARE", 0, KEY_READ, &hkey), ERROR_BADDB);
    const std::string message = testing::internal::GetCapturedStderr();
    EXPECT_NE(message.find(prefix_ + "/system.reg, line 4"), std::string::npos) << message;
    EXPECT_EQ(system_reg(), broken);
    // HKEY_CURRENT_USER lives in the other store and goes on working.
    RegCloseKey(create(HKEY_CURRENT_USER, "Software\\Fine"));
}

TEST_F(Registry, ChangesAreOnDiskWhenTheirHandleIsClosedOrFlushed) {
    HKEY hkey = create(HKEY_LOCAL_MACHINE, "SOFTWARE\\Saved");
    set_text(hkey, "first", "1");
    ASSERT_EQ(RegFlushKey(hkey), ERROR_SUCCESS);
    EXPECT_NE(system_reg().find("\"first\"=\"1\""), std::string::npos);
    set_text(hkey, "second", "2");
    ASSERT_EQ(RegCloseKey(hkey), ERROR_SUCCESS);
    EXPECT_NE(system_reg().find("\"second\"=\"2\""), std::string::npos);
}

// With the registry channel on, each call is one line: keys by their root and the path below it,
// values by name, type and data, the result as a Windows error code; with it off, none.
TEST_F(Registry, TheRegistryChannelWritesEachCall) {
    HKEY key = nullptr, sub = nullptr;
    const DWORD five = 5;
    const BYTE raw[] = {0x01, 0xff};
    expect_trace(root_ + "/trace.log", "registry", {
        {[&] { key = create(HKEY_CURRENT_USER, "Software\\Quenvale"); },
         R"(registry: RegCreateKeyExA(HKEY_CURRENT_USER, "Software\Quenvale", 0, NULL, 0x0, 0xf003f, 0x0, ADDR, 0x0) = 0)"},
        {[&] { sub = create(key, "Parts"); },
         R"(registry: RegCreateKeyExA(HKEY_CURRENT_USER\Software\Quenvale, "Parts", 0, NULL, 0x0, 0xf003f, 0x0, ADDR, 0x0) = 0)"},
        {[&] { set_text(sub, "Path", "C:\\Quenvale"); },
         R"(registry: RegSetValueExA(HKEY_CURRENT_USER\Software\Quenvale\Parts, "Path", 0, REG_SZ, "C:\Quenvale", 12) = 0)"},
        {[&] { RegSetValueExA(key, nullptr, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&five), sizeof five); },
         R"(registry: RegSetValueExA(HKEY_CURRENT_USER\Software\Quenvale, NULL, 0, REG_DWORD, 5, 4) = 0)"},
        {[&] { RegSetValueExA(key, "Raw", 0, REG_BINARY, raw, sizeof raw); },
         R"(registry: RegSetValueExA(HKEY_CURRENT_USER\Software\Quenvale, "Raw", 0, REG_BINARY, {01 ff}, 2) = 0)"},
        {[&] { RegDeleteValueA(key, "Missing"); },
         R"(registry: RegDeleteValueA(HKEY_CURRENT_USER\Software\Quenvale, "Missing") = 2 (ERROR_FILE_NOT_FOUND))"},
        {[&] { RegCloseKey(sub); }, R"(registry: RegCloseKey(HKEY_CURRENT_USER\Software\Quenvale\Parts) = 0)"},
        {[&] { RegCloseKey(sub = reinterpret_cast<HKEY>(0x7)); }, R"(registry: RegCloseKey(0x7 (not open)) = 6 (ERROR_INVALID_HANDLE))"},
        {[&] { RegDeleteKeyA(HKEY_LOCAL_MACHINE, "SOFTWARE\\None"); },
         R"(registry: RegDeleteKeyA(HKEY_LOCAL_MACHINE, "SOFTWARE\None") = 2 (ERROR_FILE_NOT_FOUND))"},
        {[&] { RegCloseKey(key); }, R"(registry: RegCloseKey(HKEY_CURRENT_USER\Software\Quenvale) = 0)"},
    });
}

}  // namespace
