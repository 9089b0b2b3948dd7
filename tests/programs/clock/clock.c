/* An analog clock: a round face of sixty dots and three hands, drawn in MM_ISOTROPIC so that the
   face stays round however the window is shaped, and moved on by a one-second timer from the
   local time. */
#include <windows.h>
#include <math.h>

#include "resource.h"

#define ID_TIMER 1
#define TWO_PI (2 * 3.14159265358979)

static const TCHAR szAppName[] = TEXT("Clock");

/* The logical window is 2000 units across with the origin in the middle and y pointing up. */
static void SetIsotropic(HDC hdc, int cxClient, int cyClient)
{
    SetMapMode(hdc, MM_ISOTROPIC);
    SetWindowExtEx(hdc, 1000, 1000, NULL);
    SetViewportExtEx(hdc, cxClient / 2, -cyClient / 2, NULL);
    SetViewportOrgEx(hdc, cxClient / 2, cyClient / 2, NULL);
}

/* Turns points about the origin clockwise by angle degrees. */
static void RotatePoints(POINT pt[], int count, int angle)
{
    double radians = TWO_PI * angle / 360;
    double s = sin(radians), c = cos(radians);
    int i;

    for (i = 0; i < count; i++) {
        POINT p = pt[i];
        pt[i].x = (int)(p.x * c + p.y * s);
        pt[i].y = (int)(p.y * c - p.x * s);
    }
}

static void DrawFace(HDC hdc)
{
    int angle;

    SelectObject(hdc, GetStockObject(BLACK_BRUSH));
    for (angle = 0; angle < 360; angle += 6) {
        POINT centre = {0, 900};
        int radius = angle % 30 ? 20 : 60; /* the hours have larger dots */

        RotatePoints(&centre, 1, angle);
        Ellipse(hdc, centre.x - radius, centre.y + radius, centre.x + radius, centre.y - radius);
    }
}

static void DrawHands(HDC hdc, const SYSTEMTIME *st, BOOL fSecondOnly)
{
    static const POINT hands[3][5] = {
        {{0, -150}, {100, 0}, {0, 600}, {-100, 0}, {0, -150}},
        {{0, -200}, {50, 0}, {0, 800}, {-50, 0}, {0, -200}},
        {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 800}},
    };
    int angles[3];
    int i;

    angles[0] = (st->wHour * 30) % 360 + st->wMinute / 2;
    angles[1] = st->wMinute * 6;
    angles[2] = st->wSecond * 6;
    for (i = fSecondOnly ? 2 : 0; i < 3; i++) {
        POINT pt[5];

        memcpy(pt, hands[i], sizeof pt);
        RotatePoints(pt, 5, angles[i]);
        Polyline(hdc, pt, 5);
    }
}

LRESULT CALLBACK WndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    static int cxClient, cyClient;
    static SYSTEMTIME stPrevious;
    SYSTEMTIME st;
    HDC hdc;
    PAINTSTRUCT ps;
    HPEN hpenHands;

    switch (message) {
    case WM_CREATE:
        SetTimer(hwnd, ID_TIMER, 1000, NULL);
        GetLocalTime(&stPrevious);
        return 0;

    case WM_SIZE:
        cxClient = LOWORD(lParam);
        cyClient = HIWORD(lParam);
        return 0;

    case WM_TIMER:
        GetLocalTime(&st);
        if (st.wSecond != stPrevious.wSecond || st.wMinute != stPrevious.wMinute) {
            stPrevious = st;
            InvalidateRect(hwnd, NULL, TRUE);
        }
        return 0;

    case WM_PAINT:
        hdc = BeginPaint(hwnd, &ps);
        SetIsotropic(hdc, cxClient, cyClient);
        DrawFace(hdc);
        hpenHands = CreatePen(PS_SOLID, 20, RGB(0, 0, 128));
        SelectObject(hdc, hpenHands);
        DrawHands(hdc, &stPrevious, FALSE);
        SelectObject(hdc, GetStockObject(BLACK_PEN));
        DeleteObject(hpenHands);
        EndPaint(hwnd, &ps);
        return 0;

    case WM_DESTROY:
        KillTimer(hwnd, ID_TIMER);
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

int WINAPI WinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, PSTR szCmdLine, int iCmdShow)
{
    HWND hwnd;
    MSG msg;
    WNDCLASSEX wndclass;

    wndclass.cbSize = sizeof(wndclass);
    wndclass.style = CS_HREDRAW | CS_VREDRAW;
    wndclass.lpfnWndProc = WndProc;
    wndclass.cbClsExtra = 0;
    wndclass.cbWndExtra = 0;
    wndclass.hInstance = hInstance;
    wndclass.hIcon = LoadIcon(hInstance, MAKEINTRESOURCE(IDI_CLOCK));
    wndclass.hIconSm = (HICON)LoadImage(hInstance, MAKEINTRESOURCE(IDI_CLOCK), IMAGE_ICON, 16, 16, 0);
    wndclass.hCursor = LoadCursor(NULL, IDC_ARROW);
    wndclass.hbrBackground = (HBRUSH)GetStockObject(WHITE_BRUSH);
    wndclass.lpszMenuName = NULL;
    wndclass.lpszClassName = szAppName;

    if (!RegisterClassEx(&wndclass)) {
        MessageBox(NULL, TEXT("The window class could not be registered."), szAppName, MB_ICONERROR);
        return 0;
    }

    hwnd = CreateWindow(szAppName, TEXT("Analog Clock"), WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT, 360, 280,
                        NULL, NULL, hInstance, NULL);
    ShowWindow(hwnd, iCmdShow);
    UpdateWindow(hwnd);

    while (GetMessage(&msg, NULL, 0, 0)) {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    return (int)msg.wParam;
}
