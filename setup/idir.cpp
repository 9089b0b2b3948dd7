/* The directory dialog and the folder list that it shares with the shortcut dialog. */
#include <commctrl.h>

#include "setup.h"

#define MAX_DRIVES 20
#define CCH_DRIVE 5
#define CCH_DRIVES 100
#define CCH_ITEM 256
/* A browsed folder stays short enough that the folder name and a separator still fit behind
   it in a path buffer, and a search pattern behind that. */
#define CCH_FOLDER_MAX (CCH_PATH - CCH_NAME - 1)

static HWND hwEdit;
static HWND hwEdit2;
static HWND hwDrive;
static char specDrive[MAX_DRIVES][CCH_DRIVE];
static int nDrive;
static int curDrive;
static char gDir[CCH_PATH];
static int fInEditNotify;
int CreDir;

static const char szUpEntry[] = "........";
static const char szDefaultName[] = "Quenvale";

static INT_PTR CALLBACK iDirProc(HWND hwnd, UINT uMessage, WPARAM wparam, LPARAM lparam);
static LRESULT MsgiDirCommand(HWND hwnd, UINT uMessage, WPARAM wparam, LPARAM lparam);
static LRESULT MsgiDirInit(HWND hwnd, UINT uMessage, WPARAM wparam, LPARAM lparam);
static LRESULT MsgiDirPaint(HWND hwnd, UINT uMessage, WPARAM wparam, LPARAM lparam);
static LRESULT MsgDirNotify(HWND hwnd, UINT uMessage, WPARAM wparam, LPARAM lparam);
static LRESULT CmdiDirDone(HWND hwnd, WORD wCommand, WORD wNotify, HWND hwndCtrl);
static LRESULT CmdiDirEdit1(HWND hwnd, WORD wCommand, WORD wNotify, HWND hwndCtrl);
static LRESULT CmdiDirDrive(HWND hwnd, WORD wCommand, WORD wNotify, HWND hwndCtrl);

static const MSD rgmsdiDir[] = {
    {WM_COMMAND, MsgiDirCommand},
    {WM_INITDIALOG, MsgiDirInit},
    {WM_PAINT, MsgiDirPaint},
    {WM_NOTIFY, MsgDirNotify},
};
static const MSDI msdiiDir = {sizeof(rgmsdiDir) / sizeof(MSD), rgmsdiDir, edwpNone};

static const CMD rgcmdiDir[] = {
    {IDOK, CmdiDirDone},
    {IDCANCEL, CmdiDirDone},
    {IDC_DIR_NAME, CmdiDirEdit1},
    {IDC_DIR_DRIVE, CmdiDirDrive},
};
static const CMDI cmdiiDir = {sizeof(rgcmdiDir) / sizeof(CMD), rgcmdiDir, edwpNone};

/* The folder list */

void KelInsert(HWND hwList, char *ime, int dir, int ico)
{
    LV_ITEM lvi;

    lvi.mask = LVIF_TEXT | LVIF_IMAGE | LVIF_PARAM;
    lvi.iItem = dir;
    lvi.iSubItem = 0;
    lvi.pszText = ime;
    lvi.cchTextMax = 255;
    lvi.iImage = ico;
    lvi.lParam = (LPARAM)((DWORD)dir << 16);
    SendMessage(hwList, LVM_INSERTITEMA, 0, (LPARAM)&lvi);
}

static int ListSubFolders(HWND hwList, const char *pattern, int ndir)
{
    WIN32_FIND_DATA fd;
    HANDLE hFind = FindFirstFile(pattern, &fd);

    if (hFind == INVALID_HANDLE_VALUE)
        return ndir;
    do {
        if ((fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) && fd.cFileName[0] != '.') {
            KelInsert(hwList, fd.cFileName, ndir, icon1);
            ndir++;
        }
    } while (FindNextFile(hFind, &fd));
    FindClose(hFind);
    return ndir;
}

