/* A colour mixer: a modeless dialog with a vertical scroll bar for each of red, green and blue,
   each track in its own colour, the value under each bar and a sample of the mixed colour.
   The bars answer the mouse and, with the focus, the arrow keys, Page Up and Down, Home and End;
   Tab moves between them through IsDialogMessage. */
#include <windows.h>
#include <windowsx.h>
#include <tchar.h>

#include "resource.h"

#define COLOURS 3
#define MAX_LEVEL 255
#define PAGE 16

static const COLORREF acrTrack[COLOURS] = {RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 0, 255)};
static HBRUSH ahbrTrack[COLOURS];
static HBRUSH hbrSample;
static int aiLevel[COLOURS];

/* The colour a control belongs to, or -1. */
static int ColourOf(HWND hwndCtl)
{
    int id = GetDlgCtrlID(hwndCtl);
    return id >= IDC_RED && id < IDC_RED + COLOURS ? id - IDC_RED : -1;
}

static void ShowSample(HWND hwnd)
{
    if (hbrSample)
        DeleteBrush(hbrSample);
    hbrSample = CreateSolidBrush(RGB(aiLevel[0], aiLevel[1], aiLevel[2]));
    InvalidateRect(GetDlgItem(hwnd, IDC_SAMPLE), NULL, TRUE);
}

/* Where a scroll request takes a level; the thumb's position comes with the two thumb codes. */
static int NewLevel(int level, UINT code, int thumb)
{
    switch (code) {
    case SB_LINEUP: level -= 1; break;
    case SB_LINEDOWN: level += 1; break;
    case SB_PAGEUP: level -= PAGE; break;
    case SB_PAGEDOWN: level += PAGE; break;
    case SB_TOP: level = 0; break;
    case SB_BOTTOM: level = MAX_LEVEL; break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: level = thumb; break;
    default: break;
    }
    return max(0, min(MAX_LEVEL, level));
}

static BOOL Mixer_OnInitDialog(HWND hwnd, HWND hwndFocus, LPARAM lParam)
{
    int i;

    for (i = 0; i < COLOURS; i++) {
        ahbrTrack[i] = CreateSolidBrush(acrTrack[i]);
        ScrollBar_SetRange(GetDlgItem(hwnd, IDC_RED + i), 0, MAX_LEVEL, FALSE);
    }
    ShowSample(hwnd);
    return TRUE;
}

static void Mixer_OnVScroll(HWND hwnd, HWND hwndCtl, UINT code, int pos)
{
    int colour = ColourOf(hwndCtl);
    int level;

    if (colour < 0)
        return;
    level = NewLevel(aiLevel[colour], code, pos);
    if (level == aiLevel[colour])
        return;
    aiLevel[colour] = level;
    ScrollBar_SetPos(hwndCtl, level, TRUE);
    SetDlgItemInt(hwnd, IDC_RED_VALUE + colour, (UINT)level, FALSE);
    ShowSample(hwnd);
}

/* Each bar's track in its colour, the sample in the mix. */
static HBRUSH Mixer_OnCtlColor(HWND hwnd, HDC hdc, HWND hwndChild, int type)
{
    int colour = ColourOf(hwndChild);

    if (type == CTLCOLOR_SCROLLBAR && colour >= 0)
        return ahbrTrack[colour];
    if (type == CTLCOLOR_STATIC && GetDlgCtrlID(hwndChild) == IDC_SAMPLE)
        return hbrSample;
    return NULL;
}

static void Mixer_OnClose(HWND hwnd)
{
    DestroyWindow(hwnd);
}

static void Mixer_OnDestroy(HWND hwnd)
{
    int i;

    for (i = 0; i < COLOURS; i++)
        DeleteBrush(ahbrTrack[i]);
    DeleteBrush(hbrSample);
    PostQuitMessage(0);
}

static INT_PTR CALLBACK MixerDlgProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG:
        return HANDLE_WM_INITDIALOG(hwnd, wParam, lParam, Mixer_OnInitDialog);
    case WM_VSCROLL:
        HANDLE_WM_VSCROLL(hwnd, wParam, lParam, Mixer_OnVScroll);
        return TRUE;
    case WM_CTLCOLORSCROLLBAR:
        return (INT_PTR)HANDLE_WM_CTLCOLORSCROLLBAR(hwnd, wParam, lParam, Mixer_OnCtlColor);
    case WM_CTLCOLORSTATIC:
        return (INT_PTR)HANDLE_WM_CTLCOLORSTATIC(hwnd, wParam, lParam, Mixer_OnCtlColor);
    case WM_CLOSE:
        HANDLE_WM_CLOSE(hwnd, wParam, lParam, Mixer_OnClose);
        return TRUE;
    case WM_DESTROY:
        HANDLE_WM_DESTROY(hwnd, wParam, lParam, Mixer_OnDestroy);
        return TRUE;
    }
    return FALSE;
}

int WINAPI _tWinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPTSTR szCmdLine, int iCmdShow)
{
    HWND hwnd;
    MSG msg;

    hwnd = CreateDialog(hInstance, MAKEINTRESOURCE(IDD_MIXER), NULL, MixerDlgProc);
    if (!hwnd)
        return 0;
    ShowWindow(hwnd, iCmdShow);

    while (GetMessage(&msg, NULL, 0, 0)) {
        if (!IsDialogMessage(hwnd, &msg)) {
            TranslateMessage(&msg);
            DispatchMessage(&msg);
        }
    }
    return (int)msg.wParam;
}
