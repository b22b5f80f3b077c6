// About box.
#include "ui/about_box.h"
#include "app/main_window.h"
#include "res/resource.h"
#include <stdio.h>

// Fills the About dialog's text when it opens, from the title, version, build and blurb, and ends
// the dialog with the id of OK or Cancel.
const char versionString[] = "Beta 1";
const char buildString[] = "27";
const char aboutBlurb[] =
    "\nWegu is a Robot Rovlets Simulator\n\nWegu is an educational product\n\nSee Help Content for details";

INT_PTR CALLBACK AboutDlgProc(HWND hDlg, UINT message, WPARAM wParam, LPARAM)
{
    switch (message) {
    case WM_INITDIALOG: {
        // snprintf cuts a longer text at 255 characters and still ends it.
        char text[256];
        snprintf(text, sizeof text, "%s\nVERSION : %s - BUILD : %s\n%s", appTitle, versionString,
                 buildString, aboutBlurb);
        SetDlgItemTextA(hDlg, IDC_ABOUT_TEXT, text);
        return TRUE;
    }
    case WM_COMMAND:
        if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL)
            EndDialog(hDlg, LOWORD(wParam));
        return TRUE;
    }
    return FALSE;
}
