// What a window's update region holds between an invalidation and its WM_PAINT, as
// GetUpdateRect and GetUpdateRgn tell it in client coordinates; asking with bErase erases at once.
#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "message_log.h"

namespace {

HWND main_window;  // a visible, painted popup, its client area 300x200

struct UpdateCase {
    const char* name;
    std::function<void()> act;
    int region_type;
    RECT box;
};

void PrintTo(const UpdateCase& c, std::ostream* os) { *os << c.name; }

class UpdateRegion : public ::testing::Test {
protected:
    void SetUp() override {
        message_log::start(harness);
        main_window = message_log::create("main", 0, WS_POPUP | WS_VISIBLE, {50, 50, 300, 200});
        harness.run_until_idle();
        message_log::clear();
    }
    w32::testing::Harness harness;
};

class UpdateRegionCase : public UpdateRegion, public ::testing::WithParamInterface<UpdateCase> {};

void invalidate(RECT r) { InvalidateRect(main_window, &r, FALSE); }

void invalidate_region(RECT a, RECT b) {
    HRGN region = CreateRectRgnIndirect(&a);
    HRGN second = CreateRectRgnIndirect(&b);
    CombineRgn(region, region, second, RGN_OR);
    InvalidateRgn(main_window, region, FALSE);
    DeleteObject(second);
    DeleteObject(region);
}

TEST_P(UpdateRegionCase, IsWhatWasInvalidatedAndNotValidated) {
    const UpdateCase& c = GetParam();
    c.act();
    RECT box{-1, -1, -1, -1};
    BOOL any = GetUpdateRect(main_window, &box, FALSE);
    HRGN region = CreateRectRgn(0, 0, 0, 0);
    int type = GetUpdateRgn(main_window, region, FALSE);
    RECT region_box{-1, -1, -1, -1};
    GetRgnBox(region, &region_box);
    DeleteObject(region);
    EXPECT_EQ(type, c.region_type);
    EXPECT_EQ(any, c.region_type != NULLREGION);
    EXPECT_TRUE(EqualRect(&box, &c.box)) << box.left << "," << box.top << "," << box.right << "," << box.bottom;
    if (c.region_type != NULLREGION)
        EXPECT_TRUE(EqualRect(&region_box, &c.box))
            << region_box.left << "," << region_box.top << "," << region_box.right << "," << region_box.bottom;
    // Asking changed nothing: WM_PAINT comes for what is left, or nothing comes.
    harness.run_until_idle();
    std::vector<std::string> painted;
    if (c.region_type != NULLREGION) painted.push_back("main WM_PAINT");
    EXPECT_EQ(message_log::lines(), painted);
}

INSTANTIATE_TEST_SUITE_P(
    Table, UpdateRegionCase,
    ::testing::Values(
        UpdateCase{"NothingInvalidated", [] {}, NULLREGION, {0, 0, 0, 0}},
        UpdateCase{"ARectangle", [] { invalidate({10, 20, 60, 70}); }, SIMPLEREGION, {10, 20, 60, 70}},
        UpdateCase{"TwoRectanglesApart", [] { invalidate({10, 20, 60, 70}); invalidate({200, 100, 250, 150}); },
                   COMPLEXREGION, {10, 20, 250, 150}},
        UpdateCase{"ARegion", [] { invalidate_region({0, 0, 10, 10}, {290, 190, 300, 200}); }, COMPLEXREGION,
                   {0, 0, 300, 200}},
        UpdateCase{"BeyondTheClientArea", [] { invalidate({250, 150, 400, 400}); }, SIMPLEREGION, {250, 150, 300, 200}},
        UpdateCase{"TheWholeClientArea", [] { InvalidateRect(main_window, nullptr, FALSE); }, SIMPLEREGION,
                   {0, 0, 300, 200}},
        UpdateCase{"ValidatedAgain",
                   [] {
                       invalidate({10, 20, 60, 70});
                       ValidateRect(main_window, nullptr);
                   },
                   NULLREGION, {0, 0, 0, 0}},
        UpdateCase{"PartlyValidated",
                   [] {
                       invalidate({0, 0, 100, 100});
                       RECT left{0, 0, 50, 100};
                       ValidateRect(main_window, &left);
                   },
                   SIMPLEREGION, {50, 0, 100, 100}},
        UpdateCase{"ValidatedByRegion",
                   [] {
                       invalidate({0, 0, 100, 100});
                       HRGN top = CreateRectRgn(0, 0, 100, 40);
                       ValidateRgn(main_window, top);
                       DeleteObject(top);
                   },
                   SIMPLEREGION, {0, 40, 100, 100}}),
    [](const ::testing::TestParamInfo<UpdateCase>& info) { return std::string(info.param.name); });

// With bErase, a background waiting to be erased is erased before the call returns; WM_PAINT
// still comes, without a second erase.
TEST_F(UpdateRegion, AskingWithEraseErasesAtOnce) {
    RECT r{10, 10, 40, 40};
    InvalidateRect(main_window, &r, TRUE);
    RECT box;
    EXPECT_TRUE(GetUpdateRect(main_window, &box, TRUE));
    message_log::mark("returned");
    harness.run_until_idle();
    EXPECT_EQ(message_log::lines(), (std::vector<std::string>{"main WM_ERASEBKGND", "returned", "main WM_PAINT"}));
}

TEST_F(UpdateRegion, BadHandlesAreRefused) {
    RECT box;
    HRGN region = CreateRectRgn(0, 0, 0, 0);
    EXPECT_FALSE(GetUpdateRect(reinterpret_cast<HWND>(0x7777), &box, FALSE));
    EXPECT_EQ(GetUpdateRgn(reinterpret_cast<HWND>(0x7777), region, FALSE), ERROR);
    EXPECT_EQ(GetUpdateRgn(main_window, nullptr, FALSE), ERROR);
    DeleteObject(region);
}

// Invalidating through no window reaches every window on the screen, each erased at once.
TEST_F(UpdateRegion, InvalidatingWithoutAWindowReachesEveryTopLevelWindow) {
    HWND second = message_log::create("second", 0, WS_POPUP | WS_VISIBLE, {500, 50, 100, 100});
    harness.run_until_idle();
    message_log::clear();
    InvalidateRect(nullptr, nullptr, FALSE);
    message_log::mark("returned");
    EXPECT_TRUE(GetUpdateRect(main_window, nullptr, FALSE));
    EXPECT_TRUE(GetUpdateRect(second, nullptr, FALSE));
    harness.run_until_idle();
    EXPECT_EQ(message_log::lines(),
              (std::vector<std::string>{"second WM_NCPAINT", "second WM_ERASEBKGND", "main WM_NCPAINT",
                                        "main WM_ERASEBKGND", "returned", "second WM_PAINT", "main WM_PAINT"}));
}

}  // namespace
