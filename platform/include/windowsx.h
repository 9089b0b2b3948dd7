/* Macros over the API: message crackers, which unpack a message's parameters into a handler's
   arguments, and short names for the common messages to controls and for GDI objects. */
#pragma once
#include "windows.h"

/* Windows */
#define GetWindowInstance(hwnd) ((HMODULE)GetWindowLongPtr((hwnd), GWLP_HINSTANCE))
#define GetWindowStyle(hwnd) ((DWORD)GetWindowLong((hwnd), GWL_STYLE))
#define GetWindowExStyle(hwnd) ((DWORD)GetWindowLong((hwnd), GWL_EXSTYLE))
#define GetWindowOwner(hwnd) GetWindow((hwnd), GW_OWNER)
#define GetFirstChild(hwnd) GetTopWindow(hwnd)
#define GetFirstSibling(hwnd) GetWindow((hwnd), GW_HWNDFIRST)
#define GetLastSibling(hwnd) GetWindow((hwnd), GW_HWNDLAST)
#define GetNextSibling(hwnd) GetWindow((hwnd), GW_HWNDNEXT)
#define GetPrevSibling(hwnd) GetWindow((hwnd), GW_HWNDPREV)
#define GetWindowID(hwnd) GetDlgCtrlID(hwnd)
#define SubclassWindow(hwnd, lpfn) ((WNDPROC)SetWindowLongPtr((hwnd), GWLP_WNDPROC, (LONG_PTR)(WNDPROC)(lpfn)))
#define SetWindowRedraw(hwnd, fRedraw) ((void)SendMessage((hwnd), WM_SETREDRAW, (WPARAM)(BOOL)(fRedraw), 0L))
#define GetWindowFont(hwnd) ((HFONT)(UINT_PTR)SendMessage((hwnd), WM_GETFONT, 0L, 0L))
#define SetWindowFont(hwnd, hfont, fRedraw) \
    ((void)SendMessage((hwnd), WM_SETFONT, (WPARAM)(HFONT)(hfont), (LPARAM)(BOOL)(fRedraw)))
#define MapWindowRect(hwndFrom, hwndTo, lprc) MapWindowPoints((hwndFrom), (hwndTo), (POINT *)(lprc), 2)

/* GDI objects */
#define DeletePen(hpen) DeleteObject((HGDIOBJ)(HPEN)(hpen))
#define SelectPen(hdc, hpen) ((HPEN)SelectObject((hdc), (HGDIOBJ)(HPEN)(hpen)))
#define GetStockPen(i) ((HPEN)GetStockObject(i))
#define DeleteBrush(hbr) DeleteObject((HGDIOBJ)(HBRUSH)(hbr))
#define SelectBrush(hdc, hbr) ((HBRUSH)SelectObject((hdc), (HGDIOBJ)(HBRUSH)(hbr)))
#define GetStockBrush(i) ((HBRUSH)GetStockObject(i))
#define DeleteFont(hfont) DeleteObject((HGDIOBJ)(HFONT)(hfont))
#define SelectFont(hdc, hfont) ((HFONT)SelectObject((hdc), (HGDIOBJ)(HFONT)(hfont)))
#define GetStockFont(i) ((HFONT)GetStockObject(i))
#define DeleteBitmap(hbm) DeleteObject((HGDIOBJ)(HBITMAP)(hbm))
#define SelectBitmap(hdc, hbm) ((HBITMAP)SelectObject((hdc), (HGDIOBJ)(HBITMAP)(hbm)))
#define DeleteRgn(hrgn) DeleteObject((HGDIOBJ)(HRGN)(hrgn))
#define DeletePalette(hpal) DeleteObject((HGDIOBJ)(HPALETTE)(hpal))

/* The parts of WM_COMMAND and of the scroll messages */
#define GET_WM_COMMAND_ID(wp, lp) LOWORD(wp)
#define GET_WM_COMMAND_HWND(wp, lp) ((HWND)(lp))
#define GET_WM_COMMAND_CMD(wp, lp) HIWORD(wp)
#define GET_WM_HSCROLL_CODE(wp, lp) LOWORD(wp)
#define GET_WM_HSCROLL_POS(wp, lp) HIWORD(wp)
#define GET_WM_HSCROLL_HWND(wp, lp) ((HWND)(lp))
#define GET_WM_VSCROLL_CODE(wp, lp) LOWORD(wp)
#define GET_WM_VSCROLL_POS(wp, lp) HIWORD(wp)
#define GET_WM_VSCROLL_HWND(wp, lp) ((HWND)(lp))

