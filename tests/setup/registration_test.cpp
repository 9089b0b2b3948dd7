// The picture association and the uninstall registration, each run on its own on a fresh prefix
// and read back through the registry, the profile and the stores' files.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "kernel/prefix.h"
#include "program.h"
#include "setup.h"
#include "setup_resources.h"

namespace {

constexpr DWORD kWindows95 = 0xC3B60004;
constexpr DWORD kNT4 = 0x05650004;
constexpr const char* kWindowsKey = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion";
constexpr const char* kNTKey = "SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion";

std::string read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A REG_SZ through the API, "<missing>" when the key or the value is not there.
std::string reg_text(HKEY root, const std::string& key, const char* name) {
    HKEY hkey;
    if (RegOpenKeyExA(root, key.c_str(), 0, KEY_READ, &hkey) != ERROR_SUCCESS) return "<missing>";
    char data[4096];
    DWORD size = sizeof data, type = 0;
    const LSTATUS status = RegQueryValueExA(hkey, name, nullptr, &type, reinterpret_cast<BYTE*>(data), &size);
    RegCloseKey(hkey);
    if (status != ERROR_SUCCESS) return "<missing>";
    EXPECT_EQ(type, static_cast<DWORD>(REG_SZ));
    EXPECT_TRUE(size > 0 && data[size - 1] == '\0') << "written with its terminator";
    return std::string(data, size ? size - 1 : 0);
}

std::string ini_text(const char* key) {
    char text[4096];
    GetProfileStringA("extensions", key, "<missing>", text, sizeof text);
    return text;
}

class Registration : public ::testing::Test {
protected:
    void SetUp() override { set_install("C:\\Apps\\Quenvale", "C:\\WINDOWS\\Start Menu\\Quenvale"); }

    void use_version(const char* setting) {
        std::ofstream(harness.prefix_dir() + "/version") << setting << "\n";
        ASSERT_TRUE(w32::kernel::use_prefix(harness.prefix_dir()));
    }
    static void set_install(const std::string& dir, const std::string& start_menu) {
        lstrcpynA(rec, dir.c_str(), CCH_PATH);
        lstrcpynA(dr2, start_menu.c_str(), CCH_PATH);
    }
    std::string system_reg() const { return read_file(harness.prefix_dir() + "/system.reg"); }
    std::string win_ini() const { return read_file(harness.drive_c() + "/WINDOWS/win.ini"); }
    // The value lines below a key's header in system.reg.
    std::string key_block(const std::string& key) const {
        const std::string text = system_reg();
        const std::string header = "\r\n[HKEY_LOCAL_MACHINE\\" + key + "]\r\n";
        const size_t start = text.find(header);
        if (start == std::string::npos) return "<no key>";
        const size_t values = start + header.size();
        return text.substr(values, text.find("\r\n\r\n", values) + 2 - values);
    }

