/* LZ expansion: files compressed with COMPRESS are expanded, other files copied unchanged. */
#pragma once
#include "windef.h"
#include "winbase.h"

#ifdef __cplusplus
extern "C" {
#endif

#define LZERROR_BADINHANDLE (-1)
#define LZERROR_BADOUTHANDLE (-2)
#define LZERROR_READ (-3)
#define LZERROR_WRITE (-4)
#define LZERROR_GLOBALLOC (-5)
#define LZERROR_GLOBLOCK (-6)
#define LZERROR_BADVALUE (-7)
#define LZERROR_UNKNOWNALG (-8)

/* Handles of compressed files opened for reading start here; plain file handles lie below. */
#define LZ_MIN_HANDLE 0x400
#define MAX_LZSTATES 16

INT WINAPI LZOpenFileA(LPSTR lpFileName, LPOFSTRUCT lpReOpenBuf, WORD wStyle);
LONG WINAPI LZCopy(INT hfSource, INT hfDest);
void WINAPI LZClose(INT hFile);
#define LZOpenFile LZOpenFileA

#ifdef __cplusplus
}
#endif
