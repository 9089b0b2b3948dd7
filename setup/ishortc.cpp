/* The Start-menu step: the shortcut dialog, the shell links and the registrations. */
#include "setup.h"

/* The shortcut dialog is still to come: the step after the copy goes straight to the end. */
LRESULT CmdShortCut(HWND hwnd, WORD wCommand, WORD wNotify, HWND hwndCtrl)
{
    idTimer = SetTimer(hwndMain, STEP_SUCCESS, STEP_PERIOD, NULL);
    return 0;
}
