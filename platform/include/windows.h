/* The platform's Windows API, as much of it as our programs use. */
#pragma once
#include "windef.h"
#include "winerror.h"
#include "winbase.h"
#include "wingdi.h"
#include "winuser.h"
#include "winreg.h"
