/* The Start-menu step: the shortcut dialog, the shell links and the registrations. */
#include <commctrl.h>
#include <shellapi.h>
#include <shlobj.h>

#include "setup.h"

#define CCH_SPECDIR_READ 1000

int extensions;
DWORD dwVersion;
static HWND hwFrame;
static HWND hwSEdit1;
static HWND hwSEdit2;
static char specDir[CCH_PATH];
char dr1[CCH_PATH];
char dr2[CCH_PATH];

static INT_PTR CALLBACK ShortCutProc(HWND hwnd, UINT uMessage, WPARAM wparam, LPARAM lparam);
static LRESULT MsgShortCutCommand(HWND hwnd, UINT uMessage, WPARAM wparam, LPARAM lparam);
static LRESULT MsgShortCutInit(HWND hwnd, UINT uMessage, WPARAM wparam, LPARAM lparam);
static LRESULT MsgShortCutPaint(HWND hwnd, UINT uMessage, WPARAM wparam, LPARAM lparam);
static LRESULT MsgShortCutNotify(HWND hwnd, UINT uMessage, WPARAM wparam, LPARAM lparam);
static LRESULT CmdShortCutDone(HWND hwnd, WORD wCommand, WORD wNotify, HWND hwndCtrl);

static const MSD rgmsdShortCut[] = {
    {WM_COMMAND, MsgShortCutCommand},
    {WM_INITDIALOG, MsgShortCutInit},
    {WM_PAINT, MsgShortCutPaint},
    {WM_NOTIFY, MsgShortCutNotify},
};
static const MSDI msdiShortCut = {sizeof(rgmsdShortCut) / sizeof(MSD), rgmsdShortCut, edwpNone};

static const CMD rgcmdShortCut[] = {
    {IDOK, CmdShortCutDone},
    {IDCANCEL, CmdShortCutDone},
};
static const CMDI cmdiShortCut = {sizeof(rgcmdShortCut) / sizeof(CMD), rgcmdShortCut, edwpNone};

LRESULT CmdShortCut(HWND hwnd, WORD wCommand, WORD wNotify, HWND hwndCtrl)
{
    DialogBoxParam(hInst, "IDD_SHORTCUT", hwnd, ShortCutProc, 0);
    return 0;
}

static INT_PTR CALLBACK ShortCutProc(HWND hwnd, UINT uMessage, WPARAM wparam, LPARAM lparam)
{
    return DispMessage(&msdiShortCut, hwnd, uMessage, wparam, lparam);
}

static LRESULT MsgShortCutCommand(HWND hwnd, UINT uMessage, WPARAM wparam, LPARAM lparam)
{
    return DispCommand(&cmdiShortCut, hwnd, wparam, lparam);
}

static LRESULT MsgShortCutInit(HWND hwnd, UINT uMessage, WPARAM wparam, LPARAM lparam)
{
    dwVersion = GetVersion();
    hwFrame = GetDlgItem(hwnd, IDC_SHORTCUT_FRAME);
    hwSEdit1 = GetDlgItem(hwnd, IDC_SHORTCUT_PATH);
    hwSEdit2 = GetDlgItem(hwnd, IDC_SHORTCUT_LIST);

    GetWindowsDirectory(specDir, CCH_PATH);
    lstrcat(specDir, "\\Start Menu");

    if (hbmSide)
        DeleteObject(hbmSide);
    hbmSide = LoadBitmap(hInst, MAKEINTRESOURCE(IDB_SIDE));
    LoadFolderIcons(hwSEdit2);
    KelAddItem(hwnd, hwSEdit2, specDir, 1);
    SendDlgItemMessage(hwnd, IDC_EXTENSIONS, BM_SETCHECK, BST_CHECKED, 0);
    return TRUE;
}

