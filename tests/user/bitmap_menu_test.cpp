// Bitmap menu items: the item is its HBITMAP, laid out at the bitmap's size in a popup (after the
// column of check marks) and on the bar (whose row grows to a taller bitmap), and drawn by the
// menu itself, inverted while the item is highlighted.
#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "message_log.h"

namespace {

constexpr UINT first_command = 11, second_command = 12, text_command = 13, bar_command = 20;
constexpr int border = 3, mark_column = 18, text_row = 17;
constexpr SIZE popup_picture{24, 12}, bar_picture{30, 22};  // the bar's is taller than a row of text
constexpr uint32_t red = 0xFF0000, cyan = 0x00FFFF, blue = 0x0000FF, yellow = 0xFFFF00;

HBITMAP solid_bitmap(SIZE size, COLORREF colour) {
    HBITMAP bitmap = CreateBitmap(size.cx, size.cy, 1, 32, nullptr);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, bitmap);
    RECT all{0, 0, size.cx, size.cy};
    HBRUSH brush = CreateSolidBrush(colour);
    FillRect(dc, &all, brush);
    DeleteObject(brush);
    SelectObject(dc, old);
    DeleteDC(dc);
    return bitmap;
}

class BitmapMenu : public ::testing::Test {
public:
    void SetUp() override {
        message_log::start(harness);
        main = message_log::create("main", 0, WS_OVERLAPPEDWINDOW | WS_VISIBLE, RECT{100, 100, 400, 300});
        red_bitmap = solid_bitmap(popup_picture, RGB(255, 0, 0));
        blue_bitmap = solid_bitmap(bar_picture, RGB(0, 0, 255));
        bar = CreateMenu();
        file = CreatePopupMenu();
        AppendMenuA(file, MF_BITMAP, first_command, reinterpret_cast<LPCSTR>(red_bitmap));
        MENUITEMINFOA mi{};
        mi.cbSize = sizeof mi;
        mi.fMask = MIIM_TYPE | MIIM_ID;
        mi.fType = MFT_BITMAP;
        mi.wID = second_command;
        mi.dwTypeData = reinterpret_cast<LPSTR>(red_bitmap);
        InsertMenuItemA(file, 1, TRUE, &mi);
        AppendMenuA(file, MF_STRING, text_command, "&Text");
        AppendMenuA(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(file), "&File");
        AppendMenuA(bar, MF_STRING, bar_command, "&Help");
        ModifyMenuA(bar, bar_command, MF_BYCOMMAND | MF_BITMAP, bar_command, reinterpret_cast<LPCSTR>(blue_bitmap));
        message_log::name_menu(bar, "bar");
        message_log::name_menu(file, "file");
        SetMenu(main, bar);
        harness.run_until_idle();
    }
    void TearDown() override {
        DestroyWindow(main);
        DeleteObject(red_bitmap);
        DeleteObject(blue_bitmap);
    }

    // A point inside the bitmap of popup item `index` (0 or 1), on the screen.
    POINT popup_picture_at(int index) const {
        RECT r{};
        GetWindowRect(harness.window_of_class("#32768"), &r);
        return POINT{r.left + border + mark_column + popup_picture.cx / 2,
                     r.top + border + index * popup_picture.cy + popup_picture.cy / 2};
    }
    uint32_t colour_at(POINT p) const { return harness.pixel(p.x, p.y) & 0xFFFFFF; }
    // The client area's top on the screen, just below the bar.
    POINT client_corner() const {
        POINT corner{0, 0};
        ClientToScreen(main, &corner);
        return corner;
    }
    // How many pixels of the bar's row, halfway down the bitmap, have the colour.
    int bar_pixels_of(uint32_t colour) const {
        RECT window{};
        GetWindowRect(main, &window);
        int y = client_corner().y - 1 - bar_picture.cy / 2, count = 0;
        for (int x = window.left; x < window.right; ++x) count += (harness.pixel(x, y) & 0xFFFFFF) == colour;
        return count;
    }

    w32::testing::Harness harness;
    HWND main = nullptr;
    HMENU bar = nullptr, file = nullptr;
    HBITMAP red_bitmap = nullptr, blue_bitmap = nullptr;
};

TEST_F(BitmapMenu, TheBarsRowTakesTheBitmapsHeight) {
    RECT window{};
    GetWindowRect(main, &window);
    int caption_bottom = window.top + GetSystemMetrics(SM_CYFRAME) + GetSystemMetrics(SM_CYCAPTION);
    EXPECT_EQ(client_corner().y - caption_bottom, bar_picture.cy + 1) << "the row: the bitmap and the line below it";
    EXPECT_EQ(bar_pixels_of(blue), bar_picture.cx);
}

TEST_F(BitmapMenu, APopupLaysItsBitmapsOutAtTheirSize) {
    harness.press_with(VK_MENU, 'F');
    RECT r{};
    GetWindowRect(harness.window_of_class("#32768"), &r);
    EXPECT_EQ(r.bottom - r.top, 2 * border + 2 * popup_picture.cy + text_row);
}

// The colours the menu shows as the keys move the highlight: a highlighted bitmap is inverted.
struct HighlightCase {
    const char* name;
    std::function<void(w32::testing::Harness&)> keys;
    uint32_t first, second;  // the colours of the popup's two bitmaps
};

