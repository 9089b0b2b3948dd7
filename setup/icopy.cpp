/* The decompressing-status dialog: the install manifest expanded one row per tick of the copy
   timer, the status line and the scaled status bar, and the rollback on cancel or failure,
   which gives back the files that the rows replaced. */
#include <lzexpand.h>
#include <stdlib.h>

#include "setup.h"

#define CCH_STEP 40
#define CCH_STATUS 500
/* A directory of CCH_PATH characters, a separator and a manifest name. */
#define CCH_COPYPATH 2200
#define COPY_PERIOD 50
#define BAR_PARTS 12
#define BAR_DIGITS 5
#define BAR_TOP 2
#define BAR_BOTTOM 18

/* The install manifest, copied in table order: the compressed names on the medium and the names
   they are installed under. */
static const char stepa[CROWS][CCH_STEP] = {
    "tarvin.vd_", "moslen.vd_", "quenvale.cf_", "murvex.dl_", "tolvin.dl_",
    "pendro.dl_", "skarnel.dl_", "vetrusk1.dl_", "quenvale.ex_", "quenhelp.hl_",
    "notes.wr_", "sample.bm_", "sample.gi_", "remove~1.ex_",
};
static const char stepa1[CROWS][CCH_STEP] = {
    "\\tarvin.vdt", "\\moslen.vdt", "\\quenvale.cfg", "\\murvex.dll", "\\tolvin.dll",
    "\\pendro.dll", "\\skarnel.dll", "\\vetrusk1.dll", "\\quenvale.exe", "\\quenhelp.hlp",
    "\\notes.wri", "\\sample.bmp", "\\sample.gif", "\\removeapp.exe",
};

static const char szCopyCancelQuestion[] =
    "Are you sure you want to cancel the setup?\nAll installed files will be removed.";
static const char szStatusFormat[] = "FROM: %s  TO: %s";

static int a;
static HWND hw;
HWND hwBox;
static HFONT hFont;
static int stopDel;
static int moze;
static char sveCop[CCH_STATUS];
static char fCopy[CCH_COPYPATH];
static char fCopy1[CCH_COPYPATH];
static OFSTRUCT of, of1;
char szKept[CROWS][CCH_KEPT];
static char szKeptPath[CCH_COPYPATH];
/* The number behind the last kept name tried. */
static int nKept;

/* The scaled status bar */
static int xStatMax;
static int statKvot[BAR_DIGITS];
static int isStatKvot[BAR_DIGITS];
static int statQ;
RECT rcStat;
static HDC hdcStat;
static HBRUSH hBrushStat;
static HGDIOBJ hOldBrushStat;

static INT_PTR CALLBACK CopProc(HWND hwnd, UINT uMessage, WPARAM wparam, LPARAM lparam);
static LRESULT MsgCopCommand(HWND hwnd, UINT uMessage, WPARAM wparam, LPARAM lparam);
static LRESULT MsgCopInit(HWND hwnd, UINT uMessage, WPARAM wparam, LPARAM lparam);
static LRESULT CmdCopDone(HWND hwnd, WORD wCommand, WORD wNotify, HWND hwndCtrl);

static const MSD rgmsdCop[] = {
    {WM_COMMAND, MsgCopCommand},
    {WM_INITDIALOG, MsgCopInit},
};
static const MSDI msdiCop = {sizeof(rgmsdCop) / sizeof(MSD), rgmsdCop, edwpNone};

static const CMD rgcmdCop[] = {
    {IDCANCEL, CmdCopDone},
};
static const CMDI cmdiCop = {sizeof(rgcmdCop) / sizeof(CMD), rgcmdCop, edwpNone};

/* The scaled status bar: W / parts carried to four decimals, the digits added up exactly, so
   that the columns of a whole run come to the full width. */

void StartScaleStatusBar(unsigned int parts)
{
    div_t d;

    GetClientRect(hwBox, &rcStat);
    xStatMax = rcStat.right;
    d = div(xStatMax, (int)parts);
    statKvot[0] = d.quot;
    for (statQ = 1; statQ < BAR_DIGITS; statQ++) {
        d = div(10 * d.rem, (int)parts);
        statKvot[statQ] = d.quot;
    }
    ZeroMemory(isStatKvot, sizeof(isStatKvot));
    SetRect(&rcStat, 0, BAR_TOP, 1, BAR_BOTTOM);
    hdcStat = GetDC(hwBox);
    hBrushStat = CreateSolidBrush(RGB(0, 0, 255));
    hOldBrushStat = SelectObject(hdcStat, hBrushStat);
}

static void FillStatColumn(void)
{
    FillRect(hdcStat, &rcStat, hBrushStat);
    if (xStatMax > rcStat.right) {
        rcStat.left++;
        rcStat.right++;
    } else {
        rcStat.left = 0;
        rcStat.right = 1;
    }
}