/* Message crackers: HANDLE_MSG(hwnd, WM_xxx, OnXxx) in a window procedure's switch calls the
   handler with the message's parameters unpacked and returns what the message's result is. */
#define HANDLE_MSG(hwnd, message, fn) \
    case (message): return HANDLE_##message((hwnd), (wParam), (lParam), (fn))

/* BOOL OnCreate(HWND, LPCREATESTRUCT) */
#define HANDLE_WM_CREATE(hwnd, wParam, lParam, fn) ((fn)((hwnd), (LPCREATESTRUCT)(lParam)) ? 0L : (LRESULT)-1L)
/* BOOL OnNCCreate(HWND, LPCREATESTRUCT) */
#define HANDLE_WM_NCCREATE(hwnd, wParam, lParam, fn) ((LRESULT)(DWORD)(BOOL)(fn)((hwnd), (LPCREATESTRUCT)(lParam)))
/* void OnDestroy(HWND), and the others without arguments */
#define HANDLE_WM_DESTROY(hwnd, wParam, lParam, fn) ((fn)(hwnd), 0L)
#define HANDLE_WM_NCDESTROY(hwnd, wParam, lParam, fn) ((fn)(hwnd), 0L)
#define HANDLE_WM_PAINT(hwnd, wParam, lParam, fn) ((fn)(hwnd), 0L)
#define HANDLE_WM_CLOSE(hwnd, wParam, lParam, fn) ((fn)(hwnd), 0L)
#define HANDLE_WM_CANCELMODE(hwnd, wParam, lParam, fn) ((fn)(hwnd), 0L)
/* void OnCommand(HWND, int id, HWND hwndCtl, UINT codeNotify) */
#define HANDLE_WM_COMMAND(hwnd, wParam, lParam, fn) \
    ((fn)((hwnd), (int)(LOWORD(wParam)), (HWND)(lParam), (UINT)HIWORD(wParam)), 0L)
#define FORWARD_WM_COMMAND(hwnd, id, hwndCtl, codeNotify, fn) \
    (void)(fn)((hwnd), WM_COMMAND, MAKEWPARAM((UINT)(id), (UINT)(codeNotify)), (LPARAM)(HWND)(hwndCtl))
/* void OnSysCommand(HWND, UINT cmd, int x, int y) */
#define HANDLE_WM_SYSCOMMAND(hwnd, wParam, lParam, fn) \
    ((fn)((hwnd), (UINT)(wParam), (int)(short)LOWORD(lParam), (int)(short)HIWORD(lParam)), 0L)
#define FORWARD_WM_SYSCOMMAND(hwnd, cmd, x, y, fn) \
    (void)(fn)((hwnd), WM_SYSCOMMAND, (WPARAM)(UINT)(cmd), MAKELPARAM((x), (y)))
/* void OnSize(HWND, UINT state, int cx, int cy) */
#define HANDLE_WM_SIZE(hwnd, wParam, lParam, fn) \
    ((fn)((hwnd), (UINT)(wParam), (int)(short)LOWORD(lParam), (int)(short)HIWORD(lParam)), 0L)
/* void OnMove(HWND, int x, int y) */
#define HANDLE_WM_MOVE(hwnd, wParam, lParam, fn) ((fn)((hwnd), (int)(short)LOWORD(lParam), (int)(short)HIWORD(lParam)), 0L)
/* void OnTimer(HWND, UINT id) */
#define HANDLE_WM_TIMER(hwnd, wParam, lParam, fn) ((fn)((hwnd), (UINT)(wParam)), 0L)
/* void OnKey(HWND, UINT vk, BOOL fDown, int cRepeat, UINT flags) */
#define HANDLE_WM_KEYDOWN(hwnd, wParam, lParam, fn) \
    ((fn)((hwnd), (UINT)(wParam), TRUE, (int)(short)LOWORD(lParam), (UINT)HIWORD(lParam)), 0L)
#define HANDLE_WM_KEYUP(hwnd, wParam, lParam, fn) \
    ((fn)((hwnd), (UINT)(wParam), FALSE, (int)(short)LOWORD(lParam), (UINT)HIWORD(lParam)), 0L)
#define HANDLE_WM_SYSKEYDOWN(hwnd, wParam, lParam, fn) \
    ((fn)((hwnd), (UINT)(wParam), TRUE, (int)(short)LOWORD(lParam), (UINT)HIWORD(lParam)), 0L)
