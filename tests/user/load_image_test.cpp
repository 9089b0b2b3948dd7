// LoadImageA beyond a program's resources: the system's OBM_ bitmaps (the very arrows the window
// scroll bars show), and with LR_LOADFROMFILE .bmp and .ico files on the prefix's drive C:,
// written by ImageMagick, their image chosen and sized as cx, cy and LR_DEFAULTSIZE ask; broken
// or missing files give null and say why.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "message_log.h"

namespace {

// The structure starts zeroed, so if GetObjectA writes nothing the size is 0 x 0 and not leftover
// stack contents.
SIZE bitmap_size(HBITMAP bitmap) {
    BITMAP info{};
    GetObjectA(bitmap, sizeof info, &info);
    return SIZE{info.bmWidth, info.bmHeight};
}

// Reads through a memory DC made for this one call. The bitmap must not be selected into another
// DC at the time, and it is taken out again before the DC goes, so that the caller can select or
// delete it.
COLORREF pixel_of(HBITMAP bitmap, int x, int y) {
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, bitmap);
    COLORREF c = GetPixel(dc, x, y);
    SelectObject(dc, old);
    DeleteDC(dc);
    return c;
}

// Every pixel, top row first.
std::vector<COLORREF> pixels_of(HBITMAP bitmap) {
    // The pixel at x, y lands at index y * size.cx + x, which the callers' index arithmetic relies
    // on. One DC serves the whole bitmap, where calling pixel_of for each point would make and
    // delete one every time.
    SIZE size = bitmap_size(bitmap);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, bitmap);
    std::vector<COLORREF> pixels;
    for (int y = 0; y < size.cy; ++y)
        for (int x = 0; x < size.cx; ++x) pixels.push_back(GetPixel(dc, x, y));
    SelectObject(dc, old);
    DeleteDC(dc);
    return pixels;
}

