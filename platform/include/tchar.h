/* Generic-text names for programs that build for ANSI or Unicode alike. The platform builds for
   ANSI only, so each name is the narrow C library function (the comparison without regard to
   case is Windows' own, which standard C lacks). */
#pragma once
#include <ctype.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "winbase.h"

typedef char _TCHAR;
typedef char _TSCHAR;
typedef unsigned char _TUCHAR;
typedef int _TINT;
#define _TEOF EOF

#define __T(x) x
#define _T(x) __T(x)
#define _TEXT(x) __T(x)

#define _tWinMain WinMain
#define _tmain main

/* Strings */
#define _tcslen strlen
#define _tcscpy strcpy
#define _tcsncpy strncpy
#define _tcscat strcat
#define _tcsncat strncat
#define _tcscmp strcmp
#define _tcsncmp strncmp
#define _tcsicmp lstrcmpiA
#define _tcschr strchr
#define _tcsrchr strrchr
#define _tcsstr strstr
#define _tcsspn strspn
#define _tcscspn strcspn
#define _tcspbrk strpbrk
#define _tcstok strtok
#define _tcscoll strcoll
#define _tcsftime strftime

/* Numbers */
#define _ttoi atoi
#define _ttol atol
#define _tstoi atoi
#define _tstof atof
#define _tcstol strtol
#define _tcstoul strtoul
#define _tcstod strtod

/* Formatted text. The counted forms always end the text in the buffer. */
#define _stprintf sprintf
#define _sntprintf snprintf
#define _vstprintf vsprintf
#define _vsntprintf vsnprintf
#define _tprintf printf
#define _ftprintf fprintf
#define _vtprintf vprintf
#define _stscanf sscanf
#define _tscanf scanf
#define _ftscanf fscanf

/* Files and streams */
#define _tfopen fopen
#define _fgetts fgets
#define _fputts fputs
#define _gettc getc
#define _puttc putc
#define _fgettc fgetc
#define _fputtc fputc
#define _gettchar getchar
#define _puttchar putchar
#define _tremove remove
#define _trename rename
#define _tgetenv getenv

/* Characters */
#define _istalpha isalpha
#define _istdigit isdigit
#define _istxdigit isxdigit
#define _istalnum isalnum
#define _istspace isspace
#define _istupper isupper
#define _istlower islower
#define _istpunct ispunct
#define _istprint isprint
#define _istcntrl iscntrl
#define _totupper toupper
#define _totlower tolower