void KelAddItem(HWND hdlg, HWND hwList, char *string, int option)
{
    int ndir = 0;
    int min = 3;
    int nstr;

    SendMessage(hwList, LVM_DELETEALLITEMS, 0, 0);
    nstr = lstrlen(string);
    if ((option == 0 && nstr > 3) || (option == 1 && nstr > 21)) {
        KelInsert(hwList, (char *)szUpEntry, 0, icon2);
        ndir = 1;
        lstrcat(string, "\\*.*");
        min = 4;
    } else if (option == 0) {
        lstrcat(string, "*.*");
    } else {
        lstrcat(string, "\\*.*");
        min = 4;
    }

    ndir = ListSubFolders(hwList, string, ndir);
    endDirList = ndir;
    KelInsert(hwList, gDirNew, ndir, icon3);

    string[lstrlen(string) - min] = '\0';
    lstrcpy(rgch1, string);
    if (min == 4)
        lstrcat(rgch1, "\\");
    lstrcat(rgch1, gDirNew);
    SetDlgItemText(hdlg, option == 0 ? IDC_DIR_PATH : IDC_SHORTCUT_PATH, rgch1);
}

/* Going up ends the path before its last backslash; in directory mode a root keeps its own,
   so that C:\Data becomes C:\. */
static void FolderGoUp(char *path, int option)
{
    char *last = NULL;
    char *p;

    for (p = path; *p; p++)
        if (*p == '\\')
            last = p;
    if (!last)
        return;
    if (option == 0 && last - path < 4)
        last[1] = '\0';
    else
        *last = '\0';
}

/* Descending is refused, with a beep, where the path would no longer fit its buffer. */
static void FolderGoDown(HWND hwList, char *path, int numc, int index, int option)
{
    char szItem[CCH_ITEM];
    LV_ITEM lvi;

    lvi.mask = LVIF_TEXT;
    lvi.iItem = index;
    lvi.iSubItem = 0;
    lvi.pszText = szItem;
    lvi.cchTextMax = CCH_ITEM - 1;
    if (!SendMessage(hwList, LVM_GETITEMA, 0, (LPARAM)&lvi))
        return;
    if (numc + 1 + lstrlen(lvi.pszText) > CCH_FOLDER_MAX) {
        MessageBeep(0xFFFFFFFF);
        return;
    }
    if (option == 1 || numc > 3)
        lstrcat(path, "\\");
    lstrcat(path, lvi.pszText);
}

void KelDoubleClick(HWND hdlg, LPNMHDR lpnm, HWND hwList, char *string, int option)
{
    int threshold = option == 0 ? 3 : 21;
    int numc;
    int index;

    if (lpnm->hwndFrom != hwList || lpnm->code != (UINT)NM_DBLCLK)
        return;
    numc = lstrlen(string);
    index = (int)SendMessage(hwList, LVM_GETNEXTITEM, (WPARAM)-1, LVNI_SELECTED);
    if (index != -1 && index != endDirList) {
        if (index == 0 && numc > threshold)
            FolderGoUp(string, option);
        else
            FolderGoDown(hwList, string, numc, index, option);
    }
    KelAddItem(hdlg, hwList, string, option);
}

static LRESULT MsgDirNotify(HWND hwnd, UINT uMessage, WPARAM wparam, LPARAM lparam)
{
    KelDoubleClick(hwnd, (LPNMHDR)lparam, hwEdit2, gDir, 0);
    return 0;
}

/* The directory dialog */

LRESULT CmdiDir(HWND hwnd, WORD wCommand, WORD wNotify, HWND hwndCtrl)
{
    DialogBoxParam(hInst, "IDD_DIR", hwnd, iDirProc, 0);
    return 0;
}

static INT_PTR CALLBACK iDirProc(HWND hwnd, UINT uMessage, WPARAM wparam, LPARAM lparam)
{
    return DispMessage(&msdiiDir, hwnd, uMessage, wparam, lparam);
}

