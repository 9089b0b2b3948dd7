#include "resource/system_bitmaps.h"

#include <array>
#include <iterator>
#include <span>

namespace w32::res {
namespace {

// One part DrawFrameControl draws, a check box's size, at its place in the bitmap.
struct Part {
    int x, y;
    UINT type, state;
};

struct SystemBitmap {
    WORD number;
    int width, height;
    std::span<const Part> parts;  // the whole bitmap is one part when empty
    UINT type = 0, state = 0;     // that part
};

constexpr int arrow_side = 16;   // SM_CXVSCROLL, SM_CYVSCROLL
constexpr int mark_side = 13;    // SM_CXMENUCHECK, SM_CYMENUCHECK
constexpr int button_width = 16; // a caption button: SM_CXSIZE - 2 by SM_CYSIZE - 4
constexpr int button_height = 14;

// Check boxes, radio buttons and three-state boxes in rows; plain, checked, pushed, and pushed
// and checked in columns, each a check box's size.
constexpr UINT check_box_rows[] = {DFCS_BUTTONCHECK, DFCS_BUTTONRADIO, DFCS_BUTTON3STATE};
constexpr UINT check_box_columns[] = {0, DFCS_CHECKED, DFCS_PUSHED, DFCS_PUSHED | DFCS_CHECKED};
constexpr int strip_columns = std::size(check_box_columns), strip_rows = std::size(check_box_rows);

constexpr auto check_box_strip = [] {
    std::array<Part, strip_columns * strip_rows> parts{};
    for (int row = 0; row < strip_rows; ++row)
        for (int column = 0; column < strip_columns; ++column)
            parts[row * strip_columns + column] = Part{column * mark_side, row * mark_side, DFC_BUTTON,
                                                       check_box_rows[row] | check_box_columns[column]};
    return parts;
}();

constexpr SystemBitmap system_bitmaps[] = {
    {OBM_UPARROW, arrow_side, arrow_side, {}, DFC_SCROLL, DFCS_SCROLLUP},
    {OBM_DNARROW, arrow_side, arrow_side, {}, DFC_SCROLL, DFCS_SCROLLDOWN},
    {OBM_LFARROW, arrow_side, arrow_side, {}, DFC_SCROLL, DFCS_SCROLLLEFT},
    {OBM_RGARROW, arrow_side, arrow_side, {}, DFC_SCROLL, DFCS_SCROLLRIGHT},
    {OBM_UPARROWD, arrow_side, arrow_side, {}, DFC_SCROLL, DFCS_SCROLLUP | DFCS_PUSHED},
    {OBM_DNARROWD, arrow_side, arrow_side, {}, DFC_SCROLL, DFCS_SCROLLDOWN | DFCS_PUSHED},
    {OBM_LFARROWD, arrow_side, arrow_side, {}, DFC_SCROLL, DFCS_SCROLLLEFT | DFCS_PUSHED},
    {OBM_RGARROWD, arrow_side, arrow_side, {}, DFC_SCROLL, DFCS_SCROLLRIGHT | DFCS_PUSHED},
    {OBM_UPARROWI, arrow_side, arrow_side, {}, DFC_SCROLL, DFCS_SCROLLUP | DFCS_INACTIVE},
    {OBM_DNARROWI, arrow_side, arrow_side, {}, DFC_SCROLL, DFCS_SCROLLDOWN | DFCS_INACTIVE},
    {OBM_LFARROWI, arrow_side, arrow_side, {}, DFC_SCROLL, DFCS_SCROLLLEFT | DFCS_INACTIVE},
    {OBM_RGARROWI, arrow_side, arrow_side, {}, DFC_SCROLL, DFCS_SCROLLRIGHT | DFCS_INACTIVE},
    {OBM_COMBO, arrow_side, arrow_side, {}, DFC_SCROLL, DFCS_SCROLLCOMBOBOX},
    // The box where a window's two scroll bars meet, and the sizing corner: both the size grip.
    {OBM_SIZE, arrow_side, arrow_side, {}, DFC_SCROLL, DFCS_SCROLLSIZEGRIP},
    {OBM_BTSIZE, arrow_side, arrow_side, {}, DFC_SCROLL, DFCS_SCROLLSIZEGRIP},
    {OBM_CLOSE, button_width, button_height, {}, DFC_CAPTION, DFCS_CAPTIONCLOSE},
    {OBM_REDUCE, button_width, button_height, {}, DFC_CAPTION, DFCS_CAPTIONMIN},
    {OBM_ZOOM, button_width, button_height, {}, DFC_CAPTION, DFCS_CAPTIONMAX},
    {OBM_RESTORE, button_width, button_height, {}, DFC_CAPTION, DFCS_CAPTIONRESTORE},
    {OBM_REDUCED, button_width, button_height, {}, DFC_CAPTION, DFCS_CAPTIONMIN | DFCS_PUSHED},
    {OBM_ZOOMD, button_width, button_height, {}, DFC_CAPTION, DFCS_CAPTIONMAX | DFCS_PUSHED},
    {OBM_RESTORED, button_width, button_height, {}, DFC_CAPTION, DFCS_CAPTIONRESTORE | DFCS_PUSHED},
    {OBM_CHECK, mark_side, mark_side, {}, DFC_MENU, DFCS_MENUCHECK},
    {OBM_MNARROW, mark_side, mark_side, {}, DFC_MENU, DFCS_MENUARROW},
    {OBM_CHECKBOXES, strip_columns * mark_side, strip_rows * mark_side, check_box_strip},
};

const SystemBitmap* find_system_bitmap(LPCSTR name) {
    if (!IS_INTRESOURCE(name)) return nullptr;
    WORD number = LOWORD(reinterpret_cast<ULONG_PTR>(name));
    for (const SystemBitmap& b : system_bitmaps)
        if (b.number == number) return &b;
    return nullptr;
}

// The parts stand on the face colour, which shows where they leave pixels alone (the corners
// of a radio button).
void draw_parts(HDC dc, const SystemBitmap& bitmap) {
    RECT all{0, 0, bitmap.width, bitmap.height};
    FillRect(dc, &all, GetSysColorBrush(COLOR_3DFACE));
    if (bitmap.parts.empty()) {
        DrawFrameControl(dc, &all, bitmap.type, bitmap.state);
        return;
    }
    for (const Part& part : bitmap.parts) {
        RECT place{part.x, part.y, part.x + mark_side, part.y + mark_side};
        DrawFrameControl(dc, &place, part.type, part.state);
    }
}

}  // namespace

HBITMAP load_system_bitmap(LPCSTR name) {
    const SystemBitmap* found = find_system_bitmap(name);
    if (!found) return nullptr;
    HBITMAP bitmap = CreateBitmap(found->width, found->height, 1, 32, nullptr);  // as the screen's pixels
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, bitmap);
    draw_parts(dc, *found);
    SelectObject(dc, old);
    DeleteDC(dc);
    return bitmap;
}

}  // namespace w32::res
