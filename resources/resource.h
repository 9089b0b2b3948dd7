/* Resource and control identifiers of the setup program. The dialog templates are looked up by
   name ("IDD_AGREEMENT", "IDD_DIR", "IDD_COPY", "IDD_SHORTCUT"), so those names are no macros. */
#pragma once

/* Icons and the side picture */
#define IDI_MONITOR 200
#define IDI_FOLDER 201
#define IDI_UPFOLDER 202
#define IDI_NEWFOLDER 203
#define IDB_SIDE 206

/* Strings */
#define IDS_AGREEMENT 189
#define IDS_APPNAME 301

/* Controls; 1 (IDOK) confirms and 2 (IDCANCEL) cancels in every dialog */
#define IDC_STATIC (-1)
#define IDC_AGREEMENT 199
#define IDC_EXTENSIONS 101
#define IDC_SHORTCUT_FRAME 204
#define IDC_DIR_FRAME 205
#define IDC_DIR_NAME 207
#define IDC_DIR_PATH 208
#define IDC_DIR_LIST 209
#define IDC_SHORTCUT_PATH 211
#define IDC_SHORTCUT_LIST 212
#define IDC_DIR_DRIVE 213
#define IDC_COPY_BAR 214
