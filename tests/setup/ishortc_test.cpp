// The shortcut dialog at the end of a whole run: the Start-menu folder, the three links as
// lnkinfo reads them, the registrations, the folder window, and the ways to leave it.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "folders.h"
#include "lnkinfo.h"
#include "lz_test_support.h"
#include "program.h"
#include "setup.h"
#include "picture_check.h"
#include "setup_resources.h"

namespace {

namespace fs = std::filesystem;
using setup_test::kSources;
using setup_test::message_box;

const char* const kShortcutDialog = "Quenvale - Start menu - shortcuts";
const char* const kStartMenu = "C:\\WINDOWS\\Start Menu";
const char* const kUninstallKey = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Quenvale";
const char* const kAppPathKey = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\Quenvale";

std::string read_text(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A value of a key under HKEY_LOCAL_MACHINE (HKEY_CLASSES_ROOT with `classes`), or "(none)".
std::string reg_value(const std::string& key, const char* name, bool classes = false) {
    HKEY hkey;
    if (RegOpenKeyExA(classes ? HKEY_CLASSES_ROOT : HKEY_LOCAL_MACHINE, key.c_str(), 0, KEY_READ, &hkey) != ERROR_SUCCESS)
        return "(none)";
    char data[1024] = {0};
    DWORD size = sizeof data - 1;
    DWORD type = 0;
    LONG status = RegQueryValueExA(hkey, name, nullptr, &type, reinterpret_cast<BYTE*>(data), &size);
    RegCloseKey(hkey);
    return status == ERROR_SUCCESS && type == REG_SZ ? std::string(data) : "(none)";
}

// A COLORREF as the screen's 0x00RRGGBB.
uint32_t rgb_of(COLORREF c) { return uint32_t{GetRValue(c)} << 16 | GetGValue(c) << 8 | GetBValue(c); }

class ShortcutTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const std::string& name : kSources) fs::copy_file(fs::path(MEDIUM_DIR) / name, c("SETUP/") + name);
        // The folder window is opened by a recorder of the call.
        opener_log = harness.prefix_dir() + "/opener.log";
        opener = harness.prefix_dir() + "/opener.sh";
        std::ofstream(opener) << "#!/bin/sh\nprintf '%s|' \"$@\" >> '" << opener_log << ".part'\nmv '" << opener_log
                              << ".part' '" << opener_log << "'\n";
        fs::permissions(opener, fs::perms::owner_all);
        setenv("W32_OPENER", opener.c_str(), 1);
    }
    void TearDown() override { unsetenv("W32_OPENER"); }

    std::string c(const std::string& relative) const { return harness.drive_c() + "/" + relative; }
    std::string start_menu(const std::string& relative) const { return c("WINDOWS/Start Menu/" + relative); }

    // Agreement, directory (C:\Quenvale) and the fourteen files, into the shortcut dialog.
    void open_dialog() {
        setup_test::start_through_the_directory(harness);
        harness.advance(100);
        for (int tick = 0; tick <= 14; ++tick) harness.advance(50);
        dialog = harness.window(kShortcutDialog);
        ASSERT_NE(dialog, nullptr);
        list = harness.control(dialog, IDC_SHORTCUT_LIST);
    }

    std::string shown() const { return harness.text(harness.control(dialog, IDC_SHORTCUT_PATH)); }
    bool box_checked() const { return SendMessage(harness.control(dialog, IDC_EXTENSIONS), BM_GETCHECK, 0, 0) != 0; }

    void expect_end(const char* caption, const std::string& text) { setup_test::expect_end(harness, caption, text); }

    // The opener's arguments, once it has run; it is started and never waited for.
    std::string opened() const {
        for (int i = 0; i < 500 && !fs::exists(opener_log); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return read_text(opener_log);
    }

    void expect_links_in(const std::string& folder) {
        struct Link {
            const char* file;
            const char* target;
            const char* description;
        } links[] = {{"quenvale.lnk", "C:\\Quenvale\\quenvale.exe", "Quenvale"},
                     {"Uninstall.lnk", "C:\\Quenvale\\removeapp.exe", "Uninstall"},
                     {"Readme.lnk", "C:\\Quenvale\\notes.wri", "Readme"}};
        for (const Link& link : links) {
            LnkInfo info = run_lnkinfo(start_menu(folder + "/" + link.file));
            EXPECT_TRUE(info.clean()) << info.output;
            EXPECT_EQ(info.field("Local path"), link.target) << info.output;
            EXPECT_EQ(info.field("Description"), link.description) << info.output;
        }
    }

    // The side picture, pixel for pixel, one pixel in from the frame control's client edge, and
    // the frame's sunken edge around it.
    void expect_side_picture() const {
        HWND frame = harness.control(dialog, IDC_SHORTCUT_FRAME);
        ASSERT_NE(frame, nullptr);
        HBITMAP side = LoadBitmap(hInst, MAKEINTRESOURCE(IDB_SIDE));
        BITMAP size{};
        ASSERT_EQ(GetObject(side, sizeof size, &size), static_cast<int>(sizeof size));
        HDC memory = CreateCompatibleDC(nullptr);
        HGDIOBJ old = SelectObject(memory, side);
        const RECT client = setup_test::client_on_screen(frame);
        int wrong = 0;
        for (int y = 0; y < size.bmHeight; ++y)
            for (int x = 0; x < size.bmWidth; ++x)
                wrong += harness.pixel(client.left + 1 + x, client.top + 1 + y) != rgb_of(GetPixel(memory, x, y));
        SelectObject(memory, old);
        DeleteDC(memory);
        DeleteObject(side);
        EXPECT_EQ(wrong, 0) << "of " << size.bmWidth * size.bmHeight << " pixels";
        RECT edge;
        GetWindowRect(frame, &edge);
        EXPECT_EQ(harness.pixel(edge.left, edge.top), rgb_of(GetSysColor(COLOR_3DSHADOW)));
        EXPECT_EQ(harness.pixel(edge.right - 1, edge.bottom - 1), rgb_of(GetSysColor(COLOR_3DHILIGHT)));
    }

    bool association_written() const {
        return read_text(c("WINDOWS/win.ini")).find("bmp=C:\\Quenvale\\quenvale.exe ^.bmp") != std::string::npos &&
               reg_value(".bmp\\shell\\open\\command", "", true) == "C:\\Quenvale\\quenvale.exe %1";
    }

    w32::testing::Harness harness;
    std::string opener, opener_log;
    HWND dialog = nullptr;
    HWND list = nullptr;
};

