/* The backdrop: a screen-sized blue ramp with the title, built once and copied at every paint. */
#include "setup.h"

#define RAMP_COLORS 256

HBITMAP hBitmap;
LPVOID lpvBits;
HPALETTE hPalette;
HFONT hFont;
int starting;
static int nulpal;
static LOGFONT kelFont1;

static const char szTitle[] = "Quenvale - Setup";

void FillRamp(LPBYTE lpBits, int width, int height, DWORD sizeImage)
{
    DWORD rowLength = sizeImage / height;
    int every = height / 255;
    int pal = 255;
    int chevery = 0;
    int row;

    for (row = 0; row < height; row++) {
        FillMemory(lpBits + (DWORD)row * rowLength, width, (BYTE)pal);
        if (chevery < every) {
            chevery++;
        } else {
            if (pal > 0)
                pal--;
            chevery = 0;
        }
    }
}

static void FillHeader(LPBITMAPINFOHEADER lpbi)
{
    lpbi->biSize = sizeof(BITMAPINFOHEADER);
    lpbi->biWidth = xRES;
    lpbi->biHeight = yRES;
    lpbi->biPlanes = 1;
    lpbi->biBitCount = 8;
    lpbi->biCompression = BI_RGB;
    lpbi->biSizeImage = (DWORD)(((8 * xRES + 31) & ~31) / 8) * yRES;
    lpbi->biXPelsPerMeter = 0;
    lpbi->biYPelsPerMeter = 0;
    lpbi->biClrUsed = RAMP_COLORS;
    lpbi->biClrImportant = 0;
}

/* Index i shows blue i, in the colour table and in the logical palette alike. */
static void CreateRampPalette(LPBITMAPINFO lpbi)
{
    HGLOBAL hPal = GlobalAlloc(GHND, sizeof(LOGPALETTE) + (RAMP_COLORS - 1) * sizeof(PALETTEENTRY));
    LPLOGPALETTE lpPal;
    int i;

    if (!hPal) {
        nulpal = 1;
        return;
    }
    lpPal = (LPLOGPALETTE)GlobalLock(hPal);
    if (!lpPal) {
        nulpal = 1;
        GlobalFree(hPal);
        return;
    }
    lpPal->palVersion = 0x300;
    lpPal->palNumEntries = RAMP_COLORS;
    for (i = 0; i < RAMP_COLORS; i++) {
        lpPal->palPalEntry[i].peRed = 0;
        lpPal->palPalEntry[i].peGreen = 0;
        lpPal->palPalEntry[i].peBlue = (BYTE)i;
        lpPal->palPalEntry[i].peFlags = PC_NOCOLLAPSE;
        lpbi->bmiColors[i].rgbBlue = (BYTE)i;
        lpbi->bmiColors[i].rgbGreen = 0;
        lpbi->bmiColors[i].rgbRed = 0;
        lpbi->bmiColors[i].rgbReserved = 0;
    }
    hPalette = CreatePalette(lpPal);
    if (!hPalette)
        nulpal = 1;
    GlobalUnlock(hPal);
    GlobalFree(hPal);
}

int Loading(HWND hwnd)
{
    HGLOBAL hHeader;
    LPBITMAPINFO lpbi;
    HDC hdc;

    nulpal = 0;
    hHeader = GlobalAlloc(GHND, sizeof(BITMAPINFOHEADER) + RAMP_COLORS * sizeof(RGBQUAD));
    if (!hHeader)
        return 0;
    lpbi = (LPBITMAPINFO)GlobalLock(hHeader);
    if (!lpbi) {
        GlobalFree(hHeader);
        return 0;
    }
    FillHeader(&lpbi->bmiHeader);
    CreateRampPalette(lpbi);

    hdc = GetDC(hwnd);
    hBitmap = CreateDIBSection(hdc, lpbi, DIB_RGB_COLORS, &lpvBits, NULL, 0);
    ReleaseDC(hwnd, hdc);

    if (!hBitmap || !lpvBits) {
        if (hBitmap)
            DeleteObject(hBitmap);
        hBitmap = NULL;
    } else if (!nulpal) {
        FillRamp((LPBYTE)lpvBits, lpbi->bmiHeader.biWidth, lpbi->bmiHeader.biHeight, lpbi->bmiHeader.biSizeImage);
    }
    GlobalUnlock(hHeader);
    GlobalFree(hHeader);
    return 0;
}