#define HANDLE_WM_SYSKEYUP(hwnd, wParam, lParam, fn) \
    ((fn)((hwnd), (UINT)(wParam), FALSE, (int)(short)LOWORD(lParam), (UINT)HIWORD(lParam)), 0L)
#define FORWARD_WM_KEYDOWN(hwnd, vk, cRepeat, flags, fn) \
    (void)(fn)((hwnd), WM_KEYDOWN, (WPARAM)(UINT)(vk), MAKELPARAM((cRepeat), (flags)))
/* void OnChar(HWND, TCHAR ch, int cRepeat) */
#define HANDLE_WM_CHAR(hwnd, wParam, lParam, fn) ((fn)((hwnd), (TCHAR)(wParam), (int)(short)LOWORD(lParam)), 0L)
#define HANDLE_WM_SYSCHAR(hwnd, wParam, lParam, fn) ((fn)((hwnd), (TCHAR)(wParam), (int)(short)LOWORD(lParam)), 0L)
#define FORWARD_WM_CHAR(hwnd, ch, cRepeat, fn) \
    (void)(fn)((hwnd), WM_CHAR, (WPARAM)(TCHAR)(ch), MAKELPARAM((cRepeat), 0))
/* void OnMouseMove(HWND, int x, int y, UINT keyFlags) */
#define HANDLE_WM_MOUSEMOVE(hwnd, wParam, lParam, fn) \
    ((fn)((hwnd), (int)(short)LOWORD(lParam), (int)(short)HIWORD(lParam), (UINT)(wParam)), 0L)
/* void OnXButtonDown(HWND, BOOL fDoubleClick, int x, int y, UINT keyFlags) */
#define HANDLE_WM_LBUTTONDOWN(hwnd, wParam, lParam, fn) \
    ((fn)((hwnd), FALSE, (int)(short)LOWORD(lParam), (int)(short)HIWORD(lParam), (UINT)(wParam)), 0L)
#define HANDLE_WM_LBUTTONDBLCLK(hwnd, wParam, lParam, fn) \
    ((fn)((hwnd), TRUE, (int)(short)LOWORD(lParam), (int)(short)HIWORD(lParam), (UINT)(wParam)), 0L)
#define HANDLE_WM_RBUTTONDOWN(hwnd, wParam, lParam, fn) \
    ((fn)((hwnd), FALSE, (int)(short)LOWORD(lParam), (int)(short)HIWORD(lParam), (UINT)(wParam)), 0L)
#define HANDLE_WM_RBUTTONDBLCLK(hwnd, wParam, lParam, fn) \
    ((fn)((hwnd), TRUE, (int)(short)LOWORD(lParam), (int)(short)HIWORD(lParam), (UINT)(wParam)), 0L)
#define HANDLE_WM_MBUTTONDOWN(hwnd, wParam, lParam, fn) \
    ((fn)((hwnd), FALSE, (int)(short)LOWORD(lParam), (int)(short)HIWORD(lParam), (UINT)(wParam)), 0L)
/* void OnXButtonUp(HWND, int x, int y, UINT keyFlags) */
#define HANDLE_WM_LBUTTONUP(hwnd, wParam, lParam, fn) \
    ((fn)((hwnd), (int)(short)LOWORD(lParam), (int)(short)HIWORD(lParam), (UINT)(wParam)), 0L)
#define HANDLE_WM_RBUTTONUP(hwnd, wParam, lParam, fn) \
    ((fn)((hwnd), (int)(short)LOWORD(lParam), (int)(short)HIWORD(lParam), (UINT)(wParam)), 0L)
#define HANDLE_WM_MBUTTONUP(hwnd, wParam, lParam, fn) \
    ((fn)((hwnd), (int)(short)LOWORD(lParam), (int)(short)HIWORD(lParam), (UINT)(wParam)), 0L)
/* void OnMouseWheel(HWND, int xPos, int yPos, int zDelta, UINT fwKeys) */
#define HANDLE_WM_MOUSEWHEEL(hwnd, wParam, lParam, fn) \
    ((fn)((hwnd), (int)(short)LOWORD(lParam), (int)(short)HIWORD(lParam), (int)(short)HIWORD(wParam), \
          (UINT)LOWORD(wParam)), 0L)
/* void OnXScroll(HWND, HWND hwndCtl, UINT code, int pos) */
#define HANDLE_WM_HSCROLL(hwnd, wParam, lParam, fn) \
    ((fn)((hwnd), (HWND)(lParam), (UINT)(LOWORD(wParam)), (int)(short)HIWORD(wParam)), 0L)
