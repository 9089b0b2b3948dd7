// Window DCs: drawing through a window target is offset by its origin, clipped to what is
// visible of the window at each call, and reported as damage.
#include <gtest/gtest.h>
#include <windows.h>

#include <vector>

#include "gdi/surface.h"
#include "gdi_fixture.h"

namespace {

class FakeWindow : public w32::gdi::WindowTarget {
public:
    FakeWindow(int w, int h) : pixels(size_t(w) * h, 0), width(w), height(h) {}
    w32::gdi::Surface surface() override { return {pixels.data(), width, height, width}; }
    POINT origin() override { return at; }
    w32::Region visible_region() override { return visible; }
    void damaged(const RECT& r) override { damage.push_back(r); }
    HWND window() override { return reinterpret_cast<HWND>(uintptr_t(0x4242)); }

    uint32_t px(int x, int y) const { return pixels[size_t(y) * width + x]; }

    std::vector<uint32_t> pixels;
    int width, height;
    POINT at{10, 5};
    w32::Region visible;
    std::vector<RECT> damage;
};

TEST(GdiWindowDc, DrawsAtTheOriginInsideTheVisibleRegion) {
    auto window = std::make_shared<FakeWindow>(40, 30);
    window->visible = w32::Region(RECT{10, 5, 30, 25});
    window->visible.subtract(RECT{15, 5, 30, 10});  // a window above covers part of it
    HDC dc = w32::gdi::create_window_dc(window);
    ASSERT_NE(dc, nullptr);
    EXPECT_EQ(GetObjectType(dc), DWORD(OBJ_DC));
    EXPECT_EQ(w32::gdi::window_of_dc(dc), window->window());
    RECT all{0, 0, 100, 100};
    HBRUSH white = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    FillRect(dc, &all, white);
    EXPECT_EQ(window->px(10, 5), 0xFFFFFFu);
    EXPECT_EQ(window->px(9, 5), 0u);    // left of the window
    EXPECT_EQ(window->px(20, 7), 0u);   // covered
    EXPECT_EQ(window->px(20, 12), 0xFFFFFFu);
    EXPECT_EQ(window->px(30, 12), 0u);  // right of the window
    ASSERT_FALSE(window->damage.empty());
    RECT d = window->damage.back();
    EXPECT_EQ(d.left, 10);
    EXPECT_EQ(d.top, 5);
    EXPECT_EQ(d.right, 30);
    EXPECT_EQ(d.bottom, 25);
    EXPECT_FALSE(DeleteDC(dc));  // window DCs are released by the window manager
    EXPECT_TRUE(w32::gdi::destroy_window_dc(dc));
    EXPECT_FALSE(w32::gdi::destroy_window_dc(dc));
}

TEST(GdiWindowDc, HeldDcFollowsTheVisibleRegionOfEachCall) {
    auto window = std::make_shared<FakeWindow>(20, 20);
    window->at = POINT{0, 0};
    window->visible = w32::Region(RECT{0, 0, 20, 20});
    HDC dc = w32::gdi::create_window_dc(window);
    HBRUSH blue = CreateSolidBrush(RGB(0, 0, 255));
    RECT column{3, 2, 4, 18};
    FillRect(dc, &column, blue);
    EXPECT_EQ(window->px(3, 10), 0x0000FFu);
    window->visible.subtract(RECT{0, 0, 20, 10});  // now covered at the top
    RECT next{4, 2, 5, 18};
    FillRect(dc, &next, blue);
    EXPECT_EQ(window->px(4, 5), 0u);
    EXPECT_EQ(window->px(4, 12), 0x0000FFu);
    RECT box{};
    EXPECT_EQ(GetClipBox(dc, &box), SIMPLEREGION);
    EXPECT_EQ(box.top, 10);
    w32::gdi::destroy_window_dc(dc);
    DeleteObject(blue);
}

TEST(GdiWindowDc, BlitFromAnEightBitPictureIsClipped) {
    auto window = std::make_shared<FakeWindow>(8, 8);
    window->at = POINT{1, 1};
    window->visible = w32::Region(RECT{1, 1, 5, 4});
    HDC dc = w32::gdi::create_window_dc(window);
    gdi_test::DibDc pic(16, 16, 8, gdi_test::blue_ramp());
    pic.fill(200);
    ASSERT_TRUE(BitBlt(dc, 0, 0, 16, 16, pic.dc(), 0, 0, SRCCOPY));
    int painted = 0;
    for (uint32_t p : window->pixels) painted += p == 200u;
    EXPECT_EQ(painted, 12);
    EXPECT_EQ(window->px(1, 1), 200u);
    EXPECT_EQ(window->px(5, 1), 0u);
    w32::gdi::destroy_window_dc(dc);
}

}  // namespace