class PictureLoading : public ::testing::Test {
public:
    // Comes before each test body, because the tests make their windows with message_log::create.
    void SetUp() override { message_log::start(harness); }
    // Runs ImageMagick's convert with `arguments` into a file of drive C: (in `format`, if given).
    void magick(const std::string& arguments, const std::string& file, const std::string& format = "") {
        // The shell parses `arguments` as they stand, so callers quote colours such as '#102030'
        // themselves: a bare # at the start of a word would begin a shell comment. The format
        // prefix and path are quoted here. A prefix such as BMP3: makes ImageMagick write that
        // format whatever the file's extension.
        std::string command = "convert " + arguments + " '" + format + harness.drive_c() + "/" + file + "'";
        // A fatal assertion needs a function returning void, and it leaves only this helper; the
        // calling test goes on to its own checks.
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
    }
    // The stream is a temporary, so the file is flushed and closed when the statement ends, before
    // LoadImageA opens it. Binary mode keeps the bytes as given, and a file already there is
    // replaced.
    void write(const std::string& file, const std::string& bytes) {
        std::ofstream(harness.drive_c() + "/" + file, std::ios::binary) << bytes;
    }
    // Gives the file's raw bytes, or an empty string if it can't be opened.
    std::string read(const std::string& file) {
        std::ifstream in(harness.drive_c() + "/" + file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    w32::testing::Harness harness;
};

// Each scroll arrow bitmap, in each state, is what the scroll bar of a window draws for it.
TEST_F(PictureLoading, SystemArrowBitmapsAreTheScrollBarsArrows) {
    // The window sits at the screen's origin and has no border, so client.right is the first
    // column of the scroll bar, and client coordinates are also screen coordinates.
    HWND w = message_log::create("bars", 0, WS_POPUP | WS_VISIBLE | WS_VSCROLL, RECT{0, 0, 100, 100});
    // Lets the window paint before its pixels are read back.
    harness.run_until_idle();
    RECT client;
    GetClientRect(w, &client);
    // A null instance asks for the system's bitmaps. One arrow comes through LoadImageA, with zero
    // sizes and no flags for its own size, the other through LoadBitmapA, so both ways in are
    // covered.
    HBITMAP up = static_cast<HBITMAP>(LoadImageA(nullptr, MAKEINTRESOURCE(OBM_UPARROW), IMAGE_BITMAP, 0, 0, 0));
    HBITMAP down = LoadBitmapA(nullptr, MAKEINTRESOURCE(OBM_DNARROW));
    ASSERT_NE(up, nullptr);
    ASSERT_NE(down, nullptr);
    ASSERT_EQ(bitmap_size(up).cx, GetSystemMetrics(SM_CXVSCROLL));
    ASSERT_EQ(bitmap_size(up).cy, GetSystemMetrics(SM_CYVSCROLL));
    int side = GetSystemMetrics(SM_CXVSCROLL);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            // The mask leaves red, green and blue and drops the top byte, which is no part of the
            // colour. The up arrow is compared with the top of the bar, the down arrow with its
            // last `side` rows: for a side of 16 in this window 100 high, rows 84 to 99.
            ASSERT_EQ(pixel_of(up, x, y) & 0xFFFFFF, harness.pixel(client.right + x, y) & 0xFFFFFF) << x << "," << y;
            ASSERT_EQ(pixel_of(down, x, y) & 0xFFFFFF, harness.pixel(client.right + x, 100 - side + y) & 0xFFFFFF)
                << x << "," << y;
        }
    DeleteObject(up);
    DeleteObject(down);
}

struct SystemBitmapCase {
    const char* name;
    WORD number;
    int width, height;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of the
// type. It prints the row's name where a failure would otherwise show the bytes of the structure.
void PrintTo(const SystemBitmapCase& c, std::ostream* os) { *os << c.name; }

// WithParamInterface adds GetParam without a second testing::Test base, so the tests with tables
// keep the harness and file helpers of PictureLoading.
class SystemBitmaps : public PictureLoading, public ::testing::WithParamInterface<SystemBitmapCase> {};

// Pushed and inactive arrows differ from the plain one; the menu marks are black on white.
TEST_P(SystemBitmaps, HaveTheirSizeAndDifferFromTheirNeighbours) {
    const SystemBitmapCase& c = GetParam();
    HBITMAP bitmap = LoadBitmapA(nullptr, MAKEINTRESOURCE(c.number));
    ASSERT_NE(bitmap, nullptr);
    EXPECT_EQ(bitmap_size(bitmap).cx, c.width);
    EXPECT_EQ(bitmap_size(bitmap).cy, c.height);
    HBITMAP plain = LoadBitmapA(nullptr, MAKEINTRESOURCE(OBM_UPARROW));
    int differing = 0;
    // The limits keep both reads inside the plain 16 x 16 arrow and the bitmap under test: the
    // close button of 16 x 14 is compared over 224 pixels, a menu mark over 13 x 13.
    for (int y = 0; y < std::min(c.height, 16); ++y)
        for (int x = 0; x < std::min(c.width, 16); ++x) differing += pixel_of(bitmap, x, y) != pixel_of(plain, x, y);
    // Checks both directions: the plain up arrow must match itself in every pixel, and any other
    // number must differ in at least one. This catches a number that falls back to the wrong
    // picture, but not a wrong drawing.
    EXPECT_EQ(differing > 0, c.number != OBM_UPARROW);
    DeleteObject(plain);
    DeleteObject(bitmap);
}

INSTANTIATE_TEST_SUITE_P(
    Numbers, SystemBitmaps,
    ::testing::Values(SystemBitmapCase{"up", OBM_UPARROW, 16, 16}, SystemBitmapCase{"up_pushed", OBM_UPARROWD, 16, 16},
                      SystemBitmapCase{"up_inactive", OBM_UPARROWI, 16, 16}, SystemBitmapCase{"left", OBM_LFARROW, 16, 16},
                      SystemBitmapCase{"right_pushed", OBM_RGARROWD, 16, 16},
                      SystemBitmapCase{"down_inactive", OBM_DNARROWI, 16, 16}, SystemBitmapCase{"combo", OBM_COMBO, 16, 16},
                      SystemBitmapCase{"close", OBM_CLOSE, 16, 14}, SystemBitmapCase{"check", OBM_CHECK, 13, 13},
                      SystemBitmapCase{"menu_arrow", OBM_MNARROW, 13, 13}),
    [](const auto& info) { return std::string(info.param.name); });

// A picture of the size given: the face colour, then what DrawFrameControl draws over all of it.
HBITMAP drawn_frame_control(int width, int height, UINT type, UINT state) {
    // The bits of a bitmap made from a null pointer are undefined. The fill below covers all of
    // them, so a pixel that DrawFrameControl leaves alone has the face colour. The caller owns the
    // result and deletes it.
    HBITMAP bitmap = CreateBitmap(width, height, 1, 32, nullptr);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, bitmap);
    RECT all{0, 0, width, height};
    // GetSysColorBrush lends a brush that belongs to the system, so it isn't deleted.
    FillRect(dc, &all, GetSysColorBrush(COLOR_3DFACE));
    // A fatal assertion can't be used in a function that returns a value; a failed draw is
    // recorded and the bitmap still comes back.
    EXPECT_TRUE(DrawFrameControl(dc, &all, type, state));
    SelectObject(dc, old);
    DeleteDC(dc);
    return bitmap;
}

struct DrawnBitmapCase {
    const char* name;
    WORD number;
    int width, height;
    // Passed to DrawFrameControl as they are, to draw the reference picture.
    UINT type, state;
};

void PrintTo(const DrawnBitmapCase& c, std::ostream* os) { *os << c.name; }

class DrawnSystemBitmaps : public PictureLoading, public ::testing::WithParamInterface<DrawnBitmapCase> {};

TEST_P(DrawnSystemBitmaps, AreWhatDrawFrameControlDrawsForTheirPart) {
    const DrawnBitmapCase& c = GetParam();
    HBITMAP bitmap = LoadBitmapA(nullptr, MAKEINTRESOURCE(c.number));
    ASSERT_NE(bitmap, nullptr);
    // Width and height are checked apart from the pixels, because the vectors compared below hold
    // no shape: 16 x 14 and 14 x 16 have the same number of elements.
    ASSERT_EQ(bitmap_size(bitmap).cx, c.width);
    ASSERT_EQ(bitmap_size(bitmap).cy, c.height);
    HBITMAP reference = drawn_frame_control(c.width, c.height, c.type, c.state);
    EXPECT_EQ(pixels_of(bitmap), pixels_of(reference));
    DeleteObject(reference);
    DeleteObject(bitmap);
}

// OBM_SIZE and OBM_BTSIZE are both held to the same size grip. The pushed rows repeat the plain
// caption parts with DFCS_PUSHED added.
INSTANTIATE_TEST_SUITE_P(
    Parts, DrawnSystemBitmaps,
    ::testing::Values(DrawnBitmapCase{"size_box", OBM_SIZE, 16, 16, DFC_SCROLL, DFCS_SCROLLSIZEGRIP},
                      DrawnBitmapCase{"sizing_corner", OBM_BTSIZE, 16, 16, DFC_SCROLL, DFCS_SCROLLSIZEGRIP},
                      DrawnBitmapCase{"close", OBM_CLOSE, 16, 14, DFC_CAPTION, DFCS_CAPTIONCLOSE},
                      DrawnBitmapCase{"minimize", OBM_REDUCE, 16, 14, DFC_CAPTION, DFCS_CAPTIONMIN},
                      DrawnBitmapCase{"maximize", OBM_ZOOM, 16, 14, DFC_CAPTION, DFCS_CAPTIONMAX},
                      DrawnBitmapCase{"restore", OBM_RESTORE, 16, 14, DFC_CAPTION, DFCS_CAPTIONRESTORE},
                      DrawnBitmapCase{"minimize_pushed", OBM_REDUCED, 16, 14, DFC_CAPTION, DFCS_CAPTIONMIN | DFCS_PUSHED},
                      DrawnBitmapCase{"maximize_pushed", OBM_ZOOMD, 16, 14, DFC_CAPTION, DFCS_CAPTIONMAX | DFCS_PUSHED},
                      DrawnBitmapCase{"restore_pushed", OBM_RESTORED, 16, 14, DFC_CAPTION,
                                      DFCS_CAPTIONRESTORE | DFCS_PUSHED},
                      DrawnBitmapCase{"check", OBM_CHECK, 13, 13, DFC_MENU, DFCS_MENUCHECK}),
    [](const auto& info) { return std::string(info.param.name); });

// The smallest rectangle, in window coordinates, of the points of `window` that hit `part`.
RECT part_of(HWND window, LRESULT part) {
    // The limits start inside out, so the first point that hits replaces all four. Right and
    // bottom are exclusive: hits in columns 180 to 195 give left 180 and right 196, a width of 16.
    RECT frame, found{INT_MAX, INT_MAX, INT_MIN, INT_MIN};
    GetWindowRect(window, &frame);
    // WM_NCHITTEST takes screen coordinates, so the scan runs over the window rectangle as the
    // screen has it. It sends a message for each pixel, 20,000 for a window of 200 x 100.
    for (int y = frame.top; y < frame.bottom; ++y)
        for (int x = frame.left; x < frame.right; ++x)
            if (SendMessageA(window, WM_NCHITTEST, 0, MAKELPARAM(x, y)) == part) {
                found = RECT{std::min<LONG>(found.left, x), std::min<LONG>(found.top, y),
                             std::max<LONG>(found.right, x + 1), std::max<LONG>(found.bottom, y + 1)};
            }
    // Moves the result from screen coordinates to ones that start at the window's corner.
    OffsetRect(&found, -frame.left, -frame.top);
    return found;
}

// The caption's buttons of a window on the screen, pixel for pixel.
TEST_F(PictureLoading, CaptionButtonBitmapsAreTheCaptionsButtons) {
    // At the screen's origin, the window coordinates that part_of gives are also the screen's, and
    // so can be handed to harness.pixel.
    HWND w = message_log::create("captioned", 0, WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX,
                                 RECT{0, 0, 200, 100});
    harness.run_until_idle();
    struct {
        const char* name;
        LRESULT part;
        WORD number;
    } buttons[] = {{"close", HTCLOSE, OBM_CLOSE}, {"minimize", HTMINBUTTON, OBM_REDUCE}, {"maximize", HTMAXBUTTON, OBM_ZOOM}};
    for (auto b : buttons) {
        // The button's place comes from hit testing and not from system metrics, so the test also
        // ties the area that answers to the mouse to the size of the bitmap.
        RECT place = part_of(w, b.part);
        HBITMAP bitmap = LoadBitmapA(nullptr, MAKEINTRESOURCE(b.number));
        // These must hold before the loop, which uses the width of the place to index the bitmap's
        // pixels; with another width it would read the wrong pixels or run past the end.
        ASSERT_EQ(bitmap_size(bitmap).cx, place.right - place.left) << b.name;
        ASSERT_EQ(bitmap_size(bitmap).cy, place.bottom - place.top) << b.name;
        std::vector<COLORREF> pixels = pixels_of(bitmap);
        for (int y = 0; y < place.bottom - place.top; ++y)
            for (int x = 0; x < place.right - place.left; ++x)
                ASSERT_EQ(pixels[static_cast<size_t>(y) * (place.right - place.left) + x] & 0xFFFFFF,
                          harness.pixel(place.left + x, place.top + y) & 0xFFFFFF)
                    << b.name << " " << x << "," << y;
        DeleteObject(bitmap);
    }
}

// OBM_CHECKBOXES: check boxes, radio buttons and three-state boxes in rows; plain, checked,
// pushed, and pushed and checked in columns; each cell the mark of a button control in that
// state, as it shows on the screen.
TEST_F(PictureLoading, TheCheckBoxStripIsTheButtonsMarks) {
    // The side of one mark; with four columns and three rows the strip is 52 x 39.
    constexpr int side = 13;
    HBITMAP strip = LoadBitmapA(nullptr, MAKEINTRESOURCE(OBM_CHECKBOXES));
    ASSERT_NE(strip, nullptr);
    ASSERT_EQ(bitmap_size(strip).cx, 4 * side);
    ASSERT_EQ(bitmap_size(strip).cy, 3 * side);
    std::vector<COLORREF> pixels = pixels_of(strip);
    HWND parent = message_log::create("parent", 0, WS_POPUP | WS_VISIBLE, RECT{0, 0, 200, 100});
    const struct {
        const char* name;
        DWORD style;
        // The state that fills this row's checked columns. For the three-state box it is the
        // indeterminate one, since its plain checked mark is not in the strip.
        WPARAM checked;
    } rows[] = {{"check box", BS_CHECKBOX, BST_CHECKED}, {"radio button", BS_RADIOBUTTON, BST_CHECKED},
                {"three-state box", BS_3STATE, BST_INDETERMINATE}};
    const struct {
        const char* name;
        bool checked, pushed;
    } columns[] = {{"plain", false, false}, {"checked", true, false}, {"pushed", false, true}, {"pushed, checked", true, true}};
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 4; ++column) {
            // The button is exactly as high as its mark, so centring can't shift the mark up or
            // down, and the empty text leaves nothing else to draw. The mark is expected in the
            // first 13 of the 40 columns, from 10, 10 of a parent at the screen's origin.
            HWND button = CreateWindowExA(0, "BUTTON", "", WS_CHILD | WS_VISIBLE | rows[row].style, 10, 10, 40, side, parent,
                                          nullptr, GetModuleHandleA(nullptr), nullptr);
            // Both states are set by message, with no mouse input: BM_SETCHECK for the mark,
            // BM_SETSTATE for the pushed look. They must precede run_until_idle, which lets the
            // button paint before the screen is read.
            SendMessageA(button, BM_SETCHECK, columns[column].checked ? rows[row].checked : BST_UNCHECKED, 0);
            SendMessageA(button, BM_SETSTATE, columns[column].pushed, 0);
            harness.run_until_idle();
            // The strip is one array with rows of 52 pixels. The cell's row and y pick the line,
            // its column and x the place in it: the first pixel of row 1, column 2 is at 13 * 52 +
            // 26 = 702.
            for (int y = 0; y < side; ++y)
                for (int x = 0; x < side; ++x)
                    ASSERT_EQ(pixels[static_cast<size_t>(row * side + y) * 4 * side + column * side + x] & 0xFFFFFF,
                              harness.pixel(10 + x, 10 + y) & 0xFFFFFF)
                        << rows[row].name << ", " << columns[column].name << ": " << x << "," << y;
            // The next button takes the same place, so this one must be gone first.
            DestroyWindow(button);
        }
    DeleteObject(strip);
}

