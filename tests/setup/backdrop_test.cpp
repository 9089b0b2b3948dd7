// The backdrop window as the user sees it on a 1024x768 screen.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "program.h"
#include "setup.h"
#include "setup_resources.h"
#include "testing/harness.h"
#include "testing/test_program.h"
#include "picture_check.h"

extern HBITMAP hBitmap;
extern LPVOID lpvBits;
extern int starting;

namespace {

using setup_test::client_on_screen;
using setup_test::count_colour;

constexpr uint32_t blue(int b) { return static_cast<uint32_t>(b); }

class BackdropTest : public ::testing::Test {
protected:
    void SetUp() override { harness.start_winmain(WinMain, setup_resources()); }

    w32::testing::Harness harness;
};

TEST_F(BackdropTest, TheWindowCoversTheScreenWithItsCaptionSetup) {
    ASSERT_NE(hwndMain, nullptr);
    EXPECT_EQ(harness.text(hwndMain), "SETUP");
    RECT r;
    GetWindowRect(hwndMain, &r);
    EXPECT_EQ(r.left, 0);
    EXPECT_EQ(r.top, 0);
    EXPECT_EQ(r.right, 1024);
    EXPECT_EQ(r.bottom, 768);
    EXPECT_EQ(xRES, 1024);
    EXPECT_EQ(yRES, 768);
    EXPECT_NE(GetClassLongPtrA(hwndMain, GCLP_HICON), 0u);
    EXPECT_EQ(harness.host_title(), "SETUP");  // the host window takes the backdrop's caption and icon
    EXPECT_TRUE(harness.host_has_icon());
}

// The classic caption: the minimise button hands the window to the user's task bar, the
// maximise button is there but grey, and the window stays.
TEST_F(BackdropTest, TheMinimiseButtonMinimisesTheHostWindow) {
    RECT r;
    GetWindowRect(hwndMain, &r);
    int frame = GetSystemMetrics(SM_CXDLGFRAME);
    int button = GetSystemMetrics(SM_CXSIZE) - 2;
    int x = r.right - frame - 2 - button - 2 - 2 * button + button / 2;
    int y = r.top + frame + (GetSystemMetrics(SM_CYCAPTION) - 1) / 2;
    harness.click_at(x, y);
    EXPECT_EQ(harness.host_minimized(), 1);
    EXPECT_TRUE(IsWindow(hwndMain));
    EXPECT_FALSE(harness.finished());
}

// The picture is as big as the screen, but the client area is smaller by the caption and the
// frame: the copy is cut on the right and at the bottom, so the brightest rows are not seen.
TEST_F(BackdropTest, TheFirstPaintShowsTheRampClippedByTheClientArea) {
    RECT c = client_on_screen(hwndMain);
    int visible_rows = c.bottom - c.top;
    EXPECT_EQ(harness.pixel(900, c.top), blue(64));
    int bottom_row_index = 255 - (767 - (visible_rows - 1)) / 4;
    EXPECT_EQ(harness.pixel(900, c.bottom - 1), blue(bottom_row_index));
    EXPECT_LT(bottom_row_index, 255);
    EXPECT_TRUE(picture_test::looks_as_before(harness, "backdrop"));
}

TEST_F(BackdropTest, TheTitleIsNavyWithABrightBlueCopyOverIt) {
    RECT c = client_on_screen(hwndMain);
    RECT title{c.left + 10, c.top + 10, c.left + 420, c.top + 60};
    EXPECT_GT(count_colour(harness, title, 0x000080), 50);
    EXPECT_GT(count_colour(harness, title, 0x0000FF), 500);
    EXPECT_EQ(starting, 0);
}

TEST_F(BackdropTest, ARepaintCopiesTheStoredPictureWithoutDrawingTheTitleAgain) {
    ASSERT_NE(hBitmap, nullptr);
    const size_t size = 1024 * 768;
    std::vector<BYTE> before(static_cast<BYTE*>(lpvBits), static_cast<BYTE*>(lpvBits) + size);
    RECT c = client_on_screen(hwndMain);
    uint32_t title_pixel_before = harness.pixel(c.left + 30, c.top + 30);

    w32::testing::register_window_class(nullptr, "Cover", DefWindowProcA, reinterpret_cast<HBRUSH>(COLOR_3DFACE + 1));
    HWND cover = CreateWindowExA(0, "Cover", "", WS_POPUP | WS_VISIBLE, 0, 0, 500, 400, nullptr, nullptr, nullptr,
                                 nullptr);
    harness.run_until_idle();
    EXPECT_EQ(harness.pixel(c.left + 30, c.top + 30), 0xC0C0C0u);
    DestroyWindow(cover);
    harness.run_until_idle();

    EXPECT_EQ(harness.pixel(c.left + 30, c.top + 30), title_pixel_before);
    EXPECT_EQ(std::memcmp(before.data(), lpvBits, size), 0);
}

// Alt+Space before the first dialog opens the backdrop's window menu under its caption: a
// caption without a maximise box or a sizing frame greys what it cannot do.
TEST_F(BackdropTest, AltSpaceOpensTheWindowMenuUnderTheCaption) {
    harness.press_with(VK_MENU, VK_SPACE);
    HWND menu = harness.window_of_class("#32768");
    ASSERT_NE(menu, nullptr);
    RECT r;
    GetWindowRect(menu, &r);
    EXPECT_EQ(r.top, GetSystemMetrics(SM_CYCAPTION) + GetSystemMetrics(SM_CYDLGFRAME));
    EXPECT_TRUE(picture_test::looks_as_before(harness, "backdrop-system-menu"));
    harness.press(VK_ESCAPE);
    EXPECT_EQ(harness.window_of_class("#32768"), nullptr);
}

// Without a picture (its bitmap could not be made) a paint draws nothing, and the window shows
// its class background.
TEST_F(BackdropTest, WithoutAPictureTheClassBackgroundShows) {
    xRES = -1;  // a picture no bitmap can be made for
    Loading(hwndMain);
    ASSERT_EQ(hBitmap, nullptr);
    InvalidateRect(hwndMain, nullptr, TRUE);
    harness.run_until_idle();
    RECT c = client_on_screen(hwndMain);
    EXPECT_EQ(harness.pixel(c.left + 30, c.top + 30), GetSysColor(COLOR_MENUTEXT));
    EXPECT_EQ(harness.pixel(900, c.bottom - 1), GetSysColor(COLOR_MENUTEXT));
}

}  // namespace