#define HANDLE_WM_VSCROLL(hwnd, wParam, lParam, fn) \
    ((fn)((hwnd), (HWND)(lParam), (UINT)(LOWORD(wParam)), (int)(short)HIWORD(wParam)), 0L)
/* BOOL OnInitDialog(HWND, HWND hwndFocus, LPARAM lParam) */
#define HANDLE_WM_INITDIALOG(hwnd, wParam, lParam, fn) \
    ((LRESULT)(DWORD)(UINT)(BOOL)(fn)((hwnd), (HWND)(wParam), (lParam)))
/* void OnSetFocus(HWND, HWND hwndOldFocus), void OnKillFocus(HWND, HWND hwndNewFocus) */
#define HANDLE_WM_SETFOCUS(hwnd, wParam, lParam, fn) ((fn)((hwnd), (HWND)(wParam)), 0L)
#define HANDLE_WM_KILLFOCUS(hwnd, wParam, lParam, fn) ((fn)((hwnd), (HWND)(wParam)), 0L)
/* void OnActivate(HWND, UINT state, HWND hwndActDeact, BOOL fMinimized) */
#define HANDLE_WM_ACTIVATE(hwnd, wParam, lParam, fn) \
    ((fn)((hwnd), (UINT)LOWORD(wParam), (HWND)(lParam), (BOOL)HIWORD(wParam)), 0L)
/* void OnEnable(HWND, BOOL fEnable), void OnShowWindow(HWND, BOOL fShow, UINT status) */
#define HANDLE_WM_ENABLE(hwnd, wParam, lParam, fn) ((fn)((hwnd), (BOOL)(wParam)), 0L)
#define HANDLE_WM_SHOWWINDOW(hwnd, wParam, lParam, fn) ((fn)((hwnd), (BOOL)(wParam), (UINT)(lParam)), 0L)
/* BOOL OnEraseBkgnd(HWND, HDC) */
#define HANDLE_WM_ERASEBKGND(hwnd, wParam, lParam, fn) ((LRESULT)(DWORD)(BOOL)(fn)((hwnd), (HDC)(wParam)))
/* void OnSetFont(HWND, HFONT, BOOL fRedraw), HFONT OnGetFont(HWND) */
#define HANDLE_WM_SETFONT(hwnd, wParam, lParam, fn) ((fn)((hwnd), (HFONT)(wParam), (BOOL)(lParam)), 0L)
#define HANDLE_WM_GETFONT(hwnd, wParam, lParam, fn) ((LRESULT)(UINT_PTR)(HFONT)(fn)(hwnd))
/* void OnInitMenu(HWND, HMENU), void OnInitMenuPopup(HWND, HMENU, UINT item, BOOL fSystemMenu) */
#define HANDLE_WM_INITMENU(hwnd, wParam, lParam, fn) ((fn)((hwnd), (HMENU)(wParam)), 0L)
#define HANDLE_WM_INITMENUPOPUP(hwnd, wParam, lParam, fn) \
    ((fn)((hwnd), (HMENU)(wParam), (UINT)LOWORD(lParam), (BOOL)HIWORD(lParam)), 0L)
/* LRESULT OnNotify(HWND, int idFrom, NMHDR *) */
#define HANDLE_WM_NOTIFY(hwnd, wParam, lParam, fn) (fn)((hwnd), (int)(wParam), (NMHDR *)(lParam))
/* HBRUSH OnCtlColor(HWND, HDC, HWND hwndChild, int type) */
#define HANDLE_WM_CTLCOLORMSGBOX(hwnd, wParam, lParam, fn) \
    (LRESULT)(UINT_PTR)(HBRUSH)(fn)((hwnd), (HDC)(wParam), (HWND)(lParam), CTLCOLOR_MSGBOX)
#define HANDLE_WM_CTLCOLOREDIT(hwnd, wParam, lParam, fn) \
    (LRESULT)(UINT_PTR)(HBRUSH)(fn)((hwnd), (HDC)(wParam), (HWND)(lParam), CTLCOLOR_EDIT)
#define HANDLE_WM_CTLCOLORLISTBOX(hwnd, wParam, lParam, fn) \
    (LRESULT)(UINT_PTR)(HBRUSH)(fn)((hwnd), (HDC)(wParam), (HWND)(lParam), CTLCOLOR_LISTBOX)
