// Image lists: indices of added and replaced icons, drawing scaled images through their mask,
// the selected blend, and handles that die with their list.
#include <commctrl.h>

#include <gtest/gtest.h>

#include <vector>

#include "gdi/surface.h"
#include "testing/harness.h"

namespace {

constexpr uint32_t kRed = 0xFFFF0000u;

// A square icon whose left half is opaque red and whose right half is transparent.
HICON half_red_icon(int size) {
    std::vector<uint32_t> argb(static_cast<size_t>(size) * size, 0);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size / 2; ++x) argb[static_cast<size_t>(y) * size + x] = kRed;
    return w32::gdi::create_icon(size, size, argb.data());
}

// A white 32-bit surface to draw on, read back pixel by pixel.
class Canvas {
public:
    Canvas() {
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        info.bmiHeader.biWidth = kSize;
        info.bmiHeader.biHeight = -kSize;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        dc_ = CreateCompatibleDC(nullptr);
        bitmap_ = CreateDIBSection(dc_, &info, DIB_RGB_COLORS, reinterpret_cast<void**>(&bits_), nullptr, 0);
        old_ = SelectObject(dc_, bitmap_);
        for (int i = 0; i < kSize * kSize; ++i) bits_[i] = 0xFFFFFF;
    }
    ~Canvas() {
        SelectObject(dc_, old_);
        DeleteObject(bitmap_);
        DeleteDC(dc_);
    }
    HDC dc() const { return dc_; }
    uint32_t at(int x, int y) const { return bits_[y * kSize + x] & 0xFFFFFF; }

private:
    static constexpr int kSize = 40;
    HDC dc_ = nullptr;
    HBITMAP bitmap_ = nullptr;
    HGDIOBJ old_ = nullptr;
    uint32_t* bits_ = nullptr;
};

class ImageListTest : public ::testing::Test {
protected:
    w32::testing::Harness harness;  // the platform, started as for a program
};

TEST_F(ImageListTest, AppendingReturnsConsecutiveIndicesAndReplacingKeepsThem) {
    HIMAGELIST list = ImageList_Create(16, 16, ILC_MASK, 3, 0);
    ASSERT_NE(list, nullptr);
    HICON icon = half_red_icon(32);
    EXPECT_EQ(ImageList_ReplaceIcon(list, -1, icon), 0);
    EXPECT_EQ(ImageList_ReplaceIcon(list, -1, icon), 1);
    EXPECT_EQ(ImageList_AddIcon(list, icon), 2);
    EXPECT_EQ(ImageList_ReplaceIcon(list, -1, icon), 3) << "the initial size is no limit";
    EXPECT_EQ(ImageList_ReplaceIcon(list, 1, icon), 1);
    EXPECT_EQ(ImageList_GetImageCount(list), 4);
    EXPECT_EQ(ImageList_ReplaceIcon(list, 4, icon), -1);
    EXPECT_EQ(ImageList_ReplaceIcon(list, -2, icon), -1);
    EXPECT_EQ(ImageList_ReplaceIcon(list, -1, nullptr), -1);
    EXPECT_EQ(ImageList_GetImageCount(list), 4);
    int cx = 0, cy = 0;
    EXPECT_TRUE(ImageList_GetIconSize(list, &cx, &cy));
    EXPECT_EQ(cx * 100 + cy, 1616);
    EXPECT_TRUE(ImageList_Destroy(list));
    DestroyIcon(icon);
}

TEST_F(ImageListTest, DrawingScalesTheIconAndLetsTheBackgroundThroughTheMask) {
    HIMAGELIST list = ImageList_Create(16, 16, ILC_MASK, 1, 0);
    HICON big = half_red_icon(32), small = half_red_icon(16);
    ASSERT_EQ(ImageList_AddIcon(list, big), 0);
    ASSERT_EQ(ImageList_AddIcon(list, small), 1);
    for (int image : {0, 1}) {
        Canvas canvas;
        ASSERT_TRUE(ImageList_Draw(list, image, canvas.dc(), 4, 4, ILD_TRANSPARENT));
        for (int y : {4, 11, 19}) {
            EXPECT_EQ(canvas.at(4, y), 0xFF0000u) << "image " << image << " row " << y;
            EXPECT_EQ(canvas.at(11, y), 0xFF0000u);
            EXPECT_EQ(canvas.at(12, y), 0xFFFFFFu) << "the transparent half";
            EXPECT_EQ(canvas.at(19, y), 0xFFFFFFu);
        }
        EXPECT_EQ(canvas.at(4, 20), 0xFFFFFFu) << "16 rows high, no more";
        EXPECT_EQ(canvas.at(3, 4), 0xFFFFFFu);
    }
    ImageList_Destroy(list);
    DestroyIcon(big);
    DestroyIcon(small);
}

TEST_F(ImageListTest, TheSelectedLookBlendsWithTheHighlight) {
    HIMAGELIST list = ImageList_Create(16, 16, ILC_MASK, 1, 0);
    HICON icon = half_red_icon(16);
    ImageList_AddIcon(list, icon);
    Canvas canvas;
    ASSERT_TRUE(ImageList_Draw(list, 0, canvas.dc(), 0, 0, ILD_SELECTED));
    COLORREF h = GetSysColor(COLOR_HIGHLIGHT);
    uint32_t expected = ((0xFFu + GetRValue(h)) / 2 << 16) | (GetGValue(h) / 2u << 8) | (GetBValue(h) / 2u);
    EXPECT_EQ(canvas.at(2, 2), expected);
    EXPECT_EQ(canvas.at(12, 2), 0xFFFFFFu) << "the mask still holds";
    ImageList_Destroy(list);
    DestroyIcon(icon);
}

TEST_F(ImageListTest, ADestroyedListsHandleIsDeadForEveryCall) {
    HIMAGELIST list = ImageList_Create(16, 16, ILC_MASK, 3, 0);
    HICON icon = half_red_icon(16);
    ImageList_AddIcon(list, icon);
    ASSERT_TRUE(ImageList_Destroy(list));
    Canvas canvas;
    EXPECT_FALSE(ImageList_Destroy(list));
    EXPECT_EQ(ImageList_GetImageCount(list), 0);
    EXPECT_EQ(ImageList_AddIcon(list, icon), -1);
    EXPECT_FALSE(ImageList_Draw(list, 0, canvas.dc(), 0, 0, ILD_NORMAL));
    HIMAGELIST next = ImageList_Create(16, 16, ILC_MASK, 3, 0);
    EXPECT_NE(next, list) << "handles are not reused";
    EXPECT_EQ(ImageList_Create(0, 16, ILC_MASK, 3, 0), nullptr);
    ImageList_Destroy(next);
    DestroyIcon(icon);
}

TEST(CommonControlsTest, InitialisationReportsSuccessForAWellFormedRequest) {
    InitCommonControls();
    INITCOMMONCONTROLSEX good{sizeof(INITCOMMONCONTROLSEX), ICC_LISTVIEW_CLASSES};
    INITCOMMONCONTROLSEX bad{0, ICC_LISTVIEW_CLASSES};
    EXPECT_TRUE(InitCommonControlsEx(&good));
    EXPECT_FALSE(InitCommonControlsEx(&bad));
    EXPECT_FALSE(InitCommonControlsEx(nullptr));
}

}  // namespace
