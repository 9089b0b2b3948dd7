/* Shell services: opening a file or folder as the user's desktop would. */
#pragma once
#include "windef.h"

#ifdef __cplusplus
extern "C" {
#endif

/* ShellExecute's results up to 32 are errors. */
#define SE_ERR_FNF 2
#define SE_ERR_PNF 3
#define SE_ERR_ACCESSDENIED 5
#define SE_ERR_OOM 8
#define SE_ERR_NOASSOC 31

HINSTANCE WINAPI ShellExecuteA(HWND hwnd, LPCSTR lpOperation, LPCSTR lpFile, LPCSTR lpParameters,
                               LPCSTR lpDirectory, INT nShowCmd);
#define ShellExecute ShellExecuteA

#ifdef __cplusplus
}
#endif
