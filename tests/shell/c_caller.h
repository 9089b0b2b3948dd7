/* The C caller's entry, for the C++ tests. */
#pragma once
#include <objbase.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Makes a shell link in C and saves it; the description as the object gives it back lands in
   read_back. */
HRESULT SaveLinkFromC(LPCSTR target, LPCOLESTR link, LPCSTR description, LPSTR read_back, int cch);

#ifdef __cplusplus
}
#endif
