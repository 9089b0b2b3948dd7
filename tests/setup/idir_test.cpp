// The directory dialog and its folder list, on a prefix of our own.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "folders.h"
#include "kernel/prefix.h"
#include "program.h"
#include "setup.h"
#include "picture_check.h"
#include "setup_resources.h"

namespace {

namespace fs = std::filesystem;
using setup_test::double_click_item;
using setup_test::list_items;
using setup_test::message_box;
using setup_test::sub_folders;

const char* const kDirDialog = "Quenvale - Setup directory";

std::vector<std::string> with(std::vector<std::string> v, const std::string& last, const char* first = nullptr) {
    if (first) v.insert(v.begin(), first);
    v.push_back(last);
    return v;
}

class DirTest : public ::testing::Test {
protected:
    explicit DirTest(w32::testing::Options options = {}) : harness(options) {}

    void SetUp() override {
        make("Data/Sub");
        make("Data/.cache");
        make(".hidden");
        std::ofstream(harness.drive_c() + "/notes.txt") << "a file, never listed";
    }

    void open_dialog() {
        setup_test::clear_program_globals();
        harness.start_winmain(WinMain, setup_resources());
        harness.advance(100);
        harness.press(VK_RETURN);  // "I Agree"
        harness.advance(100);
        dialog = harness.window(kDirDialog);
        ASSERT_NE(dialog, nullptr);
        list = harness.control(dialog, IDC_DIR_LIST);
        name = harness.control(dialog, IDC_DIR_NAME);
    }

    void make(const std::string& relative) { fs::create_directories(harness.drive_c() + "/" + relative); }
    std::string shown() const { return harness.text(harness.control(dialog, IDC_DIR_PATH)); }

    void next() { harness.click(harness.control(dialog, IDOK)); }

    void set_name(const std::string& text) {
        harness.click(name);
        harness.press_with(VK_CONTROL, 'A');
        harness.press(VK_DELETE);
        harness.type(text);
    }

