/* The shell's objects: the shell link. */
#pragma once
#include "objbase.h"
#include "winbase.h"

/* Item identifier lists are the shell's own business; callers only pass them on. */
typedef struct _ITEMIDLIST ITEMIDLIST;
typedef ITEMIDLIST *LPITEMIDLIST;
typedef const ITEMIDLIST *LPCITEMIDLIST;

#undef INTERFACE
#define INTERFACE IShellLinkA
DECLARE_INTERFACE_(IShellLinkA, IUnknown)
{
    STDMETHOD(QueryInterface)(THIS_ REFIID riid, void **ppvObject) PURE;
    STDMETHOD_(ULONG, AddRef)(THIS) PURE;
    STDMETHOD_(ULONG, Release)(THIS) PURE;
    STDMETHOD(GetPath)(THIS_ LPSTR pszFile, int cch, WIN32_FIND_DATAA *pfd, DWORD fFlags) PURE;
    STDMETHOD(GetIDList)(THIS_ LPITEMIDLIST *ppidl) PURE;
    STDMETHOD(SetIDList)(THIS_ LPCITEMIDLIST pidl) PURE;
    STDMETHOD(GetDescription)(THIS_ LPSTR pszName, int cch) PURE;
    STDMETHOD(SetDescription)(THIS_ LPCSTR pszName) PURE;
    STDMETHOD(GetWorkingDirectory)(THIS_ LPSTR pszDir, int cch) PURE;
    STDMETHOD(SetWorkingDirectory)(THIS_ LPCSTR pszDir) PURE;
    STDMETHOD(GetArguments)(THIS_ LPSTR pszArgs, int cch) PURE;
    STDMETHOD(SetArguments)(THIS_ LPCSTR pszArgs) PURE;
    STDMETHOD(GetHotkey)(THIS_ WORD *pwHotkey) PURE;
    STDMETHOD(SetHotkey)(THIS_ WORD wHotkey) PURE;
    STDMETHOD(GetShowCmd)(THIS_ int *piShowCmd) PURE;
    STDMETHOD(SetShowCmd)(THIS_ int iShowCmd) PURE;
    STDMETHOD(GetIconLocation)(THIS_ LPSTR pszIconPath, int cch, int *piIcon) PURE;
    STDMETHOD(SetIconLocation)(THIS_ LPCSTR pszIconPath, int iIcon) PURE;
    STDMETHOD(SetRelativePath)(THIS_ LPCSTR pszPathRel, DWORD dwReserved) PURE;
    STDMETHOD(Resolve)(THIS_ HWND hwnd, DWORD fFlags) PURE;
    STDMETHOD(SetPath)(THIS_ LPCSTR pszFile) PURE;
};
#undef INTERFACE

EXTERN_C const CLSID CLSID_ShellLink;
EXTERN_C const IID IID_IShellLinkA;
