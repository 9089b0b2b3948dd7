/* The Start-menu step: the shortcut dialog, the shell links and the registrations. */
#include <shlobj.h>

#include "setup.h"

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

/* The shortcut dialog is still to come: the step after the copy goes straight to the end. */
LRESULT CmdShortCut(HWND hwnd, WORD wCommand, WORD wNotify, HWND hwndCtrl)
{
    idTimer = SetTimer(hwndMain, STEP_SUCCESS, STEP_PERIOD, NULL);
    return 0;
}