    w32::testing::Harness harness;
    HWND dialog = nullptr, list = nullptr, name = nullptr;
};

TEST_F(DirTest, OpensAtTheRootOfTheSourceDrive) {
    open_dialog();
    EXPECT_EQ(harness.focus(), harness.control(dialog, IDOK));
    EXPECT_EQ(harness.text(name), "Quenvale");
    EXPECT_EQ(harness.text(harness.control(dialog, IDC_DIR_DRIVE)), "C:\\");
    EXPECT_EQ(shown(), "C:\\Quenvale");
    // No up entry at a root; the folders as the search yields them, unsorted; no dot-folders,
    // no files; the new folder last.
    EXPECT_EQ(list_items(list), with(sub_folders("C:\\*.*"), "Quenvale"));
    EXPECT_EQ(setup_test::list_image(list, 0), icon1);
    EXPECT_EQ(setup_test::list_image(list, endDirList), icon3);
    EXPECT_TRUE(picture_test::looks_as_before(harness, "directory"));
}

TEST_F(DirTest, DescendsAndGoesUpThroughTheUpEntry) {
    open_dialog();
    double_click_item(harness, list, "Data");
    EXPECT_EQ(shown(), "C:\\Data\\Quenvale");
    EXPECT_EQ(list_items(list), (std::vector<std::string>{"........", "Sub", "Quenvale"}));
    EXPECT_EQ(setup_test::list_image(list, 0), icon2);
    double_click_item(harness, list, "Sub");
    EXPECT_EQ(shown(), "C:\\Data\\Sub\\Quenvale");
    double_click_item(harness, list, 0);
    EXPECT_EQ(shown(), "C:\\Data\\Quenvale");
    double_click_item(harness, list, 0);
    EXPECT_EQ(shown(), "C:\\Quenvale");
}

TEST_F(DirTest, TheNewFolderEntryAndEmptySpaceChangeNothing) {
    make("Empty");
    open_dialog();
    double_click_item(harness, list, "Empty");
    ASSERT_EQ(list_items(list), (std::vector<std::string>{"........", "Quenvale"}));
    double_click_item(harness, list, "Quenvale");
    EXPECT_EQ(shown(), "C:\\Empty\\Quenvale");
    RECT client;
    GetClientRect(list, &client);
    harness.double_click_client(list, client.right - 5, client.bottom - 5);
    EXPECT_EQ(shown(), "C:\\Empty\\Quenvale");
}

TEST_F(DirTest, NextAtTheRootCreatesTheDirectory) {
    open_dialog();
    next();
    EXPECT_EQ(harness.window(kDirDialog), nullptr);
    EXPECT_STREQ(rec, "C:\\Quenvale");
    EXPECT_EQ(CreDir, 1);
    EXPECT_TRUE(fs::is_directory(harness.drive_c() + "/Quenvale"));
    EXPECT_EQ(idTimer, 502u);
}

TEST_F(DirTest, NextInAFolderUsesTheNameTypedLast) {
    open_dialog();
    double_click_item(harness, list, "Program Files");
    set_name("Tools");
    EXPECT_EQ(shown(), "C:\\Program Files\\Quenvale");  // the display keeps the old name
    next();
    EXPECT_STREQ(rec, "C:\\Program Files\\Tools");
    EXPECT_TRUE(fs::is_directory(harness.drive_c() + "/Program Files/Tools"));
}

TEST_F(DirTest, NextWithAnEmptyNameWarnsAndStays) {
    open_dialog();
    set_name("");
    next();
    ASSERT_NE(message_box(harness, "Warning", "You forget to select a directory"), nullptr);
    harness.press(VK_RETURN);
    EXPECT_NE(harness.window(kDirDialog), nullptr);
    EXPECT_EQ(harness.focus(), name);
    EXPECT_EQ(rec[0], '\0');
}

struct ExistingCase {
    UINT answer;
    int cre_dir;
    UINT_PTR step;
};

class ExistingDirTest : public DirTest, public ::testing::WithParamInterface<ExistingCase> {};

TEST_P(ExistingDirTest, AnExistingDirectoryAsksWhetherToGoOn) {
    make("Quenvale");
    open_dialog();
    RECT was;
    GetWindowRect(dialog, &was);
    next();
    HWND question = message_box(harness, "Error",
                                "Directory allready exsist or disk isn't writeable.\nContinue with installation anyway");
    ASSERT_NE(question, nullptr);
    // The ended dialog is hidden behind the question: the backdrop's blue ramp shows where it was.
    EXPECT_EQ(harness.window(kDirDialog), nullptr);
    EXPECT_TRUE(IsWindowEnabled(hwndMain));
    uint32_t behind = harness.pixel(was.left + 5, was.top + 5);
    EXPECT_EQ(behind & 0xFFFF00, 0u);
    EXPECT_GT(behind & 0xFF, 0u);
    harness.click(harness.control(question, GetParam().answer));
    EXPECT_EQ(CreDir, GetParam().cre_dir);
    EXPECT_EQ(idTimer, GetParam().step);
}

INSTANTIATE_TEST_SUITE_P(Answers, ExistingDirTest,
                         ::testing::Values(ExistingCase{IDYES, 0, 502}, ExistingCase{IDNO, 0, 506}),
                         [](const ::testing::TestParamInfo<ExistingCase>& info) {
                             return std::string(info.param.answer == IDYES ? "Yes" : "No");
                         });

TEST_F(DirTest, TheHundredthCharacterIsRefusedWithABeep) {
    open_dialog();
    std::string ninety_nine(99, 'n');
    set_name(ninety_nine);
    EXPECT_STREQ(gDirNew, ninety_nine.c_str());
    int beeps = harness.beeps();
    harness.press(VK_END);
    harness.type("x");
    EXPECT_EQ(harness.text(name), ninety_nine);
    EXPECT_STREQ(gDirNew, ninety_nine.c_str());
    EXPECT_EQ(harness.beeps(), beeps + 1);
}

TEST_F(DirTest, CancelAsksAndNoKeepsTheDialog) {
    open_dialog();
    harness.press(VK_ESCAPE);
    HWND question = message_box(harness, "Question", "Are you sure you want to cancel the setup?");
    ASSERT_NE(question, nullptr);
    harness.click(harness.control(question, IDNO));
    EXPECT_NE(harness.window(kDirDialog), nullptr);
    harness.click(harness.control(dialog, IDCANCEL));
    harness.press(VK_RETURN);
    harness.advance(100);
    EXPECT_NE(message_box(harness, "Setup canceled", "Program will exit"), nullptr);
}

class LowerCaseSourceTest : public DirTest {
protected:
    LowerCaseSourceTest() : DirTest(setup_test::started_in("setup")) {}
};

TEST_F(LowerCaseSourceTest, TheSourceDirectoryIsUpperCased) {
    open_dialog();
    EXPECT_STREQ(workdir, "C:\\SETUP");
    EXPECT_EQ(harness.text(harness.control(dialog, IDC_DIR_DRIVE)), "C:\\");
}

// A second drive, mapped in the prefix: choosing it while deep in C: starts over at its root.
TEST_F(DirTest, ChoosingAnotherDriveRestartsAtItsRoot) {
    fs::path d = fs::path(harness.prefix_dir()) / "drive_d";
    fs::create_directories(d / "Games");
    std::ofstream(fs::path(harness.prefix_dir()) / "drives", std::ios::app) << "D: drive_d\n";
    ASSERT_TRUE(w32::kernel::use_prefix(harness.prefix_dir()));
    open_dialog();
    double_click_item(harness, list, "Data");
    double_click_item(harness, list, "Sub");
    HWND drive = harness.control(dialog, IDC_DIR_DRIVE);
    harness.click(drive);
    harness.press_with(VK_MENU, VK_DOWN);
    harness.press(VK_DOWN);
    harness.press(VK_RETURN);
    EXPECT_EQ(harness.text(drive), "D:\\");
    EXPECT_EQ(shown(), "D:\\Quenvale");
    EXPECT_EQ(list_items(list), (std::vector<std::string>{"Games", "Quenvale"}));
}

// Twenty-six drives do not fit the 100 characters the dialog reads them into: it offers the
// source directory's drive alone rather than nothing.
TEST_F(DirTest, ADriveListTooLongForItsBufferLeavesTheSourceDrive) {
    std::ofstream drives(fs::path(harness.prefix_dir()) / "drives", std::ios::app);
    for (char letter = 'A'; letter <= 'Y'; ++letter) {
        if (letter == 'C') continue;
        fs::create_directories(fs::path(harness.prefix_dir()) / ("drive_" + std::string(1, letter)));
        drives << letter << ": drive_" << letter << "\n";
    }
    drives.close();
    ASSERT_TRUE(w32::kernel::use_prefix(harness.prefix_dir()));
    open_dialog();
    HWND drive = harness.control(dialog, IDC_DIR_DRIVE);
    EXPECT_EQ(SendMessage(drive, CB_GETCOUNT, 0, 0), 1);
    EXPECT_EQ(harness.text(drive), "C:\\");
    EXPECT_EQ(shown(), "C:\\Quenvale");
}

}  // namespace