TEST_F(PictureLoading, AnUnknownSystemBitmapIsNull) {
    // Clears whatever earlier calls left, so that the code read below can only come from this
    // load.
    SetLastError(0);
    EXPECT_EQ(LoadBitmapA(nullptr, MAKEINTRESOURCE(1)), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_RESOURCE_NAME_NOT_FOUND));
}

TEST_F(PictureLoading, ABitmapFileHasThePixelsImageMagickWrote) {
    // The header of Windows 3 and the longer one of later versions.
    for (const char* format : {"BMP3", "BMP"}) {
        std::string file = std::string("pic_") + format + ".bmp";
        // At three bytes a pixel a row of five takes 15 bytes and is padded to 16, so a reader
        // that forgets the padding goes wrong from the second row on. The background has three
        // different channels, which shows red and blue exchanged.
        magick("-size 5x3 xc:'#102030' -fill '#C08040' -draw 'point 4,0' -draw 'point 0,2' -type TrueColor", file,
               std::string(format) + ":");
        // ImageMagick wrote to the host's directory for the drive; LoadImageA is given the same
        // file by its Windows path.
        std::string path = "C:\\" + file;
        HBITMAP bitmap = static_cast<HBITMAP>(LoadImageA(nullptr, path.c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE));
        ASSERT_NE(bitmap, nullptr) << format;
        EXPECT_EQ(bitmap_size(bitmap).cx, 5);
        EXPECT_EQ(bitmap_size(bitmap).cy, 3);
        EXPECT_EQ(pixel_of(bitmap, 0, 0), RGB(0x10, 0x20, 0x30));
        EXPECT_EQ(pixel_of(bitmap, 4, 0), RGB(0xC0, 0x80, 0x40)) << "the top row is the file's last";
        // Rows are stored bottom up, so this pixel is the first in the file's pixel data.
        EXPECT_EQ(pixel_of(bitmap, 0, 2), RGB(0xC0, 0x80, 0x40));
        DeleteObject(bitmap);
    }
}

