// The About box: title, version and build, and what Wegu is.
#pragma once
#include <windows.h>

extern const char versionString[];
extern const char buildString[];
extern const char aboutBlurb[];

INT_PTR CALLBACK AboutDlgProc(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam);
