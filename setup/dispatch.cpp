/* Table-driven dispatch shared by every window and dialog procedure. */
#include "setup.h"

LRESULT DispMessage(LPMSDI lpmsdi, HWND hwnd, UINT uMessage, WPARAM wparam, LPARAM lparam)
{
    int imsd;

    for (imsd = 0; imsd < lpmsdi->cmsd; imsd++)
        if (lpmsdi->rgmsd[imsd].uMessage == uMessage)
            return lpmsdi->rgmsd[imsd].pfnmsg(hwnd, uMessage, wparam, lparam);
    return DispDefault(lpmsdi->edwp, hwnd, uMessage, wparam, lparam);
}

LRESULT DispCommand(LPCMDI lpcmdi, HWND hwnd, WPARAM wparam, LPARAM lparam)
{
    WORD wCommand = LOWORD(wparam);
    WORD wNotify = HIWORD(wparam);
    int icmd;

    for (icmd = 0; icmd < lpcmdi->ccmd; icmd++)
        if (lpcmdi->rgcmd[icmd].wCommand == wCommand)
            return lpcmdi->rgcmd[icmd].pfncmd(hwnd, wCommand, wNotify, (HWND)lparam);
    return DispDefault(lpcmdi->edwp, hwnd, WM_COMMAND, wparam, lparam);
}

LRESULT DispDefault(EDWP edwp, HWND hwnd, UINT uMessage, WPARAM wparam, LPARAM lparam)
{
    switch (edwp) {
    case edwpWindow:
        return DefWindowProcA(hwnd, uMessage, wparam, lparam);
    case edwpDialog:
        return DefDlgProcA(hwnd, uMessage, wparam, lparam);
    default:
        return 0;
    }
}