// Bitmaps asked for at a size: each source is loaded at its own size as the reference, then at the
// size asked. The sizes are whole multiples, or the source is made of uniform blocks, so that every
// nearest-pixel rule gives the same pixels.
struct BitmapSizeCase {
    const char* name;
    const char* source;  // a file of drive C:, or nullptr for the program's bitmap 206
    // Zero keeps the source's own measure in that direction alone: 6, 0 turns the 3 x 2 file into
    // 6 x 2.
    int cx, cy;
    UINT flags;
    int width, height;  // of the bitmap given
};

void PrintTo(const BitmapSizeCase& c, std::ostream* os) { *os << c.name; }

class BitmapSizes : public PictureLoading, public ::testing::WithParamInterface<BitmapSizeCase> {
public:
    // Loads the current row's source, so the test can ask for it twice with different sizes. A
    // file needs LR_LOADFROMFILE and a null instance; the resource comes from the test program's
    // own module.
    HBITMAP load(int cx, int cy, UINT flags) {
        const BitmapSizeCase& c = GetParam();
        if (!c.source) return static_cast<HBITMAP>(LoadImageA(GetModuleHandleA(nullptr), MAKEINTRESOURCE(206), IMAGE_BITMAP, cx, cy, flags));
        std::string path = std::string("C:\\") + c.source;
        return static_cast<HBITMAP>(LoadImageA(nullptr, path.c_str(), IMAGE_BITMAP, cx, cy, flags | LR_LOADFROMFILE));
    }
};


