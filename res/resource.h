// Identifiers shared by the resource script and the code.
#pragma once

// Menu and accelerator table (both carry this number)
#define IDR_MAINMENU 109

// Icons
#define IDI_APP 107
#define IDI_SMALL 108

// Dialogs
#define IDD_ABOUTBOX 103
#define IDD_INFO 138

// Bitmaps
#define IDB_MARKER 140
#define IDB_ZOOM 142
#define IDB_RUNNING 143
#define IDB_COLLISION 144
#define IDB_STOPPED 145

// Controls
#define IDC_ABOUT_ICON 2
#define IDC_STATUS 900
#define IDC_ABOUT_TEXT 1004
#define IDC_INFO_PICTURE 1006
#define IDC_CELL_EDIT 2000

// Menu commands
#define IDM_ABOUT 104
#define IDM_EXIT 105
#define IDM_START 32775
#define IDM_STOP 32776
#define IDM_RESET 32777
#define IDM_VIEW_INFO 32780
#define IDM_OPEN 32781
#define IDM_SAVE 32782
#define IDM_SAVE_AS 32783
#define IDM_DELETE_TRACES 32784
#define IDM_ZOOM 32785
#define IDM_HELP_CONTENT 32786