#define HANDLE_WM_CTLCOLORBTN(hwnd, wParam, lParam, fn) \
    (LRESULT)(UINT_PTR)(HBRUSH)(fn)((hwnd), (HDC)(wParam), (HWND)(lParam), CTLCOLOR_BTN)
#define HANDLE_WM_CTLCOLORDLG(hwnd, wParam, lParam, fn) \
    (LRESULT)(UINT_PTR)(HBRUSH)(fn)((hwnd), (HDC)(wParam), (HWND)(lParam), CTLCOLOR_DLG)
#define HANDLE_WM_CTLCOLORSCROLLBAR(hwnd, wParam, lParam, fn) \
    (LRESULT)(UINT_PTR)(HBRUSH)(fn)((hwnd), (HDC)(wParam), (HWND)(lParam), CTLCOLOR_SCROLLBAR)
#define HANDLE_WM_CTLCOLORSTATIC(hwnd, wParam, lParam, fn) \
    (LRESULT)(UINT_PTR)(HBRUSH)(fn)((hwnd), (HDC)(wParam), (HWND)(lParam), CTLCOLOR_STATIC)
#define FORWARD_WM_DESTROY(hwnd, fn) (void)(fn)((hwnd), WM_DESTROY, 0L, 0L)
#define FORWARD_WM_PAINT(hwnd, fn) (void)(fn)((hwnd), WM_PAINT, 0L, 0L)
#define FORWARD_WM_CLOSE(hwnd, fn) (void)(fn)((hwnd), WM_CLOSE, 0L, 0L)
#define FORWARD_WM_SIZE(hwnd, state, cx, cy, fn) \
    (void)(fn)((hwnd), WM_SIZE, (WPARAM)(UINT)(state), MAKELPARAM((cx), (cy)))

/* Controls: the common parts */
#define Static_Enable(hwnd, fEnable) EnableWindow((hwnd), (fEnable))
#define Static_GetText(hwnd, lpch, cchMax) GetWindowText((hwnd), (lpch), (cchMax))
#define Static_GetTextLength(hwnd) GetWindowTextLength(hwnd)
#define Static_SetText(hwnd, lpsz) SetWindowText((hwnd), (lpsz))
#define Static_SetIcon(hwnd, hIcon) ((HICON)(UINT_PTR)SendMessage((hwnd), STM_SETICON, (WPARAM)(HICON)(hIcon), 0L))
#define Static_GetIcon(hwnd, hIcon) ((HICON)(UINT_PTR)SendMessage((hwnd), STM_GETICON, 0L, 0L))

#define Button_Enable(hwnd, fEnable) EnableWindow((hwnd), (fEnable))
#define Button_GetText(hwnd, lpch, cchMax) GetWindowText((hwnd), (lpch), (cchMax))
#define Button_GetTextLength(hwnd) GetWindowTextLength(hwnd)
#define Button_SetText(hwnd, lpsz) SetWindowText((hwnd), (lpsz))
#define Button_GetCheck(hwnd) ((int)(DWORD)SendMessage((hwnd), BM_GETCHECK, 0L, 0L))
#define Button_SetCheck(hwnd, check) ((void)SendMessage((hwnd), BM_SETCHECK, (WPARAM)(int)(check), 0L))
#define Button_GetState(hwnd) ((int)(DWORD)SendMessage((hwnd), BM_GETSTATE, 0L, 0L))
#define Button_SetState(hwnd, state) ((UINT)(DWORD)SendMessage((hwnd), BM_SETSTATE, (WPARAM)(int)(state), 0L))
#define Button_SetStyle(hwnd, style, fRedraw) \
    ((void)SendMessage((hwnd), BM_SETSTYLE, (WPARAM)LOWORD(style), MAKELPARAM(((fRedraw) ? TRUE : FALSE), 0)))

#define Edit_Enable(hwnd, fEnable) EnableWindow((hwnd), (fEnable))
#define Edit_GetText(hwnd, lpch, cchMax) GetWindowText((hwnd), (lpch), (cchMax))
#define Edit_GetTextLength(hwnd) GetWindowTextLength(hwnd)
#define Edit_SetText(hwnd, lpsz) SetWindowText((hwnd), (lpsz))
#define Edit_LimitText(hwnd, cchMax) ((void)SendMessage((hwnd), EM_LIMITTEXT, (WPARAM)(cchMax), 0L))
#define Edit_GetLineCount(hwnd) ((int)(DWORD)SendMessage((hwnd), EM_GETLINECOUNT, 0L, 0L))
/* EM_GETLINE reads the buffer's size from its first WORD; a buffer too small to hold it gets
   nothing rather than being written past its end. */
