#include "resource/system_bitmaps.h"

namespace w32::res {
namespace {

struct SystemBitmap {
    WORD number;
    int width, height;
    UINT type, state;  // what DrawFrameControl draws into it
};

constexpr int arrow_side = 16;  // SM_CXVSCROLL, SM_CYVSCROLL
constexpr int mark_side = 13;   // SM_CXMENUCHECK, SM_CYMENUCHECK

constexpr SystemBitmap system_bitmaps[] = {
    {OBM_UPARROW, arrow_side, arrow_side, DFC_SCROLL, DFCS_SCROLLUP},
    {OBM_DNARROW, arrow_side, arrow_side, DFC_SCROLL, DFCS_SCROLLDOWN},
    {OBM_LFARROW, arrow_side, arrow_side, DFC_SCROLL, DFCS_SCROLLLEFT},
    {OBM_RGARROW, arrow_side, arrow_side, DFC_SCROLL, DFCS_SCROLLRIGHT},
    {OBM_UPARROWD, arrow_side, arrow_side, DFC_SCROLL, DFCS_SCROLLUP | DFCS_PUSHED},
    {OBM_DNARROWD, arrow_side, arrow_side, DFC_SCROLL, DFCS_SCROLLDOWN | DFCS_PUSHED},
    {OBM_LFARROWD, arrow_side, arrow_side, DFC_SCROLL, DFCS_SCROLLLEFT | DFCS_PUSHED},
    {OBM_RGARROWD, arrow_side, arrow_side, DFC_SCROLL, DFCS_SCROLLRIGHT | DFCS_PUSHED},
    {OBM_UPARROWI, arrow_side, arrow_side, DFC_SCROLL, DFCS_SCROLLUP | DFCS_INACTIVE},
    {OBM_DNARROWI, arrow_side, arrow_side, DFC_SCROLL, DFCS_SCROLLDOWN | DFCS_INACTIVE},
    {OBM_LFARROWI, arrow_side, arrow_side, DFC_SCROLL, DFCS_SCROLLLEFT | DFCS_INACTIVE},
    {OBM_RGARROWI, arrow_side, arrow_side, DFC_SCROLL, DFCS_SCROLLRIGHT | DFCS_INACTIVE},
    {OBM_COMBO, arrow_side, arrow_side, DFC_SCROLL, DFCS_SCROLLCOMBOBOX},
    {OBM_CLOSE, 16, 14, DFC_CAPTION, DFCS_CAPTIONCLOSE},  // a caption button: SM_CXSIZE - 2 by SM_CYSIZE - 4
    {OBM_CHECK, mark_side, mark_side, DFC_MENU, DFCS_MENUCHECK},
    {OBM_MNARROW, mark_side, mark_side, DFC_MENU, DFCS_MENUARROW},
};

const SystemBitmap* find_system_bitmap(LPCSTR name) {
    if (!IS_INTRESOURCE(name)) return nullptr;
    WORD number = LOWORD(reinterpret_cast<ULONG_PTR>(name));
    for (const SystemBitmap& b : system_bitmaps)
        if (b.number == number) return &b;
    return nullptr;
}

}  // namespace

HBITMAP load_system_bitmap(LPCSTR name) {
    const SystemBitmap* found = find_system_bitmap(name);
    if (!found) return nullptr;
    HBITMAP bitmap = CreateBitmap(found->width, found->height, 1, 32, nullptr);  // as the screen's pixels
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, bitmap);
    RECT all{0, 0, found->width, found->height};
    DrawFrameControl(dc, &all, found->type, found->state);
    SelectObject(dc, old);
    DeleteDC(dc);
    return bitmap;
}

}  // namespace w32::res
