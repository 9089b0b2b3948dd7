/* The agreement dialog: the licence text, "I Agree" or "Cancel". */
#include "setup.h"

#define CCH_AGREEMENT 5000

static HWND hwEditAgree;

static INT_PTR CALLBACK AgreeProc(HWND hwnd, UINT uMessage, WPARAM wparam, LPARAM lparam);
static LRESULT MsgAgreeCommand(HWND hwnd, UINT uMessage, WPARAM wparam, LPARAM lparam);
static LRESULT MsgAgreeInit(HWND hwnd, UINT uMessage, WPARAM wparam, LPARAM lparam);
static LRESULT CmdAgreeDone(HWND hwnd, WORD wCommand, WORD wNotify, HWND hwndCtrl);

static const MSD rgmsdAgree[] = {
    {WM_COMMAND, MsgAgreeCommand},
    {WM_INITDIALOG, MsgAgreeInit},
};
static const MSDI msdiAgree = {sizeof(rgmsdAgree) / sizeof(MSD), rgmsdAgree, edwpNone};

static const CMD rgcmdAgree[] = {
    {IDOK, CmdAgreeDone},
    {IDCANCEL, CmdAgreeDone},
};
static const CMDI cmdiAgree = {sizeof(rgcmdAgree) / sizeof(CMD), rgcmdAgree, edwpNone};

LRESULT CmdAgree(HWND hwnd, WORD wCommand, WORD wNotify, HWND hwndCtrl)
{
    DialogBoxParam(hInst, "IDD_AGREEMENT", hwnd, AgreeProc, 0);
    return 0;
}

static INT_PTR CALLBACK AgreeProc(HWND hwnd, UINT uMessage, WPARAM wparam, LPARAM lparam)
{
    return DispMessage(&msdiAgree, hwnd, uMessage, wparam, lparam);
}

static LRESULT MsgAgreeCommand(HWND hwnd, UINT uMessage, WPARAM wparam, LPARAM lparam)
{
    return DispCommand(&cmdiAgree, hwnd, wparam, lparam);
}

static LRESULT MsgAgreeInit(HWND hwnd, UINT uMessage, WPARAM wparam, LPARAM lparam)
{
    char szAgree[CCH_AGREEMENT];

    hwEditAgree = GetDlgItem(hwnd, IDC_AGREEMENT);
    LoadString(hInst, IDS_AGREEMENT, szAgree, CCH_AGREEMENT);
    SendMessage(hwEditAgree, WM_SETTEXT, 0, (LPARAM)szAgree);
    return TRUE;
}

static LRESULT CmdAgreeDone(HWND hwnd, WORD wCommand, WORD wNotify, HWND hwndCtrl)
{
    if (wCommand == IDOK) {
        EndDialog(hwnd, 0);
        idTimer = SetTimer(hwndMain, STEP_DIR, STEP_PERIOD, NULL);
        return TRUE;
    }
    ConfirmCancel(hwnd, szCancelQuestion, "Question");
    return TRUE;
}
