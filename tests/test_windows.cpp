// Test windows for code that writes the status bar and the Info picture.
#include "test_windows.h"
#include "app/main_window.h"
#include "display/handles.h"
#include "display/layout.h"
#include "res/resource.h"
#include "ui/info_window.h"
#include <commctrl.h>

// Makes windows for simulator code to write to and reads back what it wrote. CreateTestWindows
// fills the shared window and picture handles with plain windows, while CreateWeguWindows runs the
// program's own start-up routines. The readers and DestroyTestWindows use those handles, so one of
// the two must run first.
void CreateTestWindows()
{
    hInst = GetModuleHandleA(NULL);
    WNDCLASSA wc = {};
    wc.lpfnWndProc = DefWindowProcA;
    wc.hInstance = hInst;
    wc.lpszClassName = "WeguTestMain";
    RegisterClassA(&wc);
    InitCommonControls();
    hMainWnd = CreateWindowA("WeguTestMain", "test", WS_OVERLAPPEDWINDOW, 0, 0, 480, 400, NULL,
                             NULL, hInst, NULL);
    hStatusWnd = CreateStatusWindowA(WS_CHILD | WS_VISIBLE, "Welcome in Wegu", hMainWnd, IDC_STATUS);
    hInfoWnd = CreateWindowA("#32770", "Info", WS_CAPTION, 0, 0, 64, 64, hMainWnd, NULL, hInst, NULL);
    CreateWindowA("STATIC", NULL, WS_CHILD | WS_VISIBLE | SS_BITMAP, 0, 0, 48, 48, hInfoWnd,
                  (HMENU)IDC_INFO_PICTURE, hInst, NULL);
    HBITMAP *pictures[] = {&pictureRunning, &pictureZoom, &pictureCollision, &pictureStopped};
    // No bits are given, so the pixels are undefined and only the handles tell the four apart.
    for (HBITMAP *p : pictures)
        *p = CreateBitmap(48, 48, 1, 1, NULL);
}

void CreateWeguWindows()
{
    InitLayout();
    RegisterMainClass(GetModuleHandleA(NULL));
    CreateMainWindow(GetModuleHandleA(NULL), SW_SHOW);
    CreateStatusBar();
    LoadPictures();
    CreateInfoWindow();
}

void PumpMessages()
{
    MSG msg;
    // PM_REMOVE takes WM_QUIT off the queue too; it ends the loop undispatched.
    while (PeekMessageA(&msg, NULL, 0, 0, PM_REMOVE) && msg.message != WM_QUIT) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
}

void DestroyTestWindows()
{
    // This also destroys the child status bar and the owned Info window, before the pictures are
    // deleted.
    DestroyWindow(hMainWnd);
    for (HBITMAP p : {pictureRunning, pictureZoom, pictureCollision, pictureStopped})
        DeleteObject(p);
}

std::string StatusBarText()
{
    char text[100] = "";
    GetWindowTextA(hStatusWnd, text, sizeof text);
    return text;
}

HBITMAP InfoPicture()
{
    return (HBITMAP)SendDlgItemMessageA(hInfoWnd, IDC_INFO_PICTURE, STM_GETIMAGE, IMAGE_BITMAP, 0);
}
