// The folder list in its Start-menu mode, driven in a window of the test's own: the up entry
// only below C:\WINDOWS\Start Menu's length, and a backslash before every folder name.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "folders.h"
#include "setup.h"
#include "setup_resources.h"
#include "testing/test_program.h"

namespace {

namespace fs = std::filesystem;
using setup_test::double_click_item;
using setup_test::list_items;

char specDir[CCH_PATH];
HWND list_window;

LRESULT CALLBACK host_proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_NOTIFY) KelDoubleClick(hwnd, reinterpret_cast<LPNMHDR>(lp), list_window, specDir, 1);
    return DefWindowProcA(hwnd, msg, wp, lp);
}

int run_host(HINSTANCE instance) {
    w32::testing::register_window_class(instance, "FolderHost", host_proc, reinterpret_cast<HBRUSH>(COLOR_3DFACE + 1));
    HWND host = CreateWindowExA(0, "FolderHost", "folders", WS_POPUP | WS_CAPTION | WS_VISIBLE, 100, 100, 400, 300,
                                nullptr, nullptr, instance, nullptr);
    CreateWindowExA(0, "EDIT", "", WS_CHILD | WS_VISIBLE | ES_READONLY | ES_AUTOHSCROLL, 10, 10, 360, 20, host,
                    reinterpret_cast<HMENU>(IDC_SHORTCUT_PATH), instance, nullptr);
    list_window = CreateWindowExA(WS_EX_CLIENTEDGE, "SysListView32", "", WS_CHILD | WS_VISIBLE | LVS_LIST | LVS_SINGLESEL,
                                  10, 40, 360, 200, host, reinterpret_cast<HMENU>(IDC_SHORTCUT_LIST), instance,
                                  nullptr);
    lstrcpy(gDirNew, "Quenvale");
    KelAddItem(host, list_window, specDir, 1);
    w32::testing::run_message_loop();
    return 0;
}

class StartMenuModeTest : public ::testing::Test {
protected:
    void open_at(const char* path) {
        lstrcpy(specDir, path);
        harness.start(run_host, setup_resources());
        host = harness.window("folders");
        ASSERT_NE(host, nullptr);
    }
    std::string shown() const { return harness.text(GetDlgItem(host, IDC_SHORTCUT_PATH)); }

    w32::testing::Harness harness;
    HWND host = nullptr;
};

TEST_F(StartMenuModeTest, TheStartMenuRootHasNoUpEntry) {
    open_at("C:\\WINDOWS\\Start Menu");
    EXPECT_EQ(list_items(list_window), (std::vector<std::string>{"Programs", "Quenvale"}));
    EXPECT_EQ(shown(), "C:\\WINDOWS\\Start Menu\\Quenvale");
    double_click_item(harness, list_window, "Programs");
    EXPECT_STREQ(specDir, "C:\\WINDOWS\\Start Menu\\Programs");
    EXPECT_EQ(list_items(list_window).front(), "........");
    EXPECT_EQ(shown(), "C:\\WINDOWS\\Start Menu\\Programs\\Quenvale");
    double_click_item(harness, list_window, 0);
    EXPECT_STREQ(specDir, "C:\\WINDOWS\\Start Menu");
}

// Going up ends before the last backslash even when it is the root's; the next fill then
// searches the root, offers no up entry, and puts a backslash before every name.
TEST_F(StartMenuModeTest, GoingUpAboveARootLeavesTheDriveAlone) {
    fs::create_directories(harness.drive_c() + "/Very Long Folder Name");
    fs::create_directories(harness.drive_c() + "/Data");
    open_at("C:\\Very Long Folder Name");
    ASSERT_EQ(list_items(list_window).front(), "........");
    double_click_item(harness, list_window, 0);
    EXPECT_STREQ(specDir, "C:");
    EXPECT_NE(list_items(list_window).front(), "........");
    EXPECT_EQ(shown(), "C:\\Quenvale");
    double_click_item(harness, list_window, "Data");
    EXPECT_STREQ(specDir, "C:\\Data");
}

TEST_F(StartMenuModeTest, TheNewFolderEntryIsIgnoredAlsoAsTheOnlyItem) {
    fs::create_directories(harness.drive_c() + "/Empty");
    open_at("C:\\Empty");
    ASSERT_EQ(list_items(list_window), std::vector<std::string>{"Quenvale"});
    double_click_item(harness, list_window, 0);
    EXPECT_STREQ(specDir, "C:\\Empty");
    EXPECT_EQ(shown(), "C:\\Empty\\Quenvale");
}

}  // namespace