    w32::testing::Harness harness;
};

// The prefix's version word and the program's may differ: the program takes the word it was given.
struct VersionCase {
    const char* prefix_version;
    DWORD word;
    const char* stage1_key;
    const char* base_key;
};
const VersionCase kVersions[] = {
    {"win95", kWindows95, "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Extensions", kWindowsKey},
    {"win95", 0x80000005, "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Extensions", kWindowsKey},
    {"nt4", kNT4, "SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\IniFileMapping", kNTKey},
    {"nt4", 0x80000003, "SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\IniFileMapping", kNTKey},
};

TEST_F(Registration, PicturesOpenWithTheProductOnBothBranches) {
    for (const VersionCase& c : kVersions) {
        SCOPED_TRACE(c.word);
        use_version(c.prefix_version);
        std::filesystem::remove(harness.prefix_dir() + "/system.reg");
        WriteProfileStringA("extensions", nullptr, nullptr);
        dwVersion = c.word;
        KelRegExt();
        EXPECT_EQ(ini_text("bmp"), "C:\\Apps\\Quenvale\\quenvale.exe ^.bmp");
        EXPECT_EQ(ini_text("gif"), "C:\\Apps\\Quenvale\\quenvale.exe ^.gif");
        EXPECT_EQ(reg_text(HKEY_LOCAL_MACHINE, c.stage1_key, ".bmp"), "C:\\Apps\\Quenvale\\quenvale.exe ^.bmp");
        EXPECT_EQ(reg_text(HKEY_LOCAL_MACHINE, c.stage1_key, ".gif"), "C:\\Apps\\Quenvale\\quenvale.exe ^.gif");
        for (const char* picture : {".gif", ".bmp"})
            EXPECT_EQ(reg_text(HKEY_CLASSES_ROOT, std::string(picture) + "\\shell\\open\\command", ""),
                      "C:\\Apps\\Quenvale\\quenvale.exe %1");
        EXPECT_STREQ(dr1, "C:\\Apps\\Quenvale\\quenvale.exe %1");
        EXPECT_NE(key_block(c.stage1_key).find("\".bmp\"=\"C:\\\\Apps\\\\Quenvale\\\\quenvale.exe ^.bmp\"\r\n"
                                               "\".gif\"=\"C:\\\\Apps\\\\Quenvale\\\\quenvale.exe ^.gif\"\r\n"),
                  std::string::npos)
            << system_reg();
        EXPECT_EQ(key_block("SOFTWARE\\Classes\\.gif\\shell\\open\\command"),
                  "@=\"C:\\\\Apps\\\\Quenvale\\\\quenvale.exe %1\"\r\n");
    }
}

TEST_F(Registration, AnotherProgramsWinIniEntryIsKeptButTheRegistryValueWritten) {
    dwVersion = kWindows95;
    ASSERT_TRUE(WriteProfileStringA("extensions", "bmp", "pbrush.exe ^.bmp"));
    KelRegExt();
    EXPECT_EQ(ini_text("bmp"), "pbrush.exe ^.bmp");
    EXPECT_EQ(ini_text("gif"), "C:\\Apps\\Quenvale\\quenvale.exe ^.gif");
    EXPECT_EQ(reg_text(HKEY_LOCAL_MACHINE, std::string(kWindowsKey) + "\\Extensions", ".bmp"),
              "C:\\Apps\\Quenvale\\quenvale.exe ^.bmp");
}

TEST_F(Registration, WithoutTheStage1KeyWinIniIsUntouchedAndTheCommandsAreWritten) {
    dwVersion = kNT4;  // a Windows 95 prefix has no IniFileMapping
    const std::string before = win_ini();
    KelRegExt();
    EXPECT_EQ(win_ini(), before);
    EXPECT_EQ(reg_text(HKEY_CLASSES_ROOT, ".bmp\\shell\\open\\command", ""), "C:\\Apps\\Quenvale\\quenvale.exe %1");
    EXPECT_EQ(reg_text(HKEY_CLASSES_ROOT, ".gif\\shell\\open\\command", ""), "C:\\Apps\\Quenvale\\quenvale.exe %1");
}

TEST_F(Registration, APictureClassThatIsMissingIsNotMade) {
    dwVersion = kWindows95;
    ASSERT_EQ(RegDeleteKeyA(HKEY_CLASSES_ROOT, ".gif"), ERROR_SUCCESS);
    KelRegExt();
    HKEY gif;
    EXPECT_EQ(RegOpenKeyExA(HKEY_CLASSES_ROOT, ".gif", 0, KEY_READ, &gif), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(reg_text(HKEY_CLASSES_ROOT, ".bmp\\shell\\open\\command", ""), "C:\\Apps\\Quenvale\\quenvale.exe %1");
    EXPECT_EQ(system_reg().find(".gif]"), std::string::npos);
}

TEST_F(Registration, RunningTheAssociationTwiceWritesTheSameAgain) {
    dwVersion = kWindows95;
    KelRegExt();
    const std::string ini_after_first = win_ini();
    const std::string reg_after_first = system_reg();
    set_install("D:\\Elsewhere", dr2);
    KelRegExt();
    EXPECT_EQ(win_ini(), ini_after_first);  // the first run's entries now count as another's
    EXPECT_EQ(reg_text(HKEY_CLASSES_ROOT, ".gif\\shell\\open\\command", ""), "D:\\Elsewhere\\quenvale.exe %1");
    set_install("C:\\Apps\\Quenvale", dr2);
    KelRegExt();
    EXPECT_EQ(system_reg(), reg_after_first);
}

TEST_F(Registration, AReadOnlyStoreIsLeftAsItIsAndNothingIsReported) {
    dwVersion = kWindows95;
    HKEY hkey;
    ASSERT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, "SOFTWARE", 0, KEY_READ, &hkey), ERROR_SUCCESS);  // made now
    RegCloseKey(hkey);
    const std::string store = harness.prefix_dir() + "/system.reg";
    ASSERT_EQ(::chmod(store.c_str(), 0444), 0);
    const std::string reg_before = system_reg(), ini_before = win_ini();
    KelRegExt();
    EXPECT_EQ(system_reg(), reg_before);
    EXPECT_EQ(win_ini(), ini_before);
    EXPECT_EQ(reg_text(HKEY_CLASSES_ROOT, ".gif\\shell\\open\\command", ""), "<missing>");
}

