// The platform's stop: a program ended while it holds windows of every control class, a dialog,
// a search, a registry key, GDI objects, an image list, an LZ file and a memory block leaves
// none of them behind (the sanitizer build of this test checks that no memory is lost on the
// way), saves what the key changed, and the next start in the process goes as the first.
#include <gtest/gtest.h>

#include <commctrl.h>
#include <lzexpand.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "setup_resources.h"
#include "testing/harness.h"
#include "testing/test_program.h"

namespace {

namespace fs = std::filesystem;
using w32::testing::Harness;

// What the program holds when its harness ends.
struct Held {
    HWND window = nullptr;
    std::vector<HWND> controls;
    HWND dialog = nullptr;
    HANDLE search = INVALID_HANDLE_VALUE;
    HKEY key = nullptr;
    std::vector<HGDIOBJ> objects;
    HDC memory_dc = nullptr;
    HIMAGELIST images = nullptr;
    INT lz = -1;
    HGLOBAL block = nullptr;
};

Held g_held;

HWND child(HINSTANCE instance, const char* cls, DWORD style, int y) {
    HWND control = CreateWindowExA(0, cls, "text", WS_CHILD | WS_VISIBLE | style, 10, y, 200, 60, g_held.window,
                                   nullptr, instance, nullptr);
    g_held.controls.push_back(control);
    return control;
}

void make_controls(HINSTANCE instance) {
    child(instance, "BUTTON", BS_PUSHBUTTON, 10);
    child(instance, "STATIC", SS_LEFT, 80);
    child(instance, "EDIT", ES_MULTILINE | WS_VSCROLL, 150);
    HWND list = child(instance, "LISTBOX", WS_VSCROLL, 220);
    HWND combo = child(instance, "COMBOBOX", CBS_DROPDOWN | WS_VSCROLL, 290);
    HWND view = child(instance, WC_LISTVIEWA, LVS_LIST, 360);
    for (const char* text : {"one", "two", "three"}) {
        SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
        SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
        LVITEMA item{};
        item.mask = LVIF_TEXT;
        item.iItem = 99;
        item.pszText = const_cast<LPSTR>(text);
        SendMessageA(view, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item));
    }
    g_held.images = ImageList_Create(16, 16, ILC_COLOR32, 1, 1);
    ImageList_ReplaceIcon(g_held.images, -1, LoadIconA(nullptr, IDI_APPLICATION));
    SendMessageA(view, LVM_SETIMAGELIST, LVSIL_SMALL, reinterpret_cast<LPARAM>(g_held.images));
    SetFocus(g_held.controls[2]);  // the edit, with its caret
}

void make_gdi_objects() {
    g_held.objects = {CreateSolidBrush(RGB(1, 2, 3)), CreatePen(PS_SOLID, 1, RGB(4, 5, 6)),
                      CreateFontA(-20, 0, 0, 0, FW_BOLD, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "Arial"),
                      CreateRectRgn(0, 0, 5, 5)};
    g_held.memory_dc = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateCompatibleBitmap(g_held.memory_dc, 8, 8);
    SelectObject(g_held.memory_dc, bitmap);
    g_held.objects.push_back(bitmap);
}

void open_kernel_things() {
    WIN32_FIND_DATAA found;
    g_held.search = FindFirstFileA("C:\\*", &found);
    RegCreateKeyExA(HKEY_CURRENT_USER, "Software\\Left Open", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &g_held.key,
                    nullptr);
    RegSetValueExA(g_held.key, "Kept", 0, REG_SZ, reinterpret_cast<const BYTE*>("yes"), 4);
    OFSTRUCT record{};
    char name[] = "C:\\DATA.TXT";
    g_held.lz = LZOpenFileA(name, &record, OF_READ);
    g_held.block = GlobalAlloc(GMEM_MOVEABLE, 64);
}

LRESULT CALLBACK window_proc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
    return DefWindowProcA(hwnd, msg, wparam, lparam);
}

INT_PTR CALLBACK dialog_proc(HWND, UINT, WPARAM, LPARAM) { return FALSE; }

