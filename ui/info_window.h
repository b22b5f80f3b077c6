// The Info window, a small tool window showing the simulation's state picture.
#pragma once
#include <windows.h>

// Closing only hides the window and removes the check mark of "View Info";
// commands that reach it, such as accelerator keys, are swallowed.
INT_PTR CALLBACK InfoDlgProc(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam);
// Creates the Info window (hInfoWnd), hidden, owned by the main window.
void CreateInfoWindow();
// Hides a visible Info window, shows a hidden one; the check mark follows.
void ToggleInfoWindow();
