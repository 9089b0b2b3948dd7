/* A four-function calculator whose main window is a dialog template of its own window class:
   the buttons are pressed with the mouse or by typing their characters, Enter is the default
   button "=", and Escape or Delete clear through the accelerator table. */
#include <windows.h>
#include <windowsx.h>
#include <tchar.h>

#include "resource.h"

#define MAX_DIGITS 9

static LONG lFirst;          /* the number before the pending operator */
static TCHAR chOperator;     /* the pending operator, or 0 */
static BOOL fNewNumber = TRUE;

static void ShowNumber(HWND hwnd, LONG value)
{
    SetDlgItemInt(hwnd, IDC_DISPLAY, (UINT)value, TRUE);
}

static void ShowError(HWND hwnd)
{
    SetDlgItemText(hwnd, IDC_DISPLAY, TEXT("Error"));
    lFirst = 0;
    chOperator = 0;
    fNewNumber = TRUE;
}

/* The number on the display; "Error" reads as nothing. */
static LONG Shown(HWND hwnd, BOOL *pfNumber)
{
    return (LONG)GetDlgItemInt(hwnd, IDC_DISPLAY, pfNumber, TRUE);
}

/* First op second, in 64 bits so that a result out of range is seen rather than wrapped. */
static BOOL Calculate(LONG first, TCHAR op, LONG second, LONG *result)
{
    LONGLONG r;

    switch (op) {
    case '+': r = (LONGLONG)first + second; break;
    case '-': r = (LONGLONG)first - second; break;
    case '*': r = (LONGLONG)first * second; break;
    case '/':
        if (second == 0)
            return FALSE;
        r = first / second;
        break;
    default: r = second; break;
    }
    if (r > MAXLONG || r < -MAXLONG)
        return FALSE;
    *result = (LONG)r;
    return TRUE;
}

static void PressDigit(HWND hwnd, int digit)
{
    BOOL fNumber;
    LONG shown = Shown(hwnd, &fNumber);
    TCHAR szText[16];

    if (fNewNumber || !fNumber) {
        ShowNumber(hwnd, digit);
        fNewNumber = digit == 0;
        return;
    }
    GetDlgItemText(hwnd, IDC_DISPLAY, szText, sizeof szText / sizeof szText[0]);
    if (_tcslen(szText) >= MAX_DIGITS + (shown < 0)) {
        MessageBeep(0);
        return;
    }
    ShowNumber(hwnd, shown * 10 + (shown < 0 ? -digit : digit));
}

static void PressOperator(HWND hwnd, TCHAR op)
{
    BOOL fNumber;
    LONG shown = Shown(hwnd, &fNumber);
    LONG result;

    if (!fNumber) {
        MessageBeep(0);
        return;
    }
    if (!fNewNumber || op == '=') {
        if (chOperator && !Calculate(lFirst, chOperator, shown, &result)) {
            ShowError(hwnd);
            return;
        }
        if (chOperator)
            ShowNumber(hwnd, shown = result);
    }
    lFirst = shown;
    chOperator = op == '=' ? 0 : op;
    fNewNumber = TRUE;
}

static void Press(HWND hwnd, int id)
{
    BOOL fNumber;
    LONG shown;

    if (id >= '0' && id <= '9')
        PressDigit(hwnd, id - '0');
    else if (id == 'C') {
        lFirst = 0;
        chOperator = 0;
        fNewNumber = TRUE;
        ShowNumber(hwnd, 0);
    } else if (id == IDC_BACK) {
        shown = Shown(hwnd, &fNumber);
        if (!fNewNumber && fNumber)
            ShowNumber(hwnd, shown / 10);
    } else
        PressOperator(hwnd, (TCHAR)id);
    /* The calculator keeps the focus, so that typed characters reach it. */
    SetFocus(hwnd);
}

static void Calc_OnCommand(HWND hwnd, int id, HWND hwndCtl, UINT codeNotify)
{
    if (id == IDOK)
        id = '=';
    if (id == IDCANCEL)
        return;
    Press(hwnd, id);
}

/* A typed character presses the button it names, which flashes as if clicked. */
static void Calc_OnChar(HWND hwnd, TCHAR ch, int cRepeat)
{
    HWND hwndButton;

    ch = (TCHAR)_totupper(ch);
    if (ch == '\r')
        ch = '=';
    hwndButton = GetDlgItem(hwnd, ch);
    if (!hwndButton) {
        MessageBeep(0);
        return;
    }
    Button_SetState(hwndButton, TRUE);
    Press(hwnd, ch);
    Button_SetState(hwndButton, FALSE);
}

static void Calc_OnDestroy(HWND hwnd)
{
    PostQuitMessage(0);
}

LRESULT CALLBACK WndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
        HANDLE_MSG(hwnd, WM_COMMAND, Calc_OnCommand);
        HANDLE_MSG(hwnd, WM_CHAR, Calc_OnChar);
        HANDLE_MSG(hwnd, WM_DESTROY, Calc_OnDestroy);
    }
    /* DefWindowProc rather than DefDlgProc: the dialog manager would hand the focus back to a
       button, and the calculator keeps it itself. */
    return DefWindowProc(hwnd, message, wParam, lParam);
}

int WINAPI _tWinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPTSTR szCmdLine, int iCmdShow)
{
    static const TCHAR szAppName[] = _T("Calc");
    WNDCLASS wndclass;
    HWND hwnd;
    HACCEL hAccel;
    MSG msg;

    wndclass.style = CS_HREDRAW | CS_VREDRAW;
    wndclass.lpfnWndProc = WndProc;
    wndclass.cbClsExtra = 0;
    wndclass.cbWndExtra = DLGWINDOWEXTRA;
    wndclass.hInstance = hInstance;
    wndclass.hIcon = LoadIcon(NULL, IDI_APPLICATION);
    wndclass.hCursor = LoadCursor(NULL, IDC_ARROW);
    wndclass.hbrBackground = (HBRUSH)(COLOR_BTNFACE + 1);
    wndclass.lpszMenuName = NULL;
    wndclass.lpszClassName = szAppName;
    if (!RegisterClass(&wndclass))
        return 0;

    hwnd = CreateDialog(hInstance, szAppName, NULL, NULL);
    if (!hwnd)
        return 0;
    hAccel = LoadAccelerators(hInstance, szAppName);
    ShowWindow(hwnd, iCmdShow);
    SetFocus(hwnd);

    while (GetMessage(&msg, NULL, 0, 0)) {
        if (TranslateAccelerator(hwnd, hAccel, &msg))
            continue;
        if (!IsDialogMessage(hwnd, &msg)) {
            TranslateMessage(&msg);
            DispatchMessage(&msg);
        }
    }
    return (int)msg.wParam;
}