TEST_F(ShortcutTest, OpensOnAFolderNamedLikeTheInstallationInTheStartMenu) {
    open_dialog();
    EXPECT_EQ(shown(), "C:\\WINDOWS\\Start Menu\\Quenvale");
    EXPECT_EQ(setup_test::list_items(list), (std::vector<std::string>{"Programs", "Quenvale"}));
    EXPECT_TRUE(box_checked());
    EXPECT_EQ(harness.focus(), harness.control(dialog, IDOK));
    EXPECT_FALSE(GetWindowLongA(dialog, GWL_STYLE) & WS_SYSMENU);
    EXPECT_TRUE(picture_test::looks_as_before(harness, "shortcut"));
    // The box toggles by itself and nothing else happens.
    harness.click(harness.control(dialog, IDC_EXTENSIONS));
    EXPECT_FALSE(box_checked());
    EXPECT_EQ(harness.window(kShortcutDialog), dialog);
}

// The dialog paints the picture into the frame control from its own WM_PAINT; the erase of the
// dialog, done when it was shown, does not come again over it.
TEST_F(ShortcutTest, OpensOnTheSidePictureInItsSunkenFrame) {
    open_dialog();
    expect_side_picture();
}

// Finish: the association when checked, the registration, the folder and its links, the
// folder window, and the success message.
struct Finish {
    const char* name;
    std::function<void(ShortcutTest&)> before;
    const char* folder;  // below the Start Menu
    bool associated;
};

void PrintTo(const Finish& f, std::ostream* os) { *os << f.name; }

class FinishTest : public ShortcutTest, public ::testing::WithParamInterface<Finish> {
public:
    void double_click(const char* item) { setup_test::double_click_item(harness, list, item); }
    void clear_box() { harness.click(harness.control(dialog, IDC_EXTENSIONS)); }
    void make_folder(const char* relative) { fs::create_directories(start_menu(relative)); }
};

