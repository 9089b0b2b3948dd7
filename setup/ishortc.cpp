/* The Start-menu step: the shortcut dialog, the shell links and the registrations. */
#include <commctrl.h>
#include <shellapi.h>
#include <shlobj.h>

#include "setup.h"

// The count given with WM_GETTEXT, terminator included: at most 999 characters reach specDir, so a
// link name joined to it later still fits a CCH_PATH buffer.
#define CCH_SPECDIR_READ 1000
// One opened key gets values directly and the others get subkeys, so both rights are asked for at
// every open.
#define KEY_OPEN_RIGHTS (KEY_READ | KEY_CREATE_SUB_KEY | KEY_SET_VALUE)

/* The parts of the installation that "Finish" could not make: bit i is named by rgszNotMade[i]. */
#define NOTMADE_PRODUCTLINK 0x0001
#define NOTMADE_UNINSTALLLINK 0x0002
#define NOTMADE_READMELINK 0x0004
#define NOTMADE_UNINSTALL 0x0008
#define NOTMADE_ASSOCIATION 0x0010
#define NOTMADE_WININI 0x0020

static int extensions;
// Bits are only added while the parts are made. FinishShortcuts clears them first, so bits left by
// a registration on Cancel do not turn up in its report.
static UINT fNotMade;
static HWND hwFrame;
static HWND hwSEdit1;
static HWND hwSEdit2;
static char specDir[CCH_PATH];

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

// The dialog is modal, so this returns only after it has ended. By then the button's handler has
// set the timer for the next step: success or error after OK, cancellation after a confirmed
// Cancel.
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
    // The registrations choose their keys by this word, so it is read before either button can
    // start them.
    dwVersion = GetVersion();
    hwFrame = GetDlgItem(hwnd, IDC_SHORTCUT_FRAME);
    hwSEdit1 = GetDlgItem(hwnd, IDC_SHORTCUT_PATH);
    hwSEdit2 = GetDlgItem(hwnd, IDC_SHORTCUT_LIST);

    GetWindowsDirectory(specDir, CCH_PATH);
    // GetWindowsDirectory gives no closing backslash except for a root, so the text brings its
    // own: C:\WINDOWS becomes C:\WINDOWS\Start Menu.
    lstrcat(specDir, "\\Start Menu");

    // The directory dialog uses the same handle, so a bitmap may be loaded already; without the
    // delete it would be lost at the assignment below.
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
    PaintSidePicture(hwFrame, 1, 1);
    return 0;
}

static LRESULT MsgShortCutNotify(HWND hwnd, UINT uMessage, WPARAM wparam, LPARAM lparam)
{
    KelDoubleClick(hwnd, (LPNMHDR)lparam, hwSEdit2, specDir, 1);
    return 0;
}

/* A directory and a file name as one path; a path too long for the buffer is left empty. */
static BOOL JoinPath(char *dest, const char *dir, const char *name)
{
    // The terminator needs a place too, hence >=: lengths 1990 and 9 fill the 2000 characters
    // exactly, 1990 and 10 are refused. The empty result lets SetValues and KelRegOpenCommand see
    // the failure later without the return value.
    if (lstrlen(dir) + lstrlen(name) >= CCH_PATH) {
        dest[0] = '\0';
        return FALSE;
    }
    lstrcpy(dest, dir);
    lstrcat(dest, name);
    return TRUE;
}

// The order is that of the NOTMADE_ bits: 0x0008 is bit 3 and so names entry 3, the uninstall
// entries. A new part needs its bit and its text at the same position.
static const char *const rgszNotMade[] = {
    "the shortcut quenvale.lnk",
    "the shortcut Uninstall.lnk",
    "the shortcut Readme.lnk",
    "the uninstall and application-path entries in the registry",
    "the .gif and .bmp entries in the registry",
    "the .gif and .bmp entries in win.ini",
};

static void MakeShortcut(const char *link, const char *target, const char *desc, UINT fPart)
{
    // The tests run left to right and stop at the first failure, so CreateLink is called only with
    // two whole paths. Both dr1 and dr2 are overwritten, so dr2 no longer holds the bare folder
    // afterwards.
    if (!JoinPath(dr2, specDir, link) || !JoinPath(dr1, rec, target) || FAILED(CreateLink(dr1, dr2, desc)))
        fNotMade |= fPart;
}

/* A registry call that did not do its part; a key that is not there to open is passed over, as
   the registrations expect of keys that some systems lack. */
static void CheckReg(LONG lResult, UINT fPart)
{
    if (lResult != ERROR_SUCCESS)
        fNotMade |= fPart;
}

