// Wegu's entry point: start-up and the message loop.
#include "app/main_window.h"
#include "display/handles.h"
#include "display/layout.h"
#include "program/file_commands.h"
#include "res/resource.h"
#include "ui/info_window.h"
#include <stdlib.h>

int WINAPI WinMain(HINSTANCE hInstance, HINSTANCE, LPSTR, int nCmdShow)
{
    // Every other piece of state starts at its defined initial value.
    InitLayout();
    RegisterMainClass(hInstance);
    if (!CreateMainWindow(hInstance, nCmdShow))
        return 0;
    HACCEL hAccel = LoadAcceleratorsA(hInstance, MAKEINTRESOURCEA(IDR_MAINMENU));
    CreateStatusBar();
    LoadPictures();
    CreateInfoWindow();
    // Shown beside the main window, which keeps the keyboard.
    ShowWindow(hInfoWnd, SW_SHOWNOACTIVATE);
    // A file given on the command line, as Explorer's "Open with" gives it.
    if (__argc > 1)
        OpenGivenFiles(__argc - 1, __argv[1]);
    // After the given file, whose name may be relative to the starting folder.
    LeaveUnwritableFolder();

    // Accelerators are translated for the window the key is addressed to, so
    // they act only while the main window has the focus.
    MSG msg;
    while (GetMessageA(&msg, NULL, 0, 0) > 0) {
        if (!TranslateAcceleratorA(msg.hwnd, hAccel, &msg)) {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
    }
    return (int)msg.wParam;
}