TEST_P(BitmapSizes, AreStretchedToTheSizeAsked) {
    const BitmapSizeCase& c = GetParam();
    // Six colours in three columns and two rows, also as blocks of three by three pixels.
    const std::string six = "-size 3x2 xc:white -fill '#FF0000' -draw 'point 0,0' -fill '#00FF00' -draw 'point 1,0' "
                            "-fill '#0000FF' -draw 'point 2,0' -fill '#808000' -draw 'point 0,1' "
                            "-fill '#008080' -draw 'point 1,1' -type TrueColor";
    // Five points are drawn on white and the sixth pixel, at 2, 1, stays white, so each of the six
    // has a colour of its own and a mix-up of any two shows.
    magick(six, "six.bmp", "BMP3:");
    // Scaling by 300% repeats each pixel, which gives 9 x 6 in uniform blocks.
    magick(six + " -scale 300%", "blocks.bmp", "BMP3:");
    // Two colours only, so the source of the bit depth check is one bit deep.
    magick("-size 2x2 xc:white -fill black -draw 'point 0,0' -draw 'point 1,1' -type Bilevel", "mono.bmp", "BMP3:");
    HBITMAP own = load(0, 0, 0);
    HBITMAP sized = load(c.cx, c.cy, c.flags);
    ASSERT_NE(own, nullptr);
    ASSERT_NE(sized, nullptr);
    // Without LR_SHARED every load makes a new bitmap, even for the same source and size, so both
    // handles are deleted at the end.
    EXPECT_NE(own, sized);
    SIZE from = bitmap_size(own);
    ASSERT_EQ(bitmap_size(sized).cx, c.width);
    ASSERT_EQ(bitmap_size(sized).cy, c.height);
    BITMAP own_info{}, sized_info{};
    GetObjectA(own, sizeof own_info, &own_info);
    GetObjectA(sized, sizeof sized_info, &sized_info);
    // Stretching must keep the depth of the source: a one-bit bitmap may not come back in the
    // screen's format.
    EXPECT_EQ(sized_info.bmBitsPixel, own_info.bmBitsPixel) << "a two-colour bitmap stays one";
    std::vector<COLORREF> reference = pixels_of(own), pixels = pixels_of(sized);
    for (int y = 0; y < c.height; ++y)
        for (int x = 0; x < c.width; ++x) {
            // Each pixel comes from the source pixel at its scaled position, rounded down. For 3 x
            // 2 enlarged to 9 x 4, the pixel at 5, 2 takes column 5 * 3 / 9 = 1 and row 2 * 2 / 4
            // = 1, index 4. For 9 x 6 reduced to 3 x 2, the pixel at 1, 1 takes 3, 3, a corner of
            // its block, and the rest of that block has the same colour.
            COLORREF expected = reference[static_cast<size_t>(y * from.cy / c.height) * from.cx + x * from.cx / c.width];
            ASSERT_EQ(pixels[static_cast<size_t>(y) * c.width + x], expected) << x << "," << y;
        }
    DeleteObject(own);
    DeleteObject(sized);
}

