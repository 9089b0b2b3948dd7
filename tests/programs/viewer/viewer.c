/* A line viewer: a hundred numbered lines in a window with a vertical scroll bar and a menu bar.
   The View menu chooses the spacing of the lines (a radio pair of check marks set as the menu
   opens) and goes back to the top when the view has moved; Help shows a message box. */
#include <windows.h>

#include "resource.h"

#define LINES 100

static int cyLine = 20;  /* the spacing of the lines, from the View menu */
static int iTop;         /* the first line shown */
static int cyClient;

static int LinesShown(void)
{
    return max(1, cyClient / cyLine);
}

static void SetScroll(HWND hwnd)
{
    SCROLLINFO si;

    si.cbSize = sizeof si;
    si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    si.nMin = 0;
    si.nMax = LINES - 1;
    si.nPage = (UINT)LinesShown();
    si.nPos = iTop;
    SetScrollInfo(hwnd, SB_VERT, &si, TRUE);
}

static void ScrollTo(HWND hwnd, int iLine)
{
    iLine = max(0, min(iLine, LINES - LinesShown()));
    if (iLine == iTop)
        return;
    iTop = iLine;
    SetScroll(hwnd);
    InvalidateRect(hwnd, NULL, TRUE);
}

static void OnVScroll(HWND hwnd, WPARAM wParam)
{
    switch (LOWORD(wParam)) {
    case SB_LINEUP: ScrollTo(hwnd, iTop - 1); break;
    case SB_LINEDOWN: ScrollTo(hwnd, iTop + 1); break;
    case SB_PAGEUP: ScrollTo(hwnd, iTop - LinesShown()); break;
    case SB_PAGEDOWN: ScrollTo(hwnd, iTop + LinesShown()); break;
    case SB_TOP: ScrollTo(hwnd, 0); break;
    case SB_BOTTOM: ScrollTo(hwnd, LINES); break;
    case SB_THUMBTRACK: ScrollTo(hwnd, (short)HIWORD(wParam)); break;
    }
}

static void OnCommand(HWND hwnd, int id)
{
    switch (id) {
    case IDM_FILE_EXIT: SendMessage(hwnd, WM_CLOSE, 0, 0); break;
    case IDM_VIEW_WIDE:
    case IDM_VIEW_NARROW:
        cyLine = id == IDM_VIEW_WIDE ? 20 : 14;
        SetScroll(hwnd);
        InvalidateRect(hwnd, NULL, TRUE);
        break;
    case IDM_VIEW_TOP: ScrollTo(hwnd, 0); break;
    case IDM_HELP_ABOUT:
        MessageBox(hwnd, TEXT("Viewer shows a hundred lines."), TEXT("About Viewer"), MB_OK | MB_ICONINFORMATION);
        break;
    }
}

static void OnPaint(HWND hwnd)
{
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(hwnd, &ps);
    TCHAR szLine[32];
    int i;

    SetBkMode(hdc, TRANSPARENT);
    for (i = iTop; i < LINES && (i - iTop) * cyLine < cyClient; i++)
        TextOut(hdc, 8, (i - iTop) * cyLine + 2, szLine, wsprintf(szLine, TEXT("Line %d"), i + 1));
    EndPaint(hwnd, &ps);
}

LRESULT CALLBACK WndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    HMENU hmenu;

    switch (message) {
    case WM_SIZE:
        cyClient = HIWORD(lParam);
        SetScroll(hwnd);
        return 0;
    case WM_INITMENUPOPUP:
        /* The marks show the view as it is when the menu opens. */
        hmenu = (HMENU)wParam;
        if (GetMenuItemID(hmenu, 0) == IDM_VIEW_WIDE) {
            CheckMenuRadioItem(hmenu, IDM_VIEW_WIDE, IDM_VIEW_NARROW, cyLine == 20 ? IDM_VIEW_WIDE : IDM_VIEW_NARROW,
                               MF_BYCOMMAND);
            EnableMenuItem(hmenu, IDM_VIEW_TOP, MF_BYCOMMAND | (iTop ? MF_ENABLED : MF_GRAYED));
        }
        return 0;
    case WM_COMMAND: OnCommand(hwnd, LOWORD(wParam)); return 0;
    case WM_VSCROLL: OnVScroll(hwnd, wParam); return 0;
    case WM_KEYDOWN:
        if (wParam == VK_NEXT)
            SendMessage(hwnd, WM_VSCROLL, SB_PAGEDOWN, 0);
        else if (wParam == VK_PRIOR)
            SendMessage(hwnd, WM_VSCROLL, SB_PAGEUP, 0);
        return 0;
    case WM_PAINT: OnPaint(hwnd); return 0;
    case WM_DESTROY: PostQuitMessage(0); return 0;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

int WINAPI WinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, PSTR szCmdLine, int iCmdShow)
{
    static const TCHAR szAppName[] = TEXT("Viewer");
    WNDCLASS wndclass;
    HWND hwnd;
    HACCEL hAccel;
    MSG msg;

    wndclass.style = CS_HREDRAW | CS_VREDRAW;
    wndclass.lpfnWndProc = WndProc;
    wndclass.cbClsExtra = 0;
    wndclass.cbWndExtra = 0;
    wndclass.hInstance = hInstance;
    wndclass.hIcon = LoadIcon(NULL, IDI_APPLICATION);
    wndclass.hCursor = LoadCursor(NULL, IDC_ARROW);
    wndclass.hbrBackground = (HBRUSH)GetStockObject(WHITE_BRUSH);
    wndclass.lpszMenuName = MAKEINTRESOURCE(IDM_VIEWER);
    wndclass.lpszClassName = szAppName;
    if (!RegisterClass(&wndclass))
        return 0;

    hwnd = CreateWindow(szAppName, TEXT("Viewer"), WS_OVERLAPPEDWINDOW | WS_VSCROLL, 40, 40, 320, 240, NULL, NULL,
                        hInstance, NULL);
    hAccel = LoadAccelerators(hInstance, MAKEINTRESOURCE(IDM_VIEWER));
    ShowWindow(hwnd, iCmdShow);
    UpdateWindow(hwnd);

    while (GetMessage(&msg, NULL, 0, 0)) {
        if (!TranslateAccelerator(hwnd, hAccel, &msg)) {
            TranslateMessage(&msg);
            DispatchMessage(&msg);
        }
    }
    return (int)msg.wParam;
}