void PrintTo(const HighlightCase& c, std::ostream* os) { *os << c.name; }

class BitmapHighlight : public BitmapMenu, public ::testing::WithParamInterface<HighlightCase> {};

TEST_P(BitmapHighlight, IsTheBitmapInverted) {
    harness.press_with(VK_MENU, 'F');
    GetParam().keys(harness);
    EXPECT_EQ(colour_at(popup_picture_at(0)), GetParam().first);
    EXPECT_EQ(colour_at(popup_picture_at(1)), GetParam().second);
}

INSTANTIATE_TEST_SUITE_P(
    Table, BitmapHighlight,
    ::testing::Values(HighlightCase{"TheFirstLitAsThePopupOpens", [](w32::testing::Harness&) {}, cyan, red},
                      HighlightCase{"DownLightsTheSecond", [](w32::testing::Harness& h) { h.press(VK_DOWN); }, red, cyan},
                      HighlightCase{"OnToTheTextItem",
                                    [](w32::testing::Harness& h) {
                                        h.press(VK_DOWN);
                                        h.press(VK_DOWN);
                                    },
                                    red, red}),
    [](const ::testing::TestParamInfo<HighlightCase>& info) { return std::string(info.param.name); });

TEST_F(BitmapMenu, TheBarsBitmapIsInvertedWhileHighlighted) {
    harness.press(VK_MENU);
    harness.press(VK_RIGHT);
    EXPECT_EQ(bar_pixels_of(yellow), bar_picture.cx);
    harness.press(VK_ESCAPE);
    EXPECT_EQ(bar_pixels_of(blue), bar_picture.cx);
}

TEST_F(BitmapMenu, AClickOnABitmapChoosesIt) {
    harness.press_with(VK_MENU, 'F');
    message_log::clear(message_log::Paint::left_out);
    POINT second = popup_picture_at(1);
    harness.click_at(second.x, second.y);
    std::vector<std::string> commands;
    for (const std::string& line : message_log::lines())
        if (line.find("WM_COMMAND") != std::string::npos) commands.push_back(line);
    EXPECT_EQ(commands, std::vector<std::string>{"main WM_COMMAND 12"});
}

// What the calls that read an item tell of a bitmap item, made by each of the calls that make one.
struct ReportCase {
    const char* name;
    HMENU BitmapMenu::*menu;
    UINT command;
    HBITMAP BitmapMenu::*bitmap;
};

void PrintTo(const ReportCase& c, std::ostream* os) { *os << c.name; }

class BitmapReport : public BitmapMenu, public ::testing::WithParamInterface<ReportCase> {};

TEST_P(BitmapReport, TellsTheTypeAndTheBitmap) {
    const ReportCase& c = GetParam();
    MENUITEMINFOA mi{};
    mi.cbSize = sizeof mi;
    mi.fMask = MIIM_TYPE;
    char text[16] = "unchanged";
    mi.dwTypeData = text;
    mi.cch = sizeof text;
    ASSERT_TRUE(GetMenuItemInfoA(this->*c.menu, c.command, FALSE, &mi));
    EXPECT_EQ(mi.fType, static_cast<UINT>(MFT_BITMAP));
    EXPECT_EQ(reinterpret_cast<HBITMAP>(mi.dwTypeData), this->*c.bitmap);
    EXPECT_EQ(mi.cch, 0u);
    EXPECT_EQ(GetMenuStringA(this->*c.menu, c.command, text, sizeof text, MF_BYCOMMAND), 0) << "it has no text";
    EXPECT_EQ(GetMenuState(this->*c.menu, c.command, MF_BYCOMMAND), static_cast<UINT>(MF_BITMAP));
}

INSTANTIATE_TEST_SUITE_P(
    Table, BitmapReport,
    ::testing::Values(ReportCase{"AppendMenu", &BitmapMenu::file, first_command, &BitmapMenu::red_bitmap},
                      ReportCase{"InsertMenuItem", &BitmapMenu::file, second_command, &BitmapMenu::red_bitmap},
                      ReportCase{"ModifyMenu", &BitmapMenu::bar, bar_command, &BitmapMenu::blue_bitmap}),
    [](const ::testing::TestParamInfo<ReportCase>& info) { return std::string(info.param.name); });

// SetMenuItemInfoA turns a bitmap item back into text, and the popup lays it out as text.
TEST_F(BitmapMenu, ABitmapItemBecomesTextAgain) {
    MENUITEMINFOA mi{};
    mi.cbSize = sizeof mi;
    mi.fMask = MIIM_TYPE;
    mi.fType = MFT_STRING;
    mi.dwTypeData = const_cast<LPSTR>("&Second");
    ASSERT_TRUE(SetMenuItemInfoA(file, second_command, FALSE, &mi));
    char text[16] = "";
    EXPECT_EQ(GetMenuStringA(file, second_command, text, sizeof text, MF_BYCOMMAND), 7);
    EXPECT_STREQ(text, "&Second");
    harness.press_with(VK_MENU, 'F');
    RECT r{};
    GetWindowRect(harness.window_of_class("#32768"), &r);
    EXPECT_EQ(r.bottom - r.top, 2 * border + popup_picture.cy + 2 * text_row);
}

}  // namespace
