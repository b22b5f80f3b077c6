// Info window.
#include "ui/info_window.h"
#include "display/handles.h"
#include "res/resource.h"

// Keeps one modeless dialog and changes only its visibility, so hInfoWnd stays usable after a
// close.
INT_PTR CALLBACK InfoDlgProc(HWND, UINT message, WPARAM, LPARAM)
{
    switch (message) {
    case WM_CLOSE:
        ShowWindow(hInfoWnd, SW_HIDE);
        CheckMenuItem(GetMenu(hMainWnd), IDM_VIEW_INFO, MF_UNCHECKED);
        return TRUE;
    case WM_INITDIALOG:
        return FALSE;  // no focus of its own: the main window keeps the keyboard
    case WM_COMMAND:
        return TRUE;
    }
    return FALSE;
}

void CreateInfoWindow()
{
    // WM_INITDIALOG arrives before this assignment, so its handler cannot rely on hInfoWnd.
    hInfoWnd = CreateDialogParamA(hInst, MAKEINTRESOURCEA(IDD_INFO), hMainWnd, InfoDlgProc, 0);
}

void ToggleInfoWindow()
{
    // The window's real state decides, so one hidden by its close button is shown again.
    if (IsWindowVisible(hInfoWnd)) {
        ShowWindow(hInfoWnd, SW_HIDE);
        CheckMenuItem(GetMenu(hMainWnd), IDM_VIEW_INFO, MF_UNCHECKED);
    } else {
        ShowWindow(hInfoWnd, SW_SHOW);
        CheckMenuItem(GetMenu(hMainWnd), IDM_VIEW_INFO, MF_CHECKED);
    }
}