/* The whole columns of a part are drawn one advance late, with the carry of the advance that
   draws them. */
void ProcessScaleStatusBar(void)
{
    for (statQ = BAR_DIGITS - 1; statQ >= 1; statQ--) {
        isStatKvot[statQ] += statKvot[statQ];
        if (isStatKvot[statQ] >= 10) {
            isStatKvot[statQ - 1]++;
            isStatKvot[statQ] -= 10;
        }
    }
    if (statKvot[0] != 0) {
        while (isStatKvot[0] != 0) {
            FillStatColumn();
            isStatKvot[0]--;
        }
        isStatKvot[0] = statKvot[0];
    } else if (isStatKvot[0] > 0) {
        FillStatColumn();
        isStatKvot[0]--;
    }
}

void EndScaleStatusBar(void)
{
    if (hOldBrushStat)
        SelectObject(hdcStat, hOldBrushStat);
    ReleaseDC(hwBox, hdcStat);
    DeleteObject(hBrushStat);
    hdcStat = NULL;
}

/* Cancel and failure end the dialog in mid-run: the bar lets go of what it holds, if it holds
   anything yet. */
static void DropScaleStatusBar(void)
{
    if (hdcStat)
        EndScaleStatusBar();
}

/* The dialog */

LRESULT CmdCop(HWND hwnd, WORD wCommand, WORD wNotify, HWND hwndCtrl)
{
    DialogBoxParam(hInst, "IDD_COPY", hwnd, CopProc, 0);
    return 0;
}

static INT_PTR CALLBACK CopProc(HWND hwnd, UINT uMessage, WPARAM wparam, LPARAM lparam)
{
    return DispMessage(&msdiCop, hwnd, uMessage, wparam, lparam);
}

static LRESULT MsgCopCommand(HWND hwnd, UINT uMessage, WPARAM wparam, LPARAM lparam)
{
    return DispCommand(&cmdiCop, hwnd, wparam, lparam);
}

static LRESULT MsgCopInit(HWND hwnd, UINT uMessage, WPARAM wparam, LPARAM lparam)
{
    hFont = (HFONT)SendMessage(hwnd, WM_GETFONT, 0, 0);
    hwBox = GetDlgItem(hwnd, IDC_COPY_BAR);
    hw = hwnd;
    a = 0;
    moze = 0;
    stopDel = 0;
    nKept = 0;
    idTimer = SetTimer(hwndMain, STEP_COPYFILE, COPY_PERIOD, NULL);
    return TRUE;
}

/* The next tick answers the request, between two rows. */
static LRESULT CmdCopDone(HWND hwnd, WORD wCommand, WORD wNotify, HWND hwndCtrl)
{
    stopDel = 1;
    return 1;
}

static void DestPath(int row)
{
    lstrcpyn(fCopy1, rec, CCH_PATH);
    lstrcat(fCopy1, stepa1[row]);
}

static void KeptPath(int row)
{
    lstrcpyn(szKeptPath, rec, CCH_PATH);
    lstrcat(szKeptPath, "\\");
    lstrcat(szKeptPath, szKept[row]);
}

/* A kept file that is not there was never moved: the file it names is still in place. */
static BOOL RestoreRow(int row)
{
    if (szKept[row][0] == '\0') {
        DeleteFile(fCopy1);
        return TRUE;
    }
    KeptPath(row);
    if (GetFileAttributes(szKeptPath) == INVALID_FILE_ATTRIBUTES && GetLastError() == ERROR_FILE_NOT_FOUND)
        return TRUE;
    DeleteFile(fCopy1);
    return MoveFile(szKeptPath, fCopy1);
}

/* The rollback: the rows this run changed, the last one first, each back as it was before the
   run; then the directory if the setup made it (only an empty one goes). */
BOOL delInst(int ap)
{
    BOOL fAllBack = TRUE;
    int i;

    for (i = ap - 1; i >= 0; i--) {
        DestPath(i);
        if (!RestoreRow(i))
            fAllBack = FALSE;
    }
    if (CreDir == 1)
        RemoveDirectory(rec);
    return fAllBack;
}

void DropKept(int ap)
{
    int i;

    for (i = 0; i < ap; i++)
        if (szKept[i][0] != '\0') {
            KeptPath(i);
            DeleteFile(szKeptPath);
        }
}

/* The record goes only once the rollback is whole; otherwise the next start tries again. */
static void RollBack(int ap)
{
    if (delInst(ap))
        ForgetRecord();
}

/* ap counts the rows to roll back: those before the failing one, and the failing one itself when
   it has begun to change its destination. */
