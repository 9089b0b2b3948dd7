/* SETUP: the dispatch records and the globals that the setup's modules share. */
#pragma once
#include <windows.h>

/* Table-driven dispatch of window messages and commands. */
typedef LRESULT (*PFNMSG)(HWND hwnd, UINT uMessage, WPARAM wparam, LPARAM lparam);
typedef LRESULT (*PFNCMD)(HWND hwnd, WORD wCommand, WORD wNotify, HWND hwndCtrl);

typedef enum { edwpNone = 0, edwpWindow = 1, edwpDialog = 2 } EDWP;

typedef struct {
    UINT uMessage;
    PFNMSG pfnmsg;
} MSD;

typedef struct {
    int cmsd;
    const MSD *rgmsd;
    EDWP edwp;
} MSDI;
typedef const MSDI *LPMSDI;

typedef struct {
    WORD wCommand;
    PFNCMD pfncmd;
} CMD;

typedef struct {
    int ccmd;
    const CMD *rgcmd;
    EDWP edwp;
} CMDI;
typedef const CMDI *LPCMDI;

LRESULT DispMessage(LPMSDI lpmsdi, HWND hwnd, UINT uMessage, WPARAM wparam, LPARAM lparam);
LRESULT DispCommand(LPCMDI lpcmdi, HWND hwnd, WPARAM wparam, LPARAM lparam);
LRESULT DispDefault(EDWP edwp, HWND hwnd, UINT uMessage, WPARAM wparam, LPARAM lparam);

/* Resource identifiers. */
#include "resource.h"

/* The step timers on the backdrop window: each names the step that MsgTimer starts. */
#define STEP_AGREE 500
#define STEP_DIR 501
#define STEP_COPY 502
#define STEP_COPYFILE 503
#define STEP_SUCCESS 504
#define STEP_ERROR 505
#define STEP_CANCEL 506
#define STEP_PERIOD 100

#define CMD_EXIT 300

/* Text buffer sizes. */
#define CCH_PATH 2000
#define CCH_NAME 100
#define CCH_APPNAME 10
#define CCH_WORKDIR 500

/* The shell's globals. */
extern HINSTANCE hInst;
extern HWND hwndMain;
extern UINT_PTR idTimer;
extern char szAppName[CCH_APPNAME];
extern char workdir[CCH_PATH];
extern int xRES, yRES;

/* What one step hands to the next. */
extern char rec[CCH_PATH];
extern char gDirNew[CCH_NAME];
extern char rgch1[CCH_PATH];
extern SECURITY_ATTRIBUTES secure;
extern HBITMAP hbmSide;
extern int icon1, icon2, icon3;
extern int endDirList;
extern int CreDir;

/* The entry point and the backdrop window. */
int WINAPI WinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPSTR lpCmdLine, int nCmdShow);
LRESULT CALLBACK WndProc(HWND hwnd, UINT uMessage, WPARAM wparam, LPARAM lparam);
LRESULT MsgCreate(HWND hwnd, UINT uMessage, WPARAM wparam, LPARAM lparam);
LRESULT MsgCommand(HWND hwnd, UINT uMessage, WPARAM wparam, LPARAM lparam);
LRESULT MsgDestroy(HWND hwnd, UINT uMessage, WPARAM wparam, LPARAM lparam);
LRESULT MsgTimer(HWND hwnd, UINT uMessage, WPARAM wparam, LPARAM lparam);
LRESULT MsgPaint(HWND hwnd, UINT uMessage, WPARAM wparam, LPARAM lparam);
LRESULT CmdExit(HWND hwnd, WORD wCommand, WORD wNotify, HWND hwndCtrl);

/* The backdrop picture. */
int Loading(HWND hwnd);
HFONT CreateKelFont(void);
int paintMap(HDC hdc);
void FillRamp(LPBYTE lpBits, int width, int height, DWORD sizeImage);

/* The steps. */
extern const char szCancelQuestion[];
BOOL ConfirmCancel(HWND hdlg, LPCSTR lpText, LPCSTR lpCaption);
LRESULT CmdAgree(HWND hwnd, WORD wCommand, WORD wNotify, HWND hwndCtrl);
LRESULT CmdiDir(HWND hwnd, WORD wCommand, WORD wNotify, HWND hwndCtrl);
LRESULT CmdCop(HWND hwnd, WORD wCommand, WORD wNotify, HWND hwndCtrl);
LRESULT CmdShortCut(HWND hwnd, WORD wCommand, WORD wNotify, HWND hwndCtrl);
HRESULT CreateLink(LPCSTR lpszPathObj, LPCSTR lpszPathLink, LPCSTR lpszDesc);

/* The copy step: one manifest row per tick of its timer. Before a row writes its destination,
   a file there is kept aside in the installation directory under the name szKept[row] (empty
   when the row creates its destination anew); the rollback of the first ap rows puts every
   kept file back and answers whether all came back; DropKept deletes the kept files of a copy
   that is done. */
#define CROWS 14
#define CCH_KEPT 13
extern char szKept[CROWS][CCH_KEPT];
void disp(void);
BOOL delInst(int ap);
void DropKept(int ap);

/* The recovery record of the copy in progress, each entry written before the step it covers. */
BOOL BeginRecord(LPCSTR lpszDir);
BOOL RecordRow(int row, LPCSTR lpszKept);
BOOL RecordCopied(void);
void ForgetRecord(void);
void KeptName(char *szName, int n);
void RecoverUnfinished(void);

/* The scaled status bar, drawn into hwBox; rcStat is the next column to fill. */
extern HWND hwBox;
extern RECT rcStat;
void StartScaleStatusBar(unsigned int parts);
void ProcessScaleStatusBar(void);
void EndScaleStatusBar(void);

/* The shortcut module's registrations: the picture association and the uninstall and
   application-path entries, on the version word dwVersion. dr1 is their scratch; dr2 holds the
   Start-menu folder. */
extern DWORD dwVersion;
extern char dr1[CCH_PATH];
extern char dr2[CCH_PATH];
void KelRegExt(void);
void Registracija(void);

/* The folder list, shared by the directory and the shortcut dialogs. */
void KelAddItem(HWND hdlg, HWND hwList, char *string, int option);
void KelInsert(HWND hwList, char *ime, int dir, int ico);
/* A double-click in a folder list moves its path one level down or up and fills it again. */
void KelDoubleClick(HWND hdlg, LPNMHDR lpnm, HWND hwList, char *string, int option);
/* Icons 201 to 203 into a new small-icon list of the list view: icon1 to icon3. */
void LoadFolderIcons(HWND hwList);
/* Bitmap 206 painted into a window at x, y: the side picture of the directory and shortcut dialogs. */
void PaintSidePicture(HWND hwnd, int x, int y);