#define Edit_GetLine(hwnd, line, lpch, cchMax)                                                     \
    ((cchMax) >= (int)sizeof(WORD)                                                                 \
         ? (*((LPWORD)(lpch)) = (WORD)(cchMax),                                                    \
            (int)(DWORD)SendMessage((hwnd), EM_GETLINE, (WPARAM)(int)(line), (LPARAM)(LPTSTR)(lpch))) \
         : 0)
#define Edit_GetSel(hwnd) ((DWORD)SendMessage((hwnd), EM_GETSEL, 0L, 0L))
#define Edit_SetSel(hwnd, ichStart, ichEnd) ((void)SendMessage((hwnd), EM_SETSEL, (ichStart), (ichEnd)))
#define Edit_ReplaceSel(hwnd, lpszReplace) ((void)SendMessage((hwnd), EM_REPLACESEL, 0L, (LPARAM)(LPCTSTR)(lpszReplace)))
#define Edit_GetModify(hwnd) ((BOOL)(DWORD)SendMessage((hwnd), EM_GETMODIFY, 0L, 0L))
#define Edit_SetModify(hwnd, fModified) ((void)SendMessage((hwnd), EM_SETMODIFY, (WPARAM)(UINT)(fModified), 0L))
#define Edit_ScrollCaret(hwnd) ((BOOL)(DWORD)SendMessage((hwnd), EM_SCROLLCARET, 0, 0L))
#define Edit_LineFromChar(hwnd, ich) ((int)(DWORD)SendMessage((hwnd), EM_LINEFROMCHAR, (WPARAM)(int)(ich), 0L))
#define Edit_LineIndex(hwnd, line) ((int)(DWORD)SendMessage((hwnd), EM_LINEINDEX, (WPARAM)(int)(line), 0L))
#define Edit_LineLength(hwnd, line) ((int)(DWORD)SendMessage((hwnd), EM_LINELENGTH, (WPARAM)(int)(line), 0L))
#define Edit_Scroll(hwnd, dv, dh) ((void)SendMessage((hwnd), EM_LINESCROLL, (WPARAM)(dh), (LPARAM)(dv)))
#define Edit_CanUndo(hwnd) ((BOOL)(DWORD)SendMessage((hwnd), EM_CANUNDO, 0L, 0L))
#define Edit_Undo(hwnd) ((BOOL)(DWORD)SendMessage((hwnd), EM_UNDO, 0L, 0L))
#define Edit_EmptyUndoBuffer(hwnd) ((void)SendMessage((hwnd), EM_EMPTYUNDOBUFFER, 0L, 0L))
#define Edit_SetReadOnly(hwnd, fReadOnly) ((BOOL)(DWORD)SendMessage((hwnd), EM_SETREADONLY, (WPARAM)(BOOL)(fReadOnly), 0L))
#define Edit_GetFirstVisibleLine(hwnd) ((int)(DWORD)SendMessage((hwnd), EM_GETFIRSTVISIBLELINE, 0L, 0L))

#define ScrollBar_Enable(hwnd, flags) EnableWindow((hwnd), (flags))
#define ScrollBar_Show(hwnd, fShow) ShowWindow((hwnd), (fShow) ? SW_SHOWNORMAL : SW_HIDE)
#define ScrollBar_SetPos(hwnd, pos, fRedraw) SetScrollPos((hwnd), SB_CTL, (pos), (fRedraw))
#define ScrollBar_GetPos(hwnd) GetScrollPos((hwnd), SB_CTL)
#define ScrollBar_SetRange(hwnd, posMin, posMax, fRedraw) SetScrollRange((hwnd), SB_CTL, (posMin), (posMax), (fRedraw))
#define ScrollBar_GetRange(hwnd, lpposMin, lpposMax) GetScrollRange((hwnd), SB_CTL, (lpposMin), (lpposMax))

#define ListBox_Enable(hwnd, fEnable) EnableWindow((hwnd), (fEnable))
#define ListBox_GetCount(hwnd) ((int)(DWORD)SendMessage((hwnd), LB_GETCOUNT, 0L, 0L))
#define ListBox_ResetContent(hwnd) ((BOOL)(DWORD)SendMessage((hwnd), LB_RESETCONTENT, 0L, 0L))
#define ListBox_AddString(hwnd, lpsz) ((int)(DWORD)SendMessage((hwnd), LB_ADDSTRING, 0L, (LPARAM)(LPCTSTR)(lpsz)))
#define ListBox_InsertString(hwnd, index, lpsz) \
    ((int)(DWORD)SendMessage((hwnd), LB_INSERTSTRING, (WPARAM)(int)(index), (LPARAM)(LPCTSTR)(lpsz)))
