/* The Start-menu step: the shortcut dialog, the shell links and the registrations. */
#include "setup.h"

/* The shortcut dialog is still to come: the step after the copy goes straight to the end. */
LRESULT CmdShortCut(HWND hwnd, WORD wCommand, WORD wNotify, HWND hwndCtrl)
{
    idTimer = SetTimer(hwndMain, STEP_SUCCESS, STEP_PERIOD, NULL);
    return 0;
}

/* The registrations */

#define KEY_OPEN_RIGHTS (KEY_READ | KEY_CREATE_SUB_KEY | KEY_SET_VALUE)
#define CCH_KEYNAME 10
#define CCH_KEY 200
#define CCH_ACH 5
#define CLEVELS 3

typedef struct {
    const char *szIniKey;
    const char *szValueName;
    const char *szCommand;
} PICEXT;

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

static const PICEXT rgpicext[] = {
    {"bmp", ".bmp", "\\quenvale.exe ^.bmp"},
    {"gif", ".gif", "\\quenvale.exe ^.gif"},
};
static const char *const rgszClassKey[] = {".gif", ".bmp"};
static const char tenz[CLEVELS][CCH_KEYNAME] = {"\\shell", "\\open", "\\command"};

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
    return (dwVersion & 0x80000000) && LOBYTE(LOWORD(dwVersion)) >= 4;
}

/* A directory and a file name as one path; a path too long for the buffer is left empty. */
static BOOL JoinPath(char *dest, const char *dir, const char *name)
{
    if (lstrlen(dir) + lstrlen(name) >= CCH_PATH) {
        dest[0] = '\0';
        return FALSE;
    }
    lstrcpy(dest, dir);
    lstrcat(dest, name);
    return TRUE;
}

static void SetString(HKEY hKey, const char *name, const char *text)
{
    RegSetValueEx(hKey, name, 0, REG_SZ, (const BYTE *)text, lstrlen(text) + 1);
}

/* A text that could not be built (empty) is not written. */
static void SetValues(HKEY hKey, const REGVAL *rgval, int cval)
{
    char KeyName[CCH_NAME];
    char KeyValue[CCH_PATH];
    int i;

    for (i = 0; i < cval; i++) {
        lstrcpy(KeyName, rgval[i].szName);
        lstrcpy(KeyValue, rgval[i].szText);
        if (KeyValue[0] != '\0')
            SetString(hKey, KeyName, KeyValue);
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
    if (RegOpenKeyEx(HKEY_LOCAL_MACHINE, MainKey, 0, KEY_OPEN_RIGHTS, &hKey) != ERROR_SUCCESS)
        return;
    for (i = 0; i < (int)(sizeof(rgpicext) / sizeof(PICEXT)); i++) {
        lstrcpy(KeyName, rgpicext[i].szValueName);
        if (!JoinPath(dr1, rec, rgpicext[i].szCommand))
            continue;
        if (GetProfileString(szExtensions, rgpicext[i].szIniKey, "", ach, CCH_ACH) == 0)
            WriteProfileString(szExtensions, rgpicext[i].szIniKey, dr1);
        SetString(hKey, KeyName, dr1);
    }
    RegCloseKey(hKey);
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

    if (RegOpenKeyEx(HKEY_CLASSES_ROOT, szClass, 0, KEY_OPEN_RIGHTS, &hKey[0]) != ERROR_SUCCESS)
        return;
    JoinPath(dr1, rec, szOpenCommand);
    for (cv = 0; cv < CLEVELS; cv++) {
        lstrcpy(MainKey, tenz[cv]);
        ClassType[0] = '\0';
        if (RegCreateKeyEx(hKey[cv], MainKey, 0, ClassType, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, NULL,
                           &hKey[cv + 1], &dwDisp) != ERROR_SUCCESS)
            hKey[cv + 1] = NULL;
    }
    if (hKey[CLEVELS] != NULL && dr1[0] != '\0')
        SetString(hKey[CLEVELS], "", dr1);
    for (cv = CLEVELS; cv >= 0; cv--)
        if (hKey[cv] != NULL)
            RegCloseKey(hKey[cv]);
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

    lstrcpy(MainKey, IsWindowsFamily() ? szWindowsKey : szNTKey);
    lstrcpy(TempKey, MainKey);
    if (RegOpenKeyEx(HKEY_LOCAL_MACHINE, TempKey, 0, KEY_OPEN_RIGHTS, &hKey) != ERROR_SUCCESS) {
        wsprintf(szMessage, "Couldn't create key in registry\n%s", MainKey);
        MessageBox(hwndMain, szMessage, NULL, MB_OK);
        return;
    }

    lstrcpy(TempKey, "\\Uninstall\\");
    lstrcat(TempKey, szProduct);
    ClassType[0] = '\0';
    JoinPath(dr1, rec, "\\removeapp.exe");
    if (RegCreateKeyEx(hKey, TempKey, 0, ClassType, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, NULL, &hSubKey,
                       NULL) == ERROR_SUCCESS) {
        SetValues(hSubKey, rgvalUninstall, sizeof(rgvalUninstall) / sizeof(REGVAL));
        RegCloseKey(hSubKey);
    }
    RegCloseKey(hKey);

    lstrcpy(TempKey, MainKey);
    lstrcat(TempKey, "\\App Paths");
    if (RegOpenKeyEx(HKEY_LOCAL_MACHINE, TempKey, 0, KEY_OPEN_RIGHTS, &hKey) != ERROR_SUCCESS)
        return;
    if (RegCreateKeyEx(hKey, szProduct, 0, ClassType, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, NULL, &hSubKey,
                       &dwDisp) == ERROR_SUCCESS) {
        JoinPath(szAppPath, rec, "\\QUENVALE.EXE");
        SetValues(hSubKey, rgvalAppPath, sizeof(rgvalAppPath) / sizeof(REGVAL));
        RegCloseKey(hSubKey);
    }
    RegCloseKey(hKey);
}
