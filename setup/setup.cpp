/* The entry point, the backdrop window and the step sequencer. */
#include "setup.h"

HINSTANCE hInst;
// Assigned when CreateWindowEx returns, so it is still NULL while WM_CREATE is handled; MsgCreate
// therefore works with its own hwnd.
HWND hwndMain;
UINT_PTR idTimer;
char szAppName[CCH_APPNAME];
char workdir[CCH_PATH];
int xRES, yRES;

// The installation directory. RecoverUnfinished borrows it for the directory of an old record and
// empties it again before the steps begin.
char rec[CCH_PATH];
char gDirNew[CCH_NAME];
char rgch1[CCH_PATH];
SECURITY_ATTRIBUTES secure;
HBITMAP hbmSide;
int icon1, icon2, icon3;
int endDirList;

extern int starting;
extern HFONT hFont;

static const MSD rgmsd[] = {
    {WM_CREATE, MsgCreate},
    {WM_COMMAND, MsgCommand},
    {WM_DESTROY, MsgDestroy},
    {WM_TIMER, MsgTimer},
    {WM_PAINT, MsgPaint},
};
static const MSDI msdiMain = {sizeof(rgmsd) / sizeof(MSD), rgmsd, edwpWindow};

static const CMD rgcmd[] = {
    {CMD_EXIT, CmdExit},
};
static const CMDI cmdiMain = {sizeof(rgcmd) / sizeof(CMD), rgcmd, edwpWindow};

const char szCancelQuestion[] = "Are you sure you want to cancel the setup?";

static const char szErrorText1[] = "An error was ocured.\nYou can send me an email on: ";
static const char szErrorText2[] = "\nwith your error message for a instruction how to setup this progam";

int WINAPI WinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPSTR lpCmdLine, int nCmdShow)
{
    WNDCLASS wc;
    HACCEL hAccel;
    MSG msg;

    LoadString(hInstance, IDS_APPNAME, szAppName, CCH_APPNAME);
    hInst = hInstance;
    // Runs before the window exists, and so before any step timer: an old copy is rolled back
    // before a new one can start, and rec and CreDir are free again.
    RecoverUnfinished();

    wc.style = CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = WndProc;
    wc.cbClsExtra = 0;
    wc.cbWndExtra = 0;
    wc.hInstance = hInstance;
    wc.hIcon = LoadIcon(hInstance, MAKEINTRESOURCE(IDI_MONITOR));
    wc.hCursor = LoadCursor(NULL, IDC_ARROW);
    // A class background given as a system colour is its index plus one, so that index 0 is not
    // taken for no brush.
    wc.hbrBackground = (HBRUSH)(COLOR_MENUTEXT + 1);
    wc.lpszMenuName = szAppName;
    wc.lpszClassName = szAppName;
    if (!RegisterClass(&wc) && !RegisterClass(&wc))
        return 0;

    // The size of zero does not last: WM_CREATE arrives during this call, and MsgCreate stretches
    // the window over the screen.
    hwndMain = CreateWindowEx(0, szAppName, szAppName, WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_VISIBLE,
                              0, 0, 0, 0, NULL, NULL, hInstance, NULL);
    if (!hwndMain)
        return 0;
    UpdateWindow(hwndMain);

    hAccel = LoadAccelerators(hInstance, szAppName);
    while (GetMessage(&msg, NULL, 0, 0)) {
        // A key that was translated has already been sent on as a command, so it must not be
        // dispatched a second time.
        if (!TranslateAccelerator(msg.hwnd, hAccel, &msg)) {
            TranslateMessage(&msg);
            DispatchMessage(&msg);
        }
    }
    return (int)msg.wParam;
}

LRESULT CALLBACK WndProc(HWND hwnd, UINT uMessage, WPARAM wparam, LPARAM lparam)
{
    return DispMessage(&msdiMain, hwnd, uMessage, wparam, lparam);
}