static void errCop(int ap)
{
    KillTimer(hwndMain, idTimer);
    wsprintf(rgch1, "Unable to copy a file:\nFrom=%s\nTo=%s\nProgram will exit", fCopy, fCopy1);
    MessageBox(hw, rgch1, "Error", MB_OK | MB_ICONERROR);
    DropScaleStatusBar();
    RollBack(ap);
    EndDialog(hw, 0);
    idTimer = SetTimer(hwndMain, STEP_ERROR, STEP_PERIOD, NULL);
}

static void AskCancel(void)
{
    if (ConfirmCancel(hw, szCopyCancelQuestion, "Question")) {
        DropScaleStatusBar();
        RollBack(a);
        return;
    }
    idTimer = SetTimer(hwndMain, STEP_COPYFILE, STEP_PERIOD, NULL);
    stopDel = 0;
}

/* Every row is in place: the kept files go. The record says so first, so that a setup stopped
   meanwhile finishes the deletions at its next start rather than undo a complete copy. */
static void DropAllKept(void)
{
    if (!RecordCopied())
        ForgetRecord();
    DropKept(CROWS);
    ForgetRecord();
}

static void CopFinish(void)
{
    DropAllKept();
    EndScaleStatusBar();
    KillTimer(hwndMain, idTimer);
    EndDialog(hw, 0);
    CmdShortCut(hwndMain, 0, 0, NULL);
}

static void DrawStatus(HDC hdc, int row)
{
    wsprintf(sveCop, szStatusFormat, stepa[row], stepa1[row]);
    TextOut(hdc, 10, 10, sveCop, lstrlen(sveCop));
}

/* Drawn straight into the dialog, not in its paint: the light grey overdraws the previous row's
   line, then the row about to be copied is named in black. */
static void ShowStatus(void)
{
    HDC hdc = GetDC(hw);
    HGDIOBJ hOldFont = SelectObject(hdc, hFont);

    SetBkMode(hdc, TRANSPARENT);
    if (a == 0) {
        StartScaleStatusBar(BAR_PARTS);
    } else {
        SetTextColor(hdc, RGB(194, 194, 194));
        DrawStatus(hdc, a - 1);
        ProcessScaleStatusBar();
    }
    SetTextColor(hdc, RGB(0, 0, 0));
    DrawStatus(hdc, a);
    if (hOldFont)
        SelectObject(hdc, hOldFont);
    ReleaseDC(hw, hdc);
}

/* The first name of the kept form that nothing in the installation directory has. */
static BOOL FindKeptName(int row)
{
    while (nKept < 0xFFFFF) {
        KeptName(szKept[row], ++nKept);
        KeptPath(row);
        if (GetFileAttributes(szKeptPath) == INVALID_FILE_ATTRIBUTES && GetLastError() == ERROR_FILE_NOT_FOUND)
            return TRUE;
    }
    szKept[row][0] = '\0';
    return FALSE;
}

/* Before the row writes its destination it is recorded, and a file there is kept aside by a
   rename, which keeps its bytes, times and attributes. A read-only file and a folder are
   refused, as the destination's open would refuse them. FALSE when the destination is still as
   it was. */
static BOOL KeepDestination(void)
{
    DWORD dwAttr = GetFileAttributes(fCopy1);

    szKept[a][0] = '\0';
    if (dwAttr == INVALID_FILE_ATTRIBUTES)
        return RecordRow(a, szKept[a]);
    if (dwAttr & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY))
        return FALSE;
    if (!FindKeptName(a) || !RecordRow(a, szKept[a]))
        return FALSE;
    return MoveFile(fCopy1, szKeptPath);
}

/* Both handles are closed before a failure is handled, so that the rollback can delete the
   failing row's destination. */
static void CopyRow(void)
{
    INT hSource;
    INT hDest;
    LONG lCopied;

    lstrcpyn(fCopy, workdir, CCH_PATH);
    lstrcat(fCopy, "\\");
    lstrcat(fCopy, stepa[a]);
    DestPath(a);
    if (!KeepDestination()) {
        errCop(a);
        return;
    }

    hSource = LZOpenFile(fCopy, &of, OF_READ);
    hDest = LZOpenFile(fCopy1, &of1, OF_CREATE | OF_WRITE);
    lCopied = LZCopy(hSource, hDest);
    LZClose(hSource);
    LZClose(hDest);
    if (lCopied < 0)
        errCop(a + 1);
}

void disp(void)
{
    if (moze != 0 || stopDel != 0) {
        if (stopDel == 1)
            AskCancel();
        return;
    }
    if (a >= CROWS) {
        CopFinish();
        return;
    }
    moze = 1;
    ShowStatus();
    CopyRow();
    a++;
    moze = 0;
}