// The resource is 220 x 280, so its rows double both measures or triple the width alone, which
// keeps to whole multiples.
INSTANTIATE_TEST_SUITE_P(
    Sizes, BitmapSizes,
    ::testing::Values(BitmapSizeCase{"file_own_size", "six.bmp", 0, 0, 0, 3, 2},
                      BitmapSizeCase{"file_default_size_is_its_own", "six.bmp", 0, 0, LR_DEFAULTSIZE, 3, 2},
                      BitmapSizeCase{"file_enlarged", "six.bmp", 9, 4, 0, 9, 4},
                      BitmapSizeCase{"file_widened_only", "six.bmp", 6, 0, LR_DEFAULTSIZE, 6, 2},
                      BitmapSizeCase{"file_heightened_only", "six.bmp", 0, 6, 0, 3, 6},
                      BitmapSizeCase{"file_reduced", "blocks.bmp", 3, 2, 0, 3, 2},
                      BitmapSizeCase{"two_colour_file_enlarged", "mono.bmp", 8, 4, 0, 8, 4},
                      BitmapSizeCase{"resource_own_size", nullptr, 0, 0, LR_DEFAULTSIZE, 220, 280},
                      BitmapSizeCase{"resource_enlarged", nullptr, 440, 560, 0, 440, 560},
                      BitmapSizeCase{"resource_widened_only", nullptr, 660, 0, 0, 660, 280}),
    [](const auto& info) { return std::string(info.param.name); });