static BOOL OpenRegKey(HKEY hKeyParent, LPCSTR lpszKey, PHKEY phKey, UINT fPart)
{
    LONG lResult = RegOpenKeyEx(hKeyParent, lpszKey, 0, KEY_OPEN_RIGHTS, phKey);

    // A missing key gives FALSE without a mark, while a refused access gives FALSE and marks the
    // part. On TRUE the key is open and the caller has to close it.
    if (lResult != ERROR_FILE_NOT_FOUND)
        CheckReg(lResult, fPart);
    return lResult == ERROR_SUCCESS;
}

/* The user learns what is missing; the run then ends through the error step, not the success
   message. */
static void ReportNotMade(void)
{
    int i;

    lstrcpy(rgch1, "Setup could not make:");
    // With fNotMade at 0x0006, bits 1 and 2 are set and the message lists the Uninstall and Readme
    // shortcuts, one to a line.
    for (i = 0; i < (int)(sizeof(rgszNotMade) / sizeof(rgszNotMade[0])); i++)
        if (fNotMade & (1u << i)) {
            lstrcat(rgch1, "\n");
            lstrcat(rgch1, rgszNotMade[i]);
        }
    MessageBox(hwndMain, rgch1, "Error", MB_OK | MB_ICONERROR);
}

static void FinishShortcuts(void)
{
    fNotMade = 0;
    SendMessage(hwSEdit1, WM_GETTEXT, CCH_SPECDIR_READ, (LPARAM)specDir);
    // Registracija stores dr2 as the value Scdir through rgvalUninstall, so the folder must be in
    // dr2 before that call.
    lstrcpy(dr2, specDir);
    if (extensions == 1)
        KelRegExt();
    Registracija();
    // The folder may be there already, in which case this call fails and changes nothing. If it is
    // really missing, saving the links fails and MakeShortcut marks them.
    CreateDirectory(dr2, &secure);

    MakeShortcut("\\quenvale.lnk", "\\quenvale.exe", "Quenvale", NOTMADE_PRODUCTLINK);
    MakeShortcut("\\Uninstall.lnk", "\\removeapp.exe", "Uninstall", NOTMADE_UNINSTALLLINK);
    MakeShortcut("\\Readme.lnk", "\\Notes.wri", "Readme", NOTMADE_READMELINK);

    // MakeShortcut left the path of the last link in dr2; the folder itself is what gets opened.
    lstrcpy(dr2, specDir);
    ShellExecute(hwndMain, NULL, dr2, NULL, NULL, SW_SHOWNOACTIVATE);
    // The report is a modal box and comes before the timer is set, so the error step cannot open
    // its own message over it.
    if (fNotMade) {
        ReportNotMade();
        idTimer = SetTimer(hwndMain, STEP_ERROR, STEP_PERIOD, NULL);
    } else {
        idTimer = SetTimer(hwndMain, STEP_SUCCESS, STEP_PERIOD, NULL);
    }
}

/* A checked box registers the picture association on Cancel too, whatever the answer. */
static LRESULT CmdShortCutDone(HWND hwnd, WORD wCommand, WORD wNotify, HWND hwndCtrl)
{
    extensions = SendDlgItemMessage(hwnd, IDC_EXTENSIONS, BM_GETCHECK, 0, 0) ? 1 : 0;
    if (wCommand == IDOK) {
        // EndDialog only marks the dialog as finished. Its controls exist until this handler has
        // returned, which is why FinishShortcuts can still read the path box.
        EndDialog(hwnd, 0);
        FinishShortcuts();
        return TRUE;
    }
    ConfirmCancel(hwnd, "Cancel creating the shortcuts?", "Confirmation");
    if (extensions == 1)
        KelRegExt();
    return TRUE;
}

/* The registrations */

#define CCH_KEYNAME 10
#define CCH_KEY 200
// Only the presence of a win.ini entry matters. A longer value is cut to four characters, and the
// count is still not zero.
#define CCH_ACH 5
#define CLEVELS 3

// The extension without its dot is the win.ini key, with its dot the registry value name. The
// command is joined to the installation directory, hence its leading backslash.
typedef struct {
    const char *szIniKey;
    const char *szValueName;
    const char *szCommand;
} PICEXT;

// The text is a pointer that SetValues reads when it runs, so a buffer named in a table must be
// filled before the call. An empty name stands for the key's default value.
typedef struct {
    const char *szName;
    const char *szText;
} REGVAL;

char dr1[CCH_PATH];
char dr2[CCH_PATH];
DWORD dwVersion;

static char szAppPath[CCH_PATH];

static const char szProduct[] = "Quenvale";
static const char szWindowsKey[] = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion";
static const char szNTKey[] = "SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion";
static const char szExtensionsKey[] = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Extensions";
static const char szIniMappingKey[] = "Software\\Microsoft\\Windows NT\\CurrentVersion\\IniFileMapping";
static const char szExtensions[] = "extensions";
static const char szOpenCommand[] = "\\quenvale.exe %1";