TEST_P(FinishTest, WritesLinksRegistrationsAndOpensTheFolder) {
    const Finish& f = GetParam();
    open_dialog();
    f.before(*this);
    harness.click(harness.control(dialog, IDOK));
    expect_end("Setup", "Quenvale was successfully installed");

    const std::string folder = std::string(kStartMenu) + "\\" + f.folder;
    std::string folder_host = f.folder;
    for (char& ch : folder_host) ch = ch == '\\' ? '/' : ch;
    expect_links_in(folder_host);
    EXPECT_EQ(opened(), start_menu(folder_host) + "|");
    EXPECT_EQ(reg_value(kUninstallKey, "DisplayName"), "Quenvale");
    EXPECT_EQ(reg_value(kUninstallKey, "UninstallString"), "C:\\Quenvale\\removeapp.exe");
    EXPECT_EQ(reg_value(kUninstallKey, "Scdir"), folder);
    EXPECT_EQ(reg_value(kUninstallKey, "Progdir"), "C:\\Quenvale");
    EXPECT_EQ(reg_value(kAppPathKey, ""), "C:\\Quenvale\\QUENVALE.EXE");
    EXPECT_EQ(reg_value(kAppPathKey, "Path"), "C:\\Quenvale");
    EXPECT_EQ(association_written(), f.associated);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FinishTest,
    ::testing::Values(Finish{"AtOnce", [](ShortcutTest&) {}, "Quenvale", true},
                      Finish{"InPrograms", [](ShortcutTest& t) { static_cast<FinishTest&>(t).double_click("Programs"); },
                             "Programs\\Quenvale", true},
                      Finish{"BoxCleared", [](ShortcutTest& t) { static_cast<FinishTest&>(t).clear_box(); }, "Quenvale",
                             false},
                      Finish{"FolderExists",
                             [](ShortcutTest& t) { static_cast<FinishTest&>(t).make_folder("Quenvale"); }, "Quenvale",
                             true}),
    [](const auto& info) { return std::string(info.param.name); });

// Cancel asks; the checked box registers the association whatever the answer, and "No" keeps
// the dialog as it was, its picture painted again where the question lay, so a later Finish
// without the box does not undo it.
TEST_F(ShortcutTest, CancelThenNoRegistersTheAssociationAndStays) {
    open_dialog();
    harness.click(harness.control(dialog, IDCANCEL));
    HWND question = message_box(harness, "Confirmation", "Cancel creating the shortcuts?");
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(GetWindow(question, GW_OWNER), dialog);
    RECT box, frame, overlap;
    GetWindowRect(question, &box);
    GetWindowRect(harness.control(dialog, IDC_SHORTCUT_FRAME), &frame);
    ASSERT_TRUE(IntersectRect(&overlap, &box, &frame)) << "the question lies over the picture";
    EXPECT_FALSE(association_written()) << "not before the answer";
    harness.type("n");
    EXPECT_TRUE(association_written());
    ASSERT_EQ(harness.window(kShortcutDialog), dialog);
    expect_side_picture();
    harness.click(harness.control(dialog, IDC_EXTENSIONS));
    harness.click(harness.control(dialog, IDOK));
    expect_end("Setup", "Quenvale was successfully installed");
    EXPECT_TRUE(association_written());
    expect_links_in("Quenvale");
}

// Escape is Cancel; "Yes" ends the run with the cancellation message and makes no shortcut.
TEST_F(ShortcutTest, EscapeThenYesCancelsWithTheAssociationOnly) {
    open_dialog();
    harness.press(VK_ESCAPE);
    ASSERT_NE(message_box(harness, "Confirmation", "Cancel creating the shortcuts?"), nullptr);
    harness.type("y");
    EXPECT_EQ(harness.window(kShortcutDialog), nullptr);
    expect_end("Setup canceled", "Program will exit");
    EXPECT_TRUE(association_written());
    EXPECT_FALSE(fs::exists(start_menu("Quenvale")));
    EXPECT_EQ(reg_value(kUninstallKey, "DisplayName"), "(none)");
    EXPECT_FALSE(fs::exists(opener_log));
}

// Finish over writes that fail: the message names what was not made, the run ends through the
// error step, never with the success message, and exits with code 0. What could be made is.
class FinishFaultTest;

struct FinishFault {
    const char* name;
    std::function<void(FinishFaultTest&)> arrange;
    std::vector<std::string> boxes;  // the texts of the "Error" boxes before the error step
    bool links;                      // the three links are written all the same
    std::vector<std::string> unsaved;  // files the platform names on stderr
    bool registry_kept;              // system.reg keeps its content (win.ini always does)
};