// An .ico of a red 16 x 16 image and a blue 32 x 32 one.
struct IconFileCase {
    const char* name;
    int cx, cy;
    UINT flags;
    // Width and height expected of the icon, which is square in every row.
    int side;
    // Tells which of the two images was chosen, also after stretching has changed its size.
    COLORREF colour;
};

void PrintTo(const IconFileCase& c, std::ostream* os) { *os << c.name; }

class IconFiles : public PictureLoading, public ::testing::WithParamInterface<IconFileCase> {};

TEST_P(IconFiles, GiveTheNearestImageAtTheSizeAsked) {
    const IconFileCase& c = GetParam();
    // The shell needs the parentheses escaped, and the C++ string needs the backslashes doubled.
    // They keep the second -size to the blue image. Red is written first, so it is the first entry
    // of the directory.
    magick("-size 16x16 xc:red \\( -size 32x32 xc:blue \\)", "two.ico");
    HICON icon = static_cast<HICON>(LoadImageA(nullptr, "C:\\two.ico", IMAGE_ICON, c.cx, c.cy, c.flags | LR_LOADFROMFILE));
    ASSERT_NE(icon, nullptr);
    ICONINFO info{};
    ASSERT_TRUE(GetIconInfo(icon, &info));
    EXPECT_EQ(bitmap_size(info.hbmColor).cx, c.side);
    EXPECT_EQ(bitmap_size(info.hbmColor).cy, c.side);
    // Both images are of one colour, so the middle pixel is enough to tell them apart.
    EXPECT_EQ(pixel_of(info.hbmColor, c.side / 2, c.side / 2), c.colour);
    // GetIconInfo makes new bitmaps for its caller, so they are deleted here besides the icon
    // itself.
    DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
    DestroyIcon(icon);
}

// With zero sizes the flag decides: without it the first image's own 16 is used, with
// LR_DEFAULTSIZE the system's icon size, 32. At 48 there is no exact match, so the nearer blue
// image is stretched by half.
INSTANTIATE_TEST_SUITE_P(
    Sizes, IconFiles,
    ::testing::Values(IconFileCase{"own_size_of_the_first", 0, 0, 0, 16, RGB(255, 0, 0)},
                      IconFileCase{"default_size", 0, 0, LR_DEFAULTSIZE, 32, RGB(0, 0, 255)},
                      IconFileCase{"small", 16, 16, 0, 16, RGB(255, 0, 0)},
                      IconFileCase{"large", 32, 32, 0, 32, RGB(0, 0, 255)},
                      IconFileCase{"stretched", 48, 48, 0, 48, RGB(0, 0, 255)}),
    [](const auto& info) { return std::string(info.param.name); });