LRESULT MsgCreate(HWND hwnd, UINT uMessage, WPARAM wparam, LPARAM lparam)
{
    HDC hdc = GetDC(hwnd);
    xRES = GetDeviceCaps(hdc, HORZRES);
    yRES = GetDeviceCaps(hdc, VERTRES);
    ReleaseDC(hwnd, hdc);

    SetWindowPos(hwnd, HWND_TOP, 0, 0, xRES, yRES, SWP_NOACTIVATE);
    GetCurrentDirectory(CCH_WORKDIR, workdir);
    Loading(hwnd);
    starting = 1;
    hFont = CreateKelFont();
    // The first step waits for a timer because hwndMain is not yet set here. The tick is delivered
    // by the message loop, after the window has been fully created.
    idTimer = SetTimer(hwnd, STEP_AGREE, STEP_PERIOD, NULL);
    return 0;
}

LRESULT MsgCommand(HWND hwnd, UINT uMessage, WPARAM wparam, LPARAM lparam)
{
    return DispCommand(&cmdiMain, hwnd, wparam, lparam);
}

LRESULT CmdExit(HWND hwnd, WORD wCommand, WORD wNotify, HWND hwndCtrl)
{
    // Leads to MsgDestroy, whose quit message ends the loop in WinMain with exit code 0.
    DestroyWindow(hwnd);
    return 0;
}

LRESULT MsgDestroy(HWND hwnd, UINT uMessage, WPARAM wparam, LPARAM lparam)
{
    PostQuitMessage(0);
    return 0;
}

static void StopStep(void)
{
    // The timer repeats, and dialogs and message boxes run message loops of their own. Left
    // running, it would start the same step again inside itself.
    KillTimer(hwndMain, idTimer);
}

/* The closing message boxes end the run: the window goes, and with it the message loop. */
static void EndRun(LPCSTR lpText, LPCSTR lpCaption, UINT uType)
{
    StopStep();
    MessageBox(hwndMain, lpText, lpCaption, uType);
    DestroyWindow(hwndMain);
}

static void ShowError(void)
{
    // Each sizeof counts a terminator, so the joined text, which needs only one, fits with two
    // characters to spare.
    char szText[sizeof(szErrorText1) + sizeof(SETUP_SUPPORT_EMAIL) + sizeof(szErrorText2)];

    lstrcpy(szText, szErrorText1);
    lstrcat(szText, SETUP_SUPPORT_EMAIL);
    lstrcat(szText, szErrorText2);
    EndRun(szText, "Setup error", MB_OK | MB_ICONEXCLAMATION);
}

LRESULT MsgTimer(HWND hwnd, UINT uMessage, WPARAM wparam, LPARAM lparam)
{
    // The timer's identifier is the step itself: whoever sets a timer with STEP_COPY gets CmdCop
    // at the next tick.
    switch (wparam) {
    case STEP_AGREE:
        StopStep();
        CmdAgree(hwndMain, 0, 0, NULL);
        break;
    case STEP_DIR:
        StopStep();
        CmdiDir(hwndMain, 0, 0, NULL);
        break;
    case STEP_COPY:
        StopStep();
        CmdCop(hwndMain, 0, 0, NULL);
        break;
    // The one step that leaves its timer running here: every tick calls disp again for the next
    // row of the copy.
    case STEP_COPYFILE:
        disp();
        break;
    case STEP_SUCCESS:
        EndRun("Quenvale was successfully installed", "Setup", MB_OK | MB_ICONINFORMATION);
        break;
    case STEP_ERROR:
        ShowError();
        break;
    case STEP_CANCEL:
        EndRun("Program will exit", "Setup canceled", MB_OK | MB_ICONEXCLAMATION);
        break;
    }
    return 0;
}

/* A dialog's "Cancel": the step timer stops while the user is asked; "Yes" ends the dialog
   and the run goes to the cancellation step, "No" leaves the dialog as it was. */
BOOL ConfirmCancel(HWND hdlg, LPCSTR lpText, LPCSTR lpCaption)
{
    // After "No" the timer stays stopped, as nothing here sets it again. After "Yes" it is set for
    // the cancellation step, whose closing message ends the run.
    KillTimer(hwndMain, idTimer);
    if (MessageBox(hdlg, lpText, lpCaption, MB_YESNO | MB_ICONQUESTION) != IDYES)
        return FALSE;
    EndDialog(hdlg, 0);
    idTimer = SetTimer(hwndMain, STEP_CANCEL, STEP_PERIOD, NULL);
    return TRUE;
}
