// System metrics of the classic look at 96 dots per inch.
#include <windows.h>

#include "gdi/screen.h"

extern "C" int WINAPI GetSystemMetrics(int nIndex) {
    switch (nIndex) {
    case SM_CXSCREEN: return w32::gdi::screen().width;
    case SM_CYSCREEN: return w32::gdi::screen().height;
    case SM_CXVSCROLL:
    case SM_CYVSCROLL:
    case SM_CYHSCROLL:
    case SM_CXHSCROLL:
    case SM_CYVTHUMB:
    case SM_CXHTHUMB: return 16;
    case SM_CYCAPTION: return 18;
    case SM_CXBORDER:
    case SM_CYBORDER: return 1;
    case SM_CXDLGFRAME:
    case SM_CYDLGFRAME: return 3;
    case SM_CXFRAME:
    case SM_CYFRAME: return 4;
    case SM_CXEDGE:
    case SM_CYEDGE: return 2;
    case SM_CXICON:
    case SM_CYICON:
    case SM_CXCURSOR:
    case SM_CYCURSOR: return 32;
    case SM_CXSMICON:
    case SM_CYSMICON: return 16;
    // The least height of a menu bar row. The layout offers owner-drawn items one less, 18, and
    // adds that one back to their answer, so an owner that keeps the offer fills exactly one row.
    case SM_CYMENU: return 19;
    case SM_CXSIZE:
    case SM_CYSIZE: return 18;
    case SM_CXMIN:
    case SM_CXMINTRACK: return 112;
    case SM_CYMIN:
    case SM_CYMINTRACK: return 27;
    // A maximised window's frame lies just off the screen.
    case SM_CXMAXTRACK:
    // The 4 is the SM_CXFRAME width, once for each side: a screen 640 wide gives 648.
    case SM_CXMAXIMIZED: return w32::gdi::screen().width + 2 * 4;
    case SM_CYMAXTRACK:
    case SM_CYMAXIMIZED: return w32::gdi::screen().height + 2 * 4;
    case SM_CXDOUBLECLK:
    case SM_CYDOUBLECLK: return 4;
    // An index not listed gives 0, which a caller cannot tell from a metric that is zero.
    default: return 0;
    }
}