struct RegistrationCase {
    const char* prefix_version;
    DWORD word;
    const char* base_key;
    bool app_paths_made;  // NT 4 has no App Paths under its own key until a program makes it
};
const RegistrationCase kRegistrations[] = {
    {"win95", kWindows95, kWindowsKey, false},
    {"win95", 0x80000005, kWindowsKey, false},
    {"nt4", kNT4, kNTKey, false},
    {"nt4", 0x80000003, kNTKey, false},
    {"nt4", kNT4, kNTKey, true},
};

TEST_F(Registration, TheProductIsRegisteredUnderTheBranchOfItsVersion) {
    for (const RegistrationCase& c : kRegistrations) {
        SCOPED_TRACE(std::to_string(c.word) + (c.app_paths_made ? " with App Paths" : ""));
        use_version(c.prefix_version);
        std::filesystem::remove(harness.prefix_dir() + "/system.reg");
        const std::string app_paths = std::string(c.base_key) + "\\App Paths";
        if (c.app_paths_made) {
            HKEY made;
            ASSERT_EQ(RegCreateKeyExA(HKEY_LOCAL_MACHINE, app_paths.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS,
                                      nullptr, &made, nullptr),
                      ERROR_SUCCESS);
            RegCloseKey(made);
        }
        dwVersion = c.word;
        Registracija();
        const std::string uninstall = std::string(c.base_key) + "\\Uninstall\\Quenvale";
        EXPECT_EQ(key_block(uninstall),
                  "\"DisplayName\"=\"Quenvale\"\r\n"
                  "\"UninstallString\"=\"C:\\\\Apps\\\\Quenvale\\\\removeapp.exe\"\r\n"
                  "\"Scdir\"=\"C:\\\\WINDOWS\\\\Start Menu\\\\Quenvale\"\r\n"
                  "\"Progdir\"=\"C:\\\\Apps\\\\Quenvale\"\r\n");
        EXPECT_EQ(reg_text(HKEY_LOCAL_MACHINE, uninstall, "UninstallString"), "C:\\Apps\\Quenvale\\removeapp.exe");
        EXPECT_STREQ(dr1, "C:\\Apps\\Quenvale\\removeapp.exe");
        const bool app_paths_there = std::string(c.base_key) == kWindowsKey || c.app_paths_made;
        EXPECT_EQ(reg_text(HKEY_LOCAL_MACHINE, app_paths + "\\Quenvale", ""),
                  app_paths_there ? "C:\\Apps\\Quenvale\\QUENVALE.EXE" : "<missing>");
        EXPECT_EQ(reg_text(HKEY_LOCAL_MACHINE, app_paths + "\\Quenvale", "Path"),
                  app_paths_there ? "C:\\Apps\\Quenvale" : "<missing>");
    }
}

TEST_F(Registration, ASecondRegistrationOverwritesAllSixValues) {
    dwVersion = kWindows95;
    Registracija();
    set_install("D:\\Other", "C:\\WINDOWS\\Start Menu\\Other");
    Registracija();
    const std::string uninstall = std::string(kWindowsKey) + "\\Uninstall\\Quenvale";
    const std::string app_path = std::string(kWindowsKey) + "\\App Paths\\Quenvale";
    EXPECT_EQ(reg_text(HKEY_LOCAL_MACHINE, uninstall, "DisplayName"), "Quenvale");
    EXPECT_EQ(reg_text(HKEY_LOCAL_MACHINE, uninstall, "UninstallString"), "D:\\Other\\removeapp.exe");
    EXPECT_EQ(reg_text(HKEY_LOCAL_MACHINE, uninstall, "Scdir"), "C:\\WINDOWS\\Start Menu\\Other");
    EXPECT_EQ(reg_text(HKEY_LOCAL_MACHINE, uninstall, "Progdir"), "D:\\Other");
    EXPECT_EQ(reg_text(HKEY_LOCAL_MACHINE, app_path, ""), "D:\\Other\\QUENVALE.EXE");
    EXPECT_EQ(reg_text(HKEY_LOCAL_MACHINE, app_path, "Path"), "D:\\Other");
}