// A .cur keeps its pointing pixel in its directory; the image is read as a cursor's.
TEST_F(PictureLoading, ACursorFileLoads) {
    magick("-size 32x32 xc:navy", "pointer.cur", "CUR:");
    HCURSOR cursor = static_cast<HCURSOR>(LoadImageA(nullptr, "C:\\pointer.cur", IMAGE_CURSOR, 0, 0, LR_LOADFROMFILE));
    ASSERT_NE(cursor, nullptr);
    ICONINFO info{};
    ASSERT_TRUE(GetIconInfo(cursor, &info));
    EXPECT_EQ(bitmap_size(info.hbmColor).cx, 32);
    // Navy has blue alone, at half strength, so exchanged channels or a lost palette would show.
    EXPECT_EQ(pixel_of(info.hbmColor, 16, 16), RGB(0, 0, 0x80));
    DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
    DestroyIcon(cursor);
}

struct BrokenFileCase {
    const char* name;
    const char* file;
    // Picks both the good file that is made, .bmp or .ico, and the kind of image LoadImageA is
    // asked for.
    UINT type;
    int keep;  // bytes of a good file kept, or -1 for text that is no picture
    DWORD error;
};

void PrintTo(const BrokenFileCase& c, std::ostream* os) { *os << c.name; }

class BrokenFiles : public PictureLoading, public ::testing::WithParamInterface<BrokenFileCase> {};

TEST_P(BrokenFiles, GiveNullAndSayWhy) {
    const BrokenFileCase& c = GetParam();
    std::string good = std::string("good") + (c.type == IMAGE_BITMAP ? ".bmp" : ".ico");
    magick("-size 8x8 xc:green -type TrueColor", good, c.type == IMAGE_BITMAP ? "BMP3:" : "");
    // Cuts a good file short, so all that is kept is valid and only the missing end can make the
    // load fail.
    if (c.keep >= 0) write(c.file, read(good).substr(0, static_cast<size_t>(c.keep)));
    else write(c.file, "not a picture at all, only words");
    std::string path = std::string("C:\\") + c.file;
    SetLastError(0);
    EXPECT_EQ(LoadImageA(nullptr, path.c_str(), c.type, 0, 0, LR_LOADFROMFILE), nullptr);
    EXPECT_EQ(GetLastError(), c.error);
}

// A bitmap's headers take 14 + 40 bytes: 20 ends inside the second, and 80 leaves 26 bytes of
// pixels, one row of 24 and a piece of the next. An icon's directory takes 6 bytes and 16 for its
// one entry: 10 ends inside the entry, 60 leaves 38 bytes of the image.
INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenFiles,
    ::testing::Values(BrokenFileCase{"bitmap_cut_in_its_rows", "cut.bmp", IMAGE_BITMAP, 80, ERROR_INVALID_DATA},
                      BrokenFileCase{"bitmap_cut_in_its_header", "short.bmp", IMAGE_BITMAP, 20, ERROR_INVALID_DATA},
                      BrokenFileCase{"text_as_bitmap", "words.bmp", IMAGE_BITMAP, -1, ERROR_INVALID_DATA},
                      BrokenFileCase{"icon_cut_in_its_image", "cut.ico", IMAGE_ICON, 60, ERROR_INVALID_DATA},
                      BrokenFileCase{"icon_cut_in_its_directory", "dir.ico", IMAGE_ICON, 10, ERROR_INVALID_DATA},
                      BrokenFileCase{"text_as_icon", "words.ico", IMAGE_ICON, -1, ERROR_INVALID_DATA}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PictureLoading, AMissingFileSaysSo) {
    // Cleared once for both loads. That is enough because the two codes differ: the path error
    // left by the first can't pass for the file error of the second.
    SetLastError(0);
    // Here the directory itself is missing, while below only the file is, in the root that exists;
    // each has its own code.
    EXPECT_EQ(LoadImageA(nullptr, "C:\\nowhere\\none.bmp", IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PATH_NOT_FOUND));
    EXPECT_EQ(LoadImageA(nullptr, "C:\\none.ico", IMAGE_ICON, 0, 0, LR_LOADFROMFILE), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
}

}  // namespace
