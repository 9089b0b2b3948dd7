/* The recovery record: what the copy in progress has changed, kept in a private profile in the
   Windows directory, so that a setup stopped half-way (a power loss, a closed session) is rolled
   back when the setup next starts. Windows writes each profile entry whole, so the record is
   written one entry before each step it covers and always describes what may have happened:

     [Copy]
     Directory=C:\Quenvale       the installation directory
     Created=1                   this run creates it (only then)
     Row1=new                    row 1 creates its destination
     Row2=QVK00001.TMP           row 2 kept the file it replaces under this name
     Copied=1                    every row is in place; only the kept files remain to go

   A profile rather than a file of our own format: Windows 95 has no call that replaces a file
   whole, and a profile entry is what its setups rely on for steps that must survive a restart. */
#include "setup.h"

#define CCH_ROWKEY 8
#define CCH_FLAG 4

static const char szRecordName[] = "\\QVRECOV.INI";
static const char szSection[] = "Copy";
static const char szNewRow[] = "new";
static const char szKeptPrefix[] = "QVK";
static const char szKeptSuffix[] = ".TMP";

/* While a record that this run cannot act on lies in the way, it is left as it is and this run
   keeps none of its own. */
static BOOL fKeepOldRecord;

static void RecordFile(char *szFile)
{
    GetWindowsDirectory(szFile, CCH_PATH - sizeof(szRecordName));
    lstrcat(szFile, szRecordName);
}

static BOOL WriteEntry(LPCSTR lpszKey, LPCSTR lpszValue)
{
    char szFile[CCH_PATH];

    if (fKeepOldRecord)
        return TRUE;
    RecordFile(szFile);
    return WritePrivateProfileString(szSection, lpszKey, lpszValue, szFile);
}

static void RowKey(char *szKey, int row)
{
    wsprintf(szKey, "Row%d", row + 1);
}

BOOL BeginRecord(LPCSTR lpszDir)
{
    char szFile[CCH_PATH];

    if (!fKeepOldRecord) {
        RecordFile(szFile);
        DeleteFile(szFile);
    }
    if (!WriteEntry("Directory", lpszDir))
        return FALSE;
    if (GetFileAttributes(lpszDir) == INVALID_FILE_ATTRIBUTES && GetLastError() == ERROR_FILE_NOT_FOUND)
        return WriteEntry("Created", "1");
    return TRUE;
}

BOOL RecordRow(int row, LPCSTR lpszKept)
{
    char szKey[CCH_ROWKEY];

    RowKey(szKey, row);
    return WriteEntry(szKey, lpszKept[0] ? lpszKept : szNewRow);
}

BOOL RecordCopied(void)
{
    return WriteEntry("Copied", "1");
}

void ForgetRecord(void)
{
    char szFile[CCH_PATH];

    if (fKeepOldRecord)
        return;
    RecordFile(szFile);
    DeleteFile(szFile);
}

/* The names KeptName makes: QVK, five hexadecimal digits, .TMP; a plain 8.3 name, which no
   file system has to translate. Nothing else is ever moved back, so a record that names another
   file cannot move it. */
static BOOL IsKeptName(LPCSTR lpsz)
{
    int i;

    if (lstrlen(lpsz) != 12 || lstrcmpi(lpsz + 8, szKeptSuffix) != 0)
        return FALSE;
    for (i = 0; i < 3; i++)
        if (lpsz[i] != szKeptPrefix[i])
            return FALSE;
    for (i = 3; i < 8; i++)
        if (!((lpsz[i] >= '0' && lpsz[i] <= '9') || (lpsz[i] >= 'A' && lpsz[i] <= 'F')))
            return FALSE;
    return TRUE;
}

void KeptName(char *szName, int n)
{
    wsprintf(szName, "%s%05X%s", szKeptPrefix, n, szKeptSuffix);
}

/* The standard error stream, when the setup was started with one. */
static void ReportRecord(LPCSTR lpszFile, LPCSTR lpszWhat)
{
    HANDLE hErr = GetStdHandle(STD_ERROR_HANDLE);
    char szLine[CCH_PATH + CCH_PATH / 4];
    DWORD cb;

    if (hErr == NULL || hErr == INVALID_HANDLE_VALUE)
        return;
    lstrcpyn(szLine, lpszFile, CCH_PATH);
    lstrcat(szLine, ": ");
    lstrcat(szLine, lpszWhat);
    lstrcat(szLine, "\n");
    WriteFile(hErr, szLine, lstrlen(szLine), &cb, NULL);
}

/* A flag entry: absent, or "1". */
static BOOL ReadFlag(LPCSTR lpszFile, LPCSTR lpszKey, int *pf)
{
    char szFlag[CCH_FLAG];

    GetPrivateProfileString(szSection, lpszKey, "", szFlag, CCH_FLAG, lpszFile);
    *pf = szFlag[0] != '\0';
    return szFlag[0] == '\0' || lstrcmp(szFlag, "1") == 0;
}

/* A full path (X:\...) that the buffer holds whole. */
static BOOL ReadDirectory(LPCSTR lpszFile)
{
    DWORD cch = GetPrivateProfileString(szSection, "Directory", "", rec, CCH_PATH, lpszFile);

    return cch >= 3 && cch < CCH_PATH - 1 && rec[1] == ':' && rec[2] == '\\';
}

/* The rows in order, each "new" or a kept name; none after the first row missing. The count
   goes to *pcRows. */
static BOOL ReadRows(LPCSTR lpszFile, int *pcRows)
{
    char szKey[CCH_ROWKEY];
    char szValue[CCH_KEPT];
    int row;

    *pcRows = 0;
    for (row = 0; row < CROWS; row++) {
        RowKey(szKey, row);
        GetPrivateProfileString(szSection, szKey, "", szValue, CCH_KEPT, lpszFile);
        if (szValue[0] == '\0')
            continue;
        if (row != *pcRows || (lstrcmp(szValue, szNewRow) != 0 && !IsKeptName(szValue)))
            return FALSE;
        lstrcpy(szKept[row], lstrcmp(szValue, szNewRow) == 0 ? "" : szValue);
        (*pcRows)++;
    }
    return TRUE;
}

/* At start: a record left by a setup that did not end is rolled back as its cancel would have
   been, or, when its rows were all in place, its kept files go; then the record goes. A record
   that does not read as this program writes it is reported and left as it is. */
void RecoverUnfinished(void)
{
    char szFile[CCH_PATH];
    int cRows;
    int fCopied;

    fKeepOldRecord = FALSE;
    RecordFile(szFile);
    if (GetFileAttributes(szFile) == INVALID_FILE_ATTRIBUTES)
        return;
    if (!ReadDirectory(szFile) || !ReadFlag(szFile, "Created", &CreDir) || !ReadFlag(szFile, "Copied", &fCopied) ||
        !ReadRows(szFile, &cRows)) {
        ReportRecord(szFile, "this record of an unfinished setup does not read as one; it is left as it is");
        fKeepOldRecord = TRUE;
    } else if (fCopied) {
        DropKept(cRows);
        ForgetRecord();
    } else if (delInst(cRows)) {
        ForgetRecord();
    } else {
        ReportRecord(szFile, "the unfinished setup it records could not be rolled back whole; it is left for the next start");
        fKeepOldRecord = TRUE;
    }
    rec[0] = '\0';
    CreDir = 0;
}