// Texts longer than the 99 characters a name buffer holds are written whole.
TEST_F(Registration, LongPathsAreWrittenWhole) {
    const std::string dir = "C:\\" + std::string(150, 'd');
    const std::string start_menu = "C:\\WINDOWS\\Start Menu\\" + std::string(120, 's');
    set_install(dir, start_menu);
    dwVersion = kWindows95;
    Registracija();
    KelRegExt();
    const std::string uninstall = std::string(kWindowsKey) + "\\Uninstall\\Quenvale";
    EXPECT_EQ(reg_text(HKEY_LOCAL_MACHINE, uninstall, "UninstallString"), dir + "\\removeapp.exe");
    EXPECT_EQ(reg_text(HKEY_LOCAL_MACHINE, uninstall, "Scdir"), start_menu);
    EXPECT_EQ(reg_text(HKEY_LOCAL_MACHINE, std::string(kWindowsKey) + "\\App Paths\\Quenvale", ""),
              dir + "\\QUENVALE.EXE");
    EXPECT_EQ(ini_text("gif"), dir + "\\quenvale.exe ^.gif");
    EXPECT_EQ(reg_text(HKEY_CLASSES_ROOT, ".bmp\\shell\\open\\command", ""), dir + "\\quenvale.exe %1");
}

// A path too long for the program's path buffer once the file name is behind it is not written
// cut short.
TEST_F(Registration, APathThatDoesNotFitItsBufferIsNotWritten) {
    set_install("C:\\" + std::string(CCH_PATH - 10, 'd'), "C:\\WINDOWS\\Start Menu\\Quenvale");
    dwVersion = kWindows95;
    Registracija();
    const std::string uninstall = std::string(kWindowsKey) + "\\Uninstall\\Quenvale";
    EXPECT_EQ(reg_text(HKEY_LOCAL_MACHINE, uninstall, "UninstallString"), "<missing>");
    EXPECT_EQ(reg_text(HKEY_LOCAL_MACHINE, uninstall, "Progdir"), rec);
    EXPECT_EQ(reg_text(HKEY_LOCAL_MACHINE, std::string(kWindowsKey) + "\\App Paths\\Quenvale", ""), "<missing>");
}

// The one message of the registrations, run on the platform: the base key cannot be opened.
class RegistrationMessage : public Registration {
protected:
    void run_registration(DWORD word) {
        static DWORD program_word;
        program_word = word;
        setup_test::clear_program_globals();
        harness.start([](HINSTANCE) {
            dwVersion = program_word;
            Registracija();
            return 0;
        }, setup_resources());
    }
};

TEST_F(RegistrationMessage, AMissingBaseKeyIsReportedOnceAndNothingIsWritten) {
    HKEY hkey;
    ASSERT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, kWindowsKey, 0, KEY_READ, &hkey), ERROR_SUCCESS);
    RegCloseKey(hkey);
    const std::string before = system_reg();
    run_registration(kNT4);  // a Windows 95 prefix has no Windows NT key
    ASSERT_EQ(harness.visible_top_level().size(), 1u);
    HWND box = setup_test::message_box(harness, "Error", std::string("Couldn't create key in registry\n") + kNTKey);
    ASSERT_NE(box, nullptr);
    EXPECT_NE(setup_test::child_with_text(harness, box, "OK"), nullptr);
    EXPECT_EQ(setup_test::child_with_text(harness, box, "Cancel"), nullptr);
    harness.press(VK_RETURN);
    ASSERT_TRUE(harness.finished());
    EXPECT_EQ(system_reg(), before);
    EXPECT_STREQ(dr2, "C:\\WINDOWS\\Start Menu\\Quenvale");
}

TEST_F(RegistrationMessage, AReadOnlyStoreIsReportedAndLeftAsItIs) {
    HKEY hkey;
    ASSERT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, kWindowsKey, 0, KEY_READ, &hkey), ERROR_SUCCESS);
    RegCloseKey(hkey);
    const std::string store = harness.prefix_dir() + "/system.reg";
    ASSERT_EQ(::chmod(store.c_str(), 0444), 0);
    const std::string before = system_reg();
    run_registration(kWindows95);
    EXPECT_NE(setup_test::message_box(harness, "Error", std::string("Couldn't create key in registry\n") + kWindowsKey),
              nullptr);
    harness.press(VK_RETURN);
    ASSERT_TRUE(harness.finished());
    EXPECT_EQ(system_reg(), before);
}

}  // namespace