HFONT CreateKelFont(void)
{
    kelFont1.lfHeight = 42;
    kelFont1.lfWidth = 20;
    kelFont1.lfEscapement = 0;
    kelFont1.lfOrientation = 0;
    kelFont1.lfWeight = FW_HEAVY;
    kelFont1.lfItalic = 0;
    kelFont1.lfUnderline = 0;
    kelFont1.lfStrikeOut = 0;
    kelFont1.lfCharSet = DEFAULT_CHARSET;
    kelFont1.lfOutPrecision = OUT_DEFAULT_PRECIS;
    kelFont1.lfClipPrecision = CLIP_DEFAULT_PRECIS;
    kelFont1.lfQuality = PROOF_QUALITY;
    kelFont1.lfPitchAndFamily = DEFAULT_PITCH | FF_ROMAN;
    kelFont1.lfFaceName[0] = '\0';
    return CreateFontIndirect(&kelFont1);
}

/* The title goes into the picture once: a navy copy, and a bright one over it. */
static void DrawTitle(HDC hdc)
{
    HDC hdcMem = CreateCompatibleDC(hdc);
    HPALETTE hOldPal = NULL;
    HGDIOBJ hOldBitmap, hOldFont;

    if (hPalette)
        hOldPal = SelectPalette(hdcMem, hPalette, FALSE);
    hOldBitmap = SelectObject(hdcMem, hBitmap);
    hOldFont = SelectObject(hdcMem, hFont);
    SetBkMode(hdcMem, TRANSPARENT);
    SetTextColor(hdcMem, RGB(0, 0, 128));
    TextOut(hdcMem, 10, 10, szTitle, lstrlen(szTitle));
    SetTextColor(hdcMem, PALETTERGB(0, 0, 255));
    TextOut(hdcMem, 13, 11, szTitle, lstrlen(szTitle));
    if (hOldFont)
        SelectObject(hdcMem, hOldFont);
    if (hOldPal)
        SelectPalette(hdcMem, hOldPal, FALSE);
    if (hOldBitmap)
        SelectObject(hdcMem, hOldBitmap);
    DeleteDC(hdcMem);
}

LRESULT MsgPaint(HWND hwnd, UINT uMessage, WPARAM wparam, LPARAM lparam)
{
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(hwnd, &ps);

    if (hBitmap) {
        if (starting == 1) {
            starting = 0;
            DrawTitle(hdc);
        }
        paintMap(hdc);
    }
    EndPaint(hwnd, &ps);
    return 0;
}

int paintMap(HDC hdc)
{
    HDC hdcMem = CreateCompatibleDC(hdc);
    HPALETTE hOldPal = NULL, hOldPalMem = NULL;
    HGDIOBJ hOldBitmap;

    if (hPalette) {
        hOldPal = SelectPalette(hdc, hPalette, FALSE);
        RealizePalette(hdc);
        hOldPalMem = SelectPalette(hdcMem, hPalette, FALSE);
    }
    hOldBitmap = SelectObject(hdcMem, hBitmap);
    SetStretchBltMode(hdc, COLORONCOLOR);
    BitBlt(hdc, 0, 0, xRES, yRES, hdcMem, 0, 0, SRCCOPY);
    if (hOldPal)
        SelectPalette(hdc, hOldPal, FALSE);
    if (hOldPalMem)
        SelectPalette(hdcMem, hOldPalMem, FALSE);
    if (hOldBitmap)
        SelectObject(hdcMem, hOldBitmap);
    DeleteDC(hdcMem);
    return 0;
}
