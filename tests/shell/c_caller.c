/* A caller written in C: every call goes through the interfaces' function tables. */
#include <shlobj.h>

#include "c_caller.h"

HRESULT SaveLinkFromC(LPCSTR target, LPCOLESTR link, LPCSTR description, LPSTR read_back, int cch)
{
    IShellLinkA *psl;
    IPersistFile *ppf;
    HRESULT hres = CoCreateInstance(&CLSID_ShellLink, NULL, CLSCTX_INPROC_SERVER, &IID_IShellLinkA, (void **)&psl);

    if (FAILED(hres))
        return hres;
    psl->lpVtbl->SetPath(psl, target);
    psl->lpVtbl->SetDescription(psl, description);
    psl->lpVtbl->GetDescription(psl, read_back, cch);
    hres = psl->lpVtbl->QueryInterface(psl, &IID_IPersistFile, (void **)&ppf);
    if (SUCCEEDED(hres)) {
        hres = ppf->lpVtbl->Save(ppf, link, TRUE);
        ppf->lpVtbl->Release(ppf);
    }
    psl->lpVtbl->Release(psl);
    return hres;
}