void PrintTo(const FinishFault& f, std::ostream* os) { *os << f.name; }

class FinishFaultTest : public ShortcutTest, public ::testing::WithParamInterface<FinishFault> {
public:
    std::string store(const char* name) const { return harness.prefix_dir() + "/" + name; }
    std::string win_ini() const { return c("WINDOWS/win.ini"); }
    void make_read_only(const std::string& path) {
        fs::permissions(path, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    }
    std::optional<lz_test::FileSizeLimit> limit;
};

const char* const kNotMadeRegistry = "the uninstall and application-path entries in the registry";
const char* const kNotMadeAssociation = "the .gif and .bmp entries in the registry";
const char* const kNotMadeIni = "the .gif and .bmp entries in win.ini";
const char* const kNotMadeLinks = "the shortcut quenvale.lnk\nthe shortcut Uninstall.lnk\nthe shortcut Readme.lnk";

std::string not_made(std::initializer_list<std::string> parts) {
    std::string text = "Setup could not make:";
    for (const std::string& part : parts) text += "\n" + part;
    return text;
}

TEST_P(FinishFaultTest, NamesWhatWasNotMadeAndClaimsNoSuccess) {
    const FinishFault& f = GetParam();
    open_dialog();
    ASSERT_EQ(reg_value("SOFTWARE\\Classes\\.bmp", ""), "Paint.Picture");  // the store is made on first use
    const std::string system_before = read_text(store("system.reg"));
    const std::string ini_before = read_text(win_ini());
    f.arrange(*this);
    if (HasFatalFailure()) return;
    setup_test::StderrCapture capture;
    harness.click(harness.control(dialog, IDOK));
    for (const std::string& text : f.boxes) {
        HWND box = message_box(harness, "Error", text);
        ASSERT_NE(box, nullptr) << text;
        EXPECT_EQ(GetWindow(box, GW_OWNER), hwndMain);
        harness.press(VK_RETURN);
    }
    const std::string err = capture.text();
    limit.reset();
    EXPECT_EQ(message_box(harness, "Setup", "Quenvale was successfully installed"), nullptr);
    expect_end("Setup error", "An error was ocured.\nYou can send me an email on: " SETUP_SUPPORT_EMAIL
                              "\nwith your error message for a instruction how to setup this progam");
    if (f.registry_kept) EXPECT_EQ(read_text(store("system.reg")), system_before);
    else EXPECT_NE(reg_value(kUninstallKey, "Progdir"), "(none)");
    EXPECT_EQ(read_text(win_ini()), ini_before);
    for (const std::string& file : f.unsaved) {
        const std::string line = "w32: " + harness.prefix_dir() + "/" + file + ": changes not saved: ";
        EXPECT_NE(err.find(line), std::string::npos) << err;
    }
    if (f.links) expect_links_in("Quenvale");
    else EXPECT_FALSE(fs::exists(start_menu("Quenvale/quenvale.lnk")));
}

INSTANTIATE_TEST_SUITE_P(
    Faults, FinishFaultTest,
    ::testing::Values(
        // The base key cannot be opened for writing: its own message first, then the summary.
        FinishFault{"ReadOnlyRegistry",
                    [](FinishFaultTest& t) { t.make_read_only(t.store("system.reg")); },
                    {"Couldn't create key in registry\nSOFTWARE\\Microsoft\\Windows\\CurrentVersion",
                     not_made({kNotMadeRegistry, kNotMadeAssociation})},
                    true,
                    {},
                    true},
        FinishFault{"ReadOnlyWinIni",
                    [](FinishFaultTest& t) { t.make_read_only(t.win_ini()); },
                    {not_made({kNotMadeIni})},
                    true,
                    {"drive_c/WINDOWS/win.ini"},
                    false},
        // Nothing can be written: every store keeps its content and each says so on stderr.
        FinishFault{"FullDisk", [](FinishFaultTest& t) { t.limit.emplace(0); },
                    {not_made({kNotMadeLinks, kNotMadeRegistry, kNotMadeAssociation, kNotMadeIni})},
                    false,
                    {"system.reg", "drive_c/WINDOWS/win.ini"},
                    true}),
    [](const ::testing::TestParamInfo<FinishFault>& info) { return std::string(info.param.name); });

}  // namespace