#define ListBox_AddItemData(hwnd, data) ((int)(DWORD)SendMessage((hwnd), LB_ADDSTRING, 0L, (LPARAM)(data)))
#define ListBox_DeleteString(hwnd, index) ((int)(DWORD)SendMessage((hwnd), LB_DELETESTRING, (WPARAM)(int)(index), 0L))
#define ListBox_GetTextLen(hwnd, index) ((int)(DWORD)SendMessage((hwnd), LB_GETTEXTLEN, (WPARAM)(int)(index), 0L))
#define ListBox_GetText(hwnd, index, lpszBuffer) \
    ((int)(DWORD)SendMessage((hwnd), LB_GETTEXT, (WPARAM)(int)(index), (LPARAM)(LPCTSTR)(lpszBuffer)))
#define ListBox_GetItemData(hwnd, index) ((LRESULT)(ULONG_PTR)SendMessage((hwnd), LB_GETITEMDATA, (WPARAM)(int)(index), 0L))
#define ListBox_SetItemData(hwnd, index, data) \
    ((int)(DWORD)SendMessage((hwnd), LB_SETITEMDATA, (WPARAM)(int)(index), (LPARAM)(data)))
#define ListBox_FindString(hwnd, indexStart, lpszFind) \
    ((int)(DWORD)SendMessage((hwnd), LB_FINDSTRING, (WPARAM)(int)(indexStart), (LPARAM)(LPCTSTR)(lpszFind)))
#define ListBox_FindStringExact(hwnd, indexStart, lpszFind) \
    ((int)(DWORD)SendMessage((hwnd), LB_FINDSTRINGEXACT, (WPARAM)(int)(indexStart), (LPARAM)(LPCTSTR)(lpszFind)))
#define ListBox_GetCurSel(hwnd) ((int)(DWORD)SendMessage((hwnd), LB_GETCURSEL, 0L, 0L))
#define ListBox_SetCurSel(hwnd, index) ((int)(DWORD)SendMessage((hwnd), LB_SETCURSEL, (WPARAM)(int)(index), 0L))
#define ListBox_GetSel(hwnd, index) ((int)(DWORD)SendMessage((hwnd), LB_GETSEL, (WPARAM)(int)(index), 0L))
#define ListBox_SetSel(hwnd, fSelect, index) ((int)(DWORD)SendMessage((hwnd), LB_SETSEL, (WPARAM)(BOOL)(fSelect), (index)))
#define ListBox_GetSelCount(hwnd) ((int)(DWORD)SendMessage((hwnd), LB_GETSELCOUNT, 0L, 0L))
#define ListBox_GetSelItems(hwnd, cItems, lpItems) \
    ((int)(DWORD)SendMessage((hwnd), LB_GETSELITEMS, (WPARAM)(int)(cItems), (LPARAM)(int *)(lpItems)))
#define ListBox_GetTopIndex(hwnd) ((int)(DWORD)SendMessage((hwnd), LB_GETTOPINDEX, 0L, 0L))
#define ListBox_SetTopIndex(hwnd, indexTop) ((int)(DWORD)SendMessage((hwnd), LB_SETTOPINDEX, (WPARAM)(int)(indexTop), 0L))
#define ListBox_GetItemRect(hwnd, index, lprc) \
    ((int)(DWORD)SendMessage((hwnd), LB_GETITEMRECT, (WPARAM)(int)(index), (LPARAM)(RECT *)(lprc)))
#define ListBox_GetItemHeight(hwnd, index) ((int)(DWORD)SendMessage((hwnd), LB_GETITEMHEIGHT, (WPARAM)(int)(index), 0L))
#define ListBox_SetItemHeight(hwnd, index, cy) \
    ((int)(DWORD)SendMessage((hwnd), LB_SETITEMHEIGHT, (WPARAM)(int)(index), MAKELPARAM((cy), 0)))
#define ListBox_GetCaretIndex(hwnd) ((int)(DWORD)SendMessage((hwnd), LB_GETCARETINDEX, 0L, 0L))
#define ListBox_SetCaretIndex(hwnd, index) ((int)(DWORD)SendMessage((hwnd), LB_SETCARETINDEX, (WPARAM)(int)(index), 0L))