static LRESULT MsgiDirCommand(HWND hwnd, UINT uMessage, WPARAM wparam, LPARAM lparam)
{
    return DispCommand(&cmdiiDir, hwnd, wparam, lparam);
}

/* The drive list: root strings each ended by a NUL, the run ended by a second one. Entries never
   go past the table, and a root longer than an entry is cut. A list too long for the buffer is
   not written at all; the source directory's drive then stands alone. */
static void ReadDrives(void)
{
    char szDrives[CCH_DRIVES];
    DWORD cchNeeded;
    int pos = 0;
    int i;

    ZeroMemory(szDrives, sizeof(szDrives));
    cchNeeded = GetLogicalDriveStrings(CCH_DRIVES, szDrives);
    if (cchNeeded > CCH_DRIVES && workdir[0] != '\0' && workdir[1] == ':') {
        szDrives[0] = workdir[0];
        szDrives[1] = ':';
        szDrives[2] = '\\';
    }
    nDrive = 0;
    for (i = 0; i < CCH_DRIVES && nDrive < MAX_DRIVES; i++) {
        if (szDrives[i] != '\0') {
            if (pos < CCH_DRIVE - 1)
                specDrive[nDrive][pos++] = szDrives[i];
            continue;
        }
        specDrive[nDrive][pos] = '\0';
        nDrive++;
        pos = 0;
        if (i + 1 >= CCH_DRIVES || szDrives[i + 1] == '\0')
            break;
    }
}

static void FillDriveCombo(void)
{
    int j;

    for (j = 0; j < nDrive; j++) {
        int item;

        if (specDrive[j][0] == '\0')
            continue;
        CharUpper(specDrive[j]);
        if (specDrive[j][0] == workdir[0])
            curDrive = j;
        item = (int)SendMessage(hwDrive, CB_ADDSTRING, 0, (LPARAM)specDrive[j]);
        SendMessage(hwDrive, CB_SETITEMDATA, item, j);
    }
    SendMessage(hwDrive, CB_SETCURSEL, curDrive, 0);
}

void LoadFolderIcons(HWND hwList)
{
    HIMAGELIST himl = ImageList_Create(16, 16, ILC_MASK, 3, 0);

    icon1 = ImageList_ReplaceIcon(himl, -1, LoadIcon(hInst, MAKEINTRESOURCE(IDI_FOLDER)));
    icon2 = ImageList_ReplaceIcon(himl, -1, LoadIcon(hInst, MAKEINTRESOURCE(IDI_UPFOLDER)));
    icon3 = ImageList_ReplaceIcon(himl, -1, LoadIcon(hInst, MAKEINTRESOURCE(IDI_NEWFOLDER)));
    SendMessage(hwList, LVM_SETIMAGELIST, LVSIL_SMALL, (LPARAM)himl);
}

static LRESULT MsgiDirInit(HWND hwnd, UINT uMessage, WPARAM wparam, LPARAM lparam)
{
    lstrcpy(gDirNew, szDefaultName);
    secure.nLength = sizeof(secure);
    secure.lpSecurityDescriptor = NULL;
    secure.bInheritHandle = FALSE;
    hwEdit = GetDlgItem(hwnd, IDC_DIR_NAME);
    hwEdit2 = GetDlgItem(hwnd, IDC_DIR_LIST);
    hwDrive = GetDlgItem(hwnd, IDC_DIR_DRIVE);

    ReadDrives();
    CharUpper(workdir);
    FillDriveCombo();
    lstrcpy(gDir, specDrive[curDrive]);

    hbmSide = LoadBitmap(hInst, MAKEINTRESOURCE(IDB_SIDE));
    LoadFolderIcons(hwEdit2);
    KelAddItem(hwnd, hwEdit2, gDir, 0);
    SetDlgItemText(hwnd, IDC_DIR_NAME, szDefaultName);
    return TRUE;
}