// In the extensions section of win.ini the caret stands for the document's name without its
// extension.
static const PICEXT rgpicext[] = {
    {"bmp", ".bmp", "\\quenvale.exe ^.bmp"},
    {"gif", ".gif", "\\quenvale.exe ^.gif"},
};
static const char *const rgszClassKey[] = {".gif", ".bmp"};
static const char tenz[CLEVELS][CCH_KEYNAME] = {"\\shell", "\\open", "\\command"};

// Before this table is written, dr1 must hold the path of removeapp.exe, dr2 the Start-menu folder
// and rec the installation directory.
static const REGVAL rgvalUninstall[] = {
    {"DisplayName", szProduct},
    {"UninstallString", dr1},
    {"Scdir", dr2},
    {"Progdir", rec},
};
static const REGVAL rgvalAppPath[] = {
    {"", szAppPath},
    {"Path", rec},
};

/* Windows 95 and its successors report bit 31 set and a major version of 4 or more. */
static BOOL IsWindowsFamily(void)
{
    // The low byte is the major version. 0xC0000004 has bit 31 set and major 4, so it passes; NT 4
    // also reports 4 but with bit 31 clear, and Win32s sets the bit but reports 3.
    return (dwVersion & 0x80000000) && LOBYTE(LOWORD(dwVersion)) >= 4;
}

static void SetString(HKEY hKey, const char *name, const char *text, UINT fPart)
{
    // The size of a REG_SZ value counts the terminator: "Quenvale" is stored as 9 bytes.
    CheckReg(RegSetValueEx(hKey, name, 0, REG_SZ, (const BYTE *)text, lstrlen(text) + 1), fPart);
}

/* A text that could not be built (empty) is not written. */
static void SetValues(HKEY hKey, const REGVAL *rgval, int cval, UINT fPart)
{
    char KeyName[CCH_NAME];
    char KeyValue[CCH_PATH];
    int i;

    for (i = 0; i < cval; i++) {
        lstrcpy(KeyName, rgval[i].szName);
        lstrcpy(KeyValue, rgval[i].szText);
        if (KeyValue[0] != '\0')
            SetString(hKey, KeyName, KeyValue, fPart);
        else
            fNotMade |= fPart;
    }
}

/* The extension entries in win.ini and beside them in the registry. An entry that another
   program made in win.ini is kept. */
static void KelRegExtensions(void)
{
    char MainKey[CCH_NAME];
    char KeyName[CCH_KEYNAME];
    char ach[CCH_ACH];
    HKEY hKey;
    int i;

    lstrcpy(MainKey, IsWindowsFamily() ? szExtensionsKey : szIniMappingKey);
    // Where the key is missing nothing is marked, and win.ini is left alone as well, since both
    // are written in the loop below.
    if (!OpenRegKey(HKEY_LOCAL_MACHINE, MainKey, &hKey, NOTMADE_ASSOCIATION))
        return;
    for (i = 0; i < (int)(sizeof(rgpicext) / sizeof(PICEXT)); i++) {
        lstrcpy(KeyName, rgpicext[i].szValueName);
        if (!JoinPath(dr1, rec, rgpicext[i].szCommand)) {
            fNotMade |= NOTMADE_ASSOCIATION;
            continue;
        }
        // A count of 0 means that the entry is absent or empty, and only then is win.ini written.
        // The registry value below is set in either case.
        if (GetProfileString(szExtensions, rgpicext[i].szIniKey, "", ach, CCH_ACH) == 0 &&
            !WriteProfileString(szExtensions, rgpicext[i].szIniKey, dr1))
            fNotMade |= NOTMADE_WININI;
        SetString(hKey, KeyName, dr1, NOTMADE_ASSOCIATION);
    }
    CheckReg(RegCloseKey(hKey), NOTMADE_ASSOCIATION);
}

/* The open command under a picture class that exists already. A level that cannot be created
   leaves a null handle, so the levels below it fail too and no command is written. */