#define ComboBox_Enable(hwnd, fEnable) EnableWindow((hwnd), (fEnable))
#define ComboBox_GetText(hwnd, lpch, cchMax) GetWindowText((hwnd), (lpch), (cchMax))
#define ComboBox_GetTextLength(hwnd) GetWindowTextLength(hwnd)
#define ComboBox_SetText(hwnd, lpsz) SetWindowText((hwnd), (lpsz))
#define ComboBox_LimitText(hwnd, cchLimit) ((int)(DWORD)SendMessage((hwnd), CB_LIMITTEXT, (WPARAM)(int)(cchLimit), 0L))
#define ComboBox_GetEditSel(hwnd) ((DWORD)SendMessage((hwnd), CB_GETEDITSEL, 0L, 0L))
#define ComboBox_SetEditSel(hwnd, ichStart, ichEnd) \
    ((int)(DWORD)SendMessage((hwnd), CB_SETEDITSEL, 0L, MAKELPARAM((ichStart), (ichEnd))))
#define ComboBox_GetCount(hwnd) ((int)(DWORD)SendMessage((hwnd), CB_GETCOUNT, 0L, 0L))
#define ComboBox_ResetContent(hwnd) ((int)(DWORD)SendMessage((hwnd), CB_RESETCONTENT, 0L, 0L))
#define ComboBox_AddString(hwnd, lpsz) ((int)(DWORD)SendMessage((hwnd), CB_ADDSTRING, 0L, (LPARAM)(LPCTSTR)(lpsz)))
#define ComboBox_InsertString(hwnd, index, lpsz) \
    ((int)(DWORD)SendMessage((hwnd), CB_INSERTSTRING, (WPARAM)(int)(index), (LPARAM)(LPCTSTR)(lpsz)))
#define ComboBox_AddItemData(hwnd, data) ((int)(DWORD)SendMessage((hwnd), CB_ADDSTRING, 0L, (LPARAM)(data)))
#define ComboBox_DeleteString(hwnd, index) ((int)(DWORD)SendMessage((hwnd), CB_DELETESTRING, (WPARAM)(int)(index), 0L))
#define ComboBox_GetLBTextLen(hwnd, index) ((int)(DWORD)SendMessage((hwnd), CB_GETLBTEXTLEN, (WPARAM)(int)(index), 0L))
#define ComboBox_GetLBText(hwnd, index, lpszBuffer) \
    ((int)(DWORD)SendMessage((hwnd), CB_GETLBTEXT, (WPARAM)(int)(index), (LPARAM)(LPCTSTR)(lpszBuffer)))
#define ComboBox_GetItemData(hwnd, index) ((LRESULT)(ULONG_PTR)SendMessage((hwnd), CB_GETITEMDATA, (WPARAM)(int)(index), 0L))
#define ComboBox_SetItemData(hwnd, index, data) \
    ((int)(DWORD)SendMessage((hwnd), CB_SETITEMDATA, (WPARAM)(int)(index), (LPARAM)(data)))
#define ComboBox_FindString(hwnd, indexStart, lpszFind) \
    ((int)(DWORD)SendMessage((hwnd), CB_FINDSTRING, (WPARAM)(int)(indexStart), (LPARAM)(LPCTSTR)(lpszFind)))
#define ComboBox_FindStringExact(hwnd, indexStart, lpszFind) \
    ((int)(DWORD)SendMessage((hwnd), CB_FINDSTRINGEXACT, (WPARAM)(int)(indexStart), (LPARAM)(LPCTSTR)(lpszFind)))
#define ComboBox_SelectString(hwnd, indexStart, lpszSelect) \
    ((int)(DWORD)SendMessage((hwnd), CB_SELECTSTRING, (WPARAM)(int)(indexStart), (LPARAM)(LPCTSTR)(lpszSelect)))
#define ComboBox_GetCurSel(hwnd) ((int)(DWORD)SendMessage((hwnd), CB_GETCURSEL, 0L, 0L))
#define ComboBox_SetCurSel(hwnd, index) ((int)(DWORD)SendMessage((hwnd), CB_SETCURSEL, (WPARAM)(int)(index), 0L))
#define ComboBox_ShowDropdown(hwnd, fShow) ((BOOL)(DWORD)SendMessage((hwnd), CB_SHOWDROPDOWN, (WPARAM)(BOOL)(fShow), 0L))
#define ComboBox_GetDroppedState(hwnd) ((BOOL)(DWORD)SendMessage((hwnd), CB_GETDROPPEDSTATE, 0L, 0L))