/* The side picture goes into the frame control, one pixel in from its edge. */
static LRESULT MsgShortCutPaint(HWND hwnd, UINT uMessage, WPARAM wparam, LPARAM lparam)
{
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(hwFrame, &ps);
    HDC hdcMem = CreateCompatibleDC(hdc);
    HGDIOBJ hOld = SelectObject(hdcMem, hbmSide);

    BitBlt(hdc, 1, 1, 224, 282, hdcMem, 0, 0, SRCCOPY);
    if (hOld)
        SelectObject(hdcMem, hOld);
    DeleteDC(hdcMem);
    EndPaint(hwFrame, &ps);
    return 0;
}

static LRESULT MsgShortCutNotify(HWND hwnd, UINT uMessage, WPARAM wparam, LPARAM lparam)
{
    KelDoubleClick(hwnd, (LPNMHDR)lparam, hwSEdit2, specDir, 1);
    return 0;
}

/* Composes dir + name into a path buffer; a path that would not fit is not made at all. */
static BOOL MakePath(char *path, const char *dir, const char *name)
{
    if (lstrlen(dir) + lstrlen(name) >= CCH_PATH)
        return FALSE;
    lstrcpy(path, dir);
    lstrcat(path, name);
    return TRUE;
}

static void MakeShortcut(const char *link, const char *target, const char *desc)
{
    if (MakePath(dr2, specDir, link) && MakePath(dr1, rec, target))
        CreateLink(dr1, dr2, desc);
}

static void FinishShortcuts(void)
{
    SendMessage(hwSEdit1, WM_GETTEXT, CCH_SPECDIR_READ, (LPARAM)specDir);
    lstrcpy(dr2, specDir);
    if (extensions == 1)
        KelRegExt();
    Registracija();
    CreateDirectory(dr2, &secure);

    MakeShortcut("\\quenvale.lnk", "\\quenvale.exe", "Quenvale");
    MakeShortcut("\\Uninstall.lnk", "\\removeapp.exe", "Uninstall");
    MakeShortcut("\\Readme.lnk", "\\Notes.wri", "Readme");

    lstrcpy(dr2, specDir);
    ShellExecute(hwndMain, NULL, dr2, NULL, NULL, SW_SHOWNOACTIVATE);
    idTimer = SetTimer(hwndMain, STEP_SUCCESS, STEP_PERIOD, NULL);
}

/* A checked box registers the picture association on Cancel too, whatever the answer. */
static LRESULT CmdShortCutDone(HWND hwnd, WORD wCommand, WORD wNotify, HWND hwndCtrl)
{
    extensions = SendDlgItemMessage(hwnd, IDC_EXTENSIONS, BM_GETCHECK, 0, 0) ? 1 : 0;
    if (wCommand == IDOK) {
        EndDialog(hwnd, 0);
        FinishShortcuts();
        return TRUE;
    }
    ConfirmCancel(hwnd, "Cancel creating the shortcuts?", "Confirmation");
    if (extensions == 1)
        KelRegExt();
    return TRUE;
}

/* Shell links */

/* Writes the shortcut file lpszPathLink, pointing to lpszPathObj. Each call starts and ends COM
   for itself, so nothing is left over from one call to the next. */
HRESULT CreateLink(LPCSTR lpszPathObj, LPCSTR lpszPathLink, LPCSTR lpszDesc)
{
    HRESULT hres;
    IShellLinkA *psl;
    IPersistFile *ppf;
    WCHAR wsz[MAX_PATH];

    CoInitialize(NULL);
    hres = CoCreateInstance(CLSID_ShellLink, NULL, CLSCTX_INPROC_SERVER, IID_IShellLinkA, (LPVOID *)&psl);
    if (SUCCEEDED(hres)) {
        psl->SetPath(lpszPathObj);
        psl->SetDescription(lpszDesc);
        hres = psl->QueryInterface(IID_IPersistFile, (LPVOID *)&ppf);
        if (SUCCEEDED(hres)) {
            /* A link path too long for wsz is refused, never saved under a name cut short. */
            if (MultiByteToWideChar(CP_ACP, 0, lpszPathLink, -1, wsz, MAX_PATH) == 0)
                hres = HRESULT_FROM_WIN32(GetLastError());
            else
                hres = ppf->Save(wsz, TRUE);
            ppf->Release();
        }
        psl->Release();
    }
    CoUninitialize();
    return hres;
}