static void KelRegOpenCommand(const char *szClass)
{
    char MainKey[CCH_NAME];
    char ClassType[CCH_NAME];
    HKEY hKey[CLEVELS + 1];
    DWORD dwDisp;
    int cv;

    if (!OpenRegKey(HKEY_CLASSES_ROOT, szClass, &hKey[0], NOTMADE_ASSOCIATION))
        return;
    // The result need not be tested here: a path too long leaves dr1 empty, and the test after the
    // loop then marks the part.
    JoinPath(dr1, rec, szOpenCommand);
    // Each key is created beneath the one before it: pass 0 puts shell under the class, pass 1
    // open under shell, pass 2 command under open. The command's handle is therefore hKey[3].
    for (cv = 0; cv < CLEVELS; cv++) {
        LONG lResult;

        lstrcpy(MainKey, tenz[cv]);
        ClassType[0] = '\0';
        lResult = RegCreateKeyEx(hKey[cv], MainKey, 0, ClassType, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, NULL,
                                 &hKey[cv + 1], &dwDisp);
        CheckReg(lResult, NOTMADE_ASSOCIATION);
        if (lResult != ERROR_SUCCESS)
            hKey[cv + 1] = NULL;
    }
    if (hKey[CLEVELS] != NULL && dr1[0] != '\0')
        SetString(hKey[CLEVELS], "", dr1, NOTMADE_ASSOCIATION);
    else
        fNotMade |= NOTMADE_ASSOCIATION;
    // Every element is set by now, to an open key or to NULL, so the keys can be closed from the
    // deepest up and failed levels passed over.
    for (cv = CLEVELS; cv >= 0; cv--)
        if (hKey[cv] != NULL)
            CheckReg(RegCloseKey(hKey[cv]), NOTMADE_ASSOCIATION);
}

void KelRegExt(void)
{
    int i;

    KelRegExtensions();
    for (i = 0; i < (int)(sizeof(rgszClassKey) / sizeof(rgszClassKey[0])); i++)
        KelRegOpenCommand(rgszClassKey[i]);
}

void Registracija(void)
{
    char MainKey[CCH_NAME];
    char TempKey[CCH_KEY];
    char ClassType[CCH_NAME];
    char szMessage[CCH_KEY];
    HKEY hKey;
    HKEY hSubKey;
    DWORD dwDisp;
    LONG lResult;

    lstrcpy(MainKey, IsWindowsFamily() ? szWindowsKey : szNTKey);
    lstrcpy(TempKey, MainKey);
    // Unlike OpenRegKey, a missing key counts as a failure here: the user is told at once, and
    // neither the uninstall nor the application-path entries are tried.
    if (RegOpenKeyEx(HKEY_LOCAL_MACHINE, TempKey, 0, KEY_OPEN_RIGHTS, &hKey) != ERROR_SUCCESS) {
        wsprintf(szMessage, "Couldn't create key in registry\n%s", MainKey);
        MessageBox(hwndMain, szMessage, NULL, MB_OK);
        fNotMade |= NOTMADE_UNINSTALL;
        return;
    }

    lstrcpy(TempKey, "\\Uninstall\\");
    lstrcat(TempKey, szProduct);
    ClassType[0] = '\0';
    // The uninstall table reads dr1, which KelRegExt or an earlier call may have used for another
    // path, so it is filled just before.
    JoinPath(dr1, rec, "\\removeapp.exe");
    lResult = RegCreateKeyEx(hKey, TempKey, 0, ClassType, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, NULL, &hSubKey, NULL);
    CheckReg(lResult, NOTMADE_UNINSTALL);
    if (lResult == ERROR_SUCCESS) {
        SetValues(hSubKey, rgvalUninstall, sizeof(rgvalUninstall) / sizeof(REGVAL), NOTMADE_UNINSTALL);
        CheckReg(RegCloseKey(hSubKey), NOTMADE_UNINSTALL);
    }
    CheckReg(RegCloseKey(hKey), NOTMADE_UNINSTALL);

    // TempKey held the Uninstall subkey, so the path is built afresh from MainKey.
    lstrcpy(TempKey, MainKey);
    lstrcat(TempKey, "\\App Paths");
    if (!OpenRegKey(HKEY_LOCAL_MACHINE, TempKey, &hKey, NOTMADE_UNINSTALL))
        return;
    lResult = RegCreateKeyEx(hKey, szProduct, 0, ClassType, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, NULL, &hSubKey,
                             &dwDisp);
    CheckReg(lResult, NOTMADE_UNINSTALL);
    if (lResult == ERROR_SUCCESS) {
        JoinPath(szAppPath, rec, "\\QUENVALE.EXE");
        SetValues(hSubKey, rgvalAppPath, sizeof(rgvalAppPath) / sizeof(REGVAL), NOTMADE_UNINSTALL);
        CheckReg(RegCloseKey(hSubKey), NOTMADE_UNINSTALL);
    }
    CheckReg(RegCloseKey(hKey), NOTMADE_UNINSTALL);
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
        // The shell link holds its settings in memory; the file is written through its
        // IPersistFile interface. The result returned to the caller is that of the first of these
        // stages to fail, or of the save.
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
    // COM is closed only after both interfaces have been released, since they must not be used
    // beyond this point.
    CoUninitialize();
    return hres;
}