void PaintSidePicture(HWND hwnd, int x, int y)
{
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(hwnd, &ps);
    HDC hdcMem = CreateCompatibleDC(hdc);
    HGDIOBJ hOld = SelectObject(hdcMem, hbmSide);

    BitBlt(hdc, x, y, 224, 282, hdcMem, 0, 0, SRCCOPY);
    if (hOld)
        SelectObject(hdcMem, hOld);
    DeleteDC(hdcMem);
    EndPaint(hwnd, &ps);
}

static LRESULT MsgiDirPaint(HWND hwnd, UINT uMessage, WPARAM wparam, LPARAM lparam)
{
    PaintSidePicture(hwnd, 10, 10);
    return 0;
}

static LRESULT CmdiDirDrive(HWND hwnd, WORD wCommand, WORD wNotify, HWND hwndCtrl)
{
    int ind;

    if (wNotify != CBN_SELENDOK)
        return 0;
    ind = (int)SendMessage(hwDrive, CB_GETCURSEL, 0, 0);
    if (ind == -1 || ind >= nDrive)
        return 0;
    curDrive = ind;
    lstrcpy(gDir, specDrive[ind]);
    CharUpper(gDir);
    KelAddItem(hwnd, hwEdit2, gDir, 0);
    return 0;
}

/* A name of 100 characters or more does not fit: the edit goes back to the last one accepted. */
static LRESULT CmdiDirEdit1(HWND hwnd, WORD wCommand, WORD wNotify, HWND hwndCtrl)
{
    int length;

    if (wNotify != EN_UPDATE || fInEditNotify)
        return TRUE;
    length = GetWindowTextLength(hwEdit);
    if (length == 0) {
        gDirNew[0] = '\0';
    } else if (length < CCH_NAME) {
        GetWindowText(hwEdit, gDirNew, CCH_NAME);
    } else {
        fInEditNotify = 1;
        SetWindowText(hwEdit, gDirNew);
        MessageBeep(0xFFFFFFFF);
        fInEditNotify = 0;
    }
    return TRUE;
}

/* The recovery record begins before the directory is made, so that a setup stopped from here on
   is rolled back at its next start; a directory that cannot be recorded is not made. */
static void CreateInstallDir(HWND hwnd)
{
    if (BeginRecord(rec) && CreateDirectory(rec, &secure)) {
        CreDir = 1;
        idTimer = SetTimer(hwndMain, STEP_COPY, STEP_PERIOD, NULL);
        return;
    }
    if (MessageBox(hwnd, "Directory allready exsist or disk isn't writeable.\nContinue with installation anyway",
                   NULL, MB_YESNO | MB_ICONQUESTION) == IDNO) {
        ForgetRecord();
        idTimer = SetTimer(hwndMain, STEP_CANCEL, STEP_PERIOD, NULL);
    } else {
        idTimer = SetTimer(hwndMain, STEP_COPY, STEP_PERIOD, NULL);
    }
}

static LRESULT CmdiDirDone(HWND hwnd, WORD wCommand, WORD wNotify, HWND hwndCtrl)
{
    if (wCommand == IDCANCEL) {
        ConfirmCancel(hwnd, szCancelQuestion, "Question");
        return TRUE;
    }
    SendMessage(hwEdit, WM_GETTEXT, CCH_NAME, (LPARAM)gDirNew);
    if (gDirNew[0] == '\0') {
        MessageBox(hwnd, "You forget to select a directory", "Warning", MB_OK | MB_ICONEXCLAMATION);
        SetFocus(hwEdit);
        return TRUE;
    }
    if (lstrlen(gDir) > 3)
        lstrcat(gDir, "\\");
    lstrcat(gDir, gDirNew);
    lstrcpy(rec, gDir);
    EndDialog(hwnd, 0);
    CreateInstallDir(hwnd);
    return TRUE;
}