int hold_everything(HINSTANCE instance) {
    g_held = Held{};
    w32::testing::register_window_class(instance, "Holder", window_proc, reinterpret_cast<HBRUSH>(COLOR_3DFACE + 1));
    g_held.window = CreateWindowExA(0, "Holder", "Holder", WS_OVERLAPPEDWINDOW | WS_VSCROLL | WS_VISIBLE, 0, 0, 600,
                                    500, nullptr, nullptr, instance, nullptr);
    SCROLLINFO bar{sizeof bar, SIF_RANGE | SIF_PAGE, 0, 100, 10, 0, 0};
    SetScrollInfo(g_held.window, SB_VERT, &bar, TRUE);
    make_controls(instance);
    SendMessageA(g_held.controls[4], CB_SHOWDROPDOWN, TRUE, 0);  // the combo box's list is down
    g_held.dialog = CreateDialogParamA(instance, "IDD_COPY", g_held.window, dialog_proc, 0);
    make_gdi_objects();
    open_kernel_things();
    SetTimer(g_held.window, 1, 100, nullptr);
    return w32::testing::run_message_loop();
}

std::string read_file(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// One run of the program, ended while it holds everything; what it held, and its screen.
struct Ended {
    Held held;
    std::string screen_png;
};

Ended run_and_end(const fs::path& prefix, const fs::path& shots, const std::string& name) {
    Ended run;
    {
        Harness harness(w32::testing::Options{.prefix_dir = prefix.string()});
        std::ofstream(fs::path(harness.drive_c()) / "DATA.TXT") << "some data\n";
        harness.start(hold_everything, setup_resources());
        EXPECT_FALSE(harness.finished());
        const fs::path shot = shots / (name + ".png");
        EXPECT_TRUE(harness.screenshot(shot.string()));
        run.screen_png = read_file(shot);
        run.held = g_held;
    }
    return run;
}

class PlatformStop : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = fs::temp_directory_path() / ("platform-stop-" + std::to_string(::getpid()));
        fs::create_directories(root_ / "prefix");
    }
    void TearDown() override { fs::remove_all(root_); }

    fs::path root_;
};

TEST_F(PlatformStop, LeavesNothingOfTheProgramAndTheNextStartGoesAsTheFirst) {
    const Ended first = run_and_end(root_ / "prefix", root_, "first");
    const Held& held = first.held;
    ASSERT_EQ(held.controls.size(), 6u);
    ASSERT_NE(held.dialog, nullptr);
    ASSERT_NE(held.search, INVALID_HANDLE_VALUE);
    ASSERT_NE(held.key, nullptr);
    ASSERT_GE(held.lz, 0);
    ASSERT_NE(held.block, nullptr);

    std::vector<HWND> windows = held.controls;
    windows.insert(windows.end(), {held.window, held.dialog});
    for (HWND w : windows) EXPECT_FALSE(IsWindow(w)) << w;
    WIN32_FIND_DATAA found;
    EXPECT_FALSE(FindNextFileA(held.search, &found));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
    EXPECT_EQ(RegCloseKey(held.key), ERROR_INVALID_HANDLE);
    for (HGDIOBJ object : held.objects) EXPECT_EQ(GetObjectType(object), 0u) << object;
    EXPECT_EQ(GetObjectType(held.memory_dc), 0u);
    EXPECT_EQ(ImageList_GetImageCount(held.images), 0);
    EXPECT_EQ(GlobalSize(held.block), 0u);
    // The key's change was saved as its closing would have saved it.
    EXPECT_NE(read_file(root_ / "prefix" / "user.reg").find("Left Open"), std::string::npos);

    // The next run gets the first run's handles again: the tables started empty.
    const Ended second = run_and_end(root_ / "prefix", root_, "second");
    EXPECT_EQ(second.held.lz, held.lz);
    EXPECT_EQ(second.held.window, held.window);
    EXPECT_EQ(second.held.controls, held.controls);
    EXPECT_EQ(second.screen_png, first.screen_png) << "the second run's screen differs from the first's";
}

}  // namespace
