// Main window: class, creation, procedure and paint frame.
#include "app/main_window.h"
#include "app/commands.h"
#include "display/handles.h"
#include "display/layout.h"
#include "display/panel_painter.h"
#include "display/view_painter.h"
#include "res/resource.h"
#include "sim/simulator.h"
#include <commctrl.h>
#include <shellapi.h>

// Sets up the main window and turns its messages into calls. The class must be registered before
// the window is created, and the status bar follows as a child of that window, its height deciding
// the final size. MainWndProc then passes input and closing to the command handlers, timer ticks
// to the simulator and painting to PaintMainWindow.
const char appTitle[] = "Wegu Beta 1";

void RegisterMainClass(HINSTANCE hInstance)
{
    WNDCLASSEXA wc = {};
    wc.cbSize = sizeof wc;
    wc.style = CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = MainWndProc;
    wc.hInstance = hInstance;
    wc.hIcon = LoadIconA(hInstance, MAKEINTRESOURCEA(IDI_APP));
    wc.hCursor = LoadCursorA(NULL, (LPCSTR)IDC_ARROW);
    wc.hbrBackground = (HBRUSH)(COLOR_WINDOW + 1);
    wc.lpszMenuName = MAKEINTRESOURCEA(IDR_MAINMENU);
    wc.lpszClassName = "Vekkolane";
    wc.hIconSm = LoadIconA(hInstance, MAKEINTRESOURCEA(IDI_SMALL));
    RegisterClassExA(&wc);
}

bool CreateMainWindow(HINSTANCE hInstance, int nCmdShow)
{
    hInst = hInstance;
    // Messages reach MainWndProc before this call returns, while hMainWnd is not yet assigned. The
    // size given here is provisional; CreateStatusBar replaces it.
    hMainWnd = CreateWindowExA(0, "Vekkolane", appTitle, WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX,
                               20, 20, 425, 365, NULL, NULL, hInstance, NULL);
    if (!hMainWnd)
        return false;
    DragAcceptFiles(hMainWnd, TRUE);
    ShowWindow(hMainWnd, nCmdShow);
    UpdateWindow(hMainWnd);
    return true;
}

void CreateStatusBar()
{
    InitCommonControls();
    hStatusWnd = CreateStatusWindowA(WS_CHILD | WS_VISIBLE, "Welcome in Wegu", hMainWnd, IDC_STATUS);
    // Without a status bar the window is sized as if it had one of height 0.
    int statusHeight = 0;
    RECT r;
    if (hStatusWnd && GetWindowRect(hStatusWnd, &r))
        statusHeight = r.bottom - r.top;
    // The width counts the sizing frame twice, the height once.
    int width = 466 + 2 * GetSystemMetrics(SM_CXFRAME);
    // With a frame of 4, a menu of 20, a caption of 23 and a bar of 22 pixels, this gives 4 + 20 +
    // 23 + 22 + 323 = 392.
    int height = GetSystemMetrics(SM_CYFRAME) + GetSystemMetrics(SM_CYMENU) +
                 GetSystemMetrics(SM_CYCAPTION) + statusHeight + 323;
    SetWindowPos(hMainWnd, NULL, 0, 0, width, height, SWP_NOMOVE | SWP_NOOWNERZORDER);
}

LRESULT CALLBACK MainWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_PAINT:
        PaintMainWindow(hwnd);
        return 0;
    case WM_TIMER:
        SimulationTick();
        return 0;
    case WM_SIZE:
        // The window gets its first sizes before it has a status bar. Later the bar moves itself
        // to the bottom edge on this message.
        if (hStatusWnd)
            SendMessageA(hStatusWnd, WM_SIZE, wParam, lParam);
        break;
    case WM_CLOSE:
        OnClose(hwnd);
        // Returning here keeps DefWindowProcA from destroying the window when OnClose has refused.
        return 0;
    case WM_QUERYENDSESSION:
        return OnQueryEndSession(hwnd);
    case WM_ENABLE:
        OnEnable(hwnd, wParam != 0);
        return 0;
    case WM_DESTROY:
        DeletePictures();
        PostQuitMessage(0);
        return 0;
    case WM_COMMAND:
        return OnCommand(hwnd, wParam, lParam);
    case WM_DROPFILES:
        OnDropFiles(hwnd, (HDROP)wParam);
        return 0;
    case WM_LBUTTONDOWN:
        OnLeftButtonDown(hwnd, LOWORD(lParam), HIWORD(lParam));
        return 0;
    case WM_RBUTTONDOWN:
        OnRightButtonDown(hwnd, LOWORD(lParam), HIWORD(lParam));
        return 0;
    }
    return DefWindowProcA(hwnd, message, wParam, lParam);
}

// Painting also changes state: PaintSimulationView records the robot's position as a trace point
// before it draws. The background mode is set first because PaintProgramPanel relies on it.
void PaintMainWindow(HWND hwnd)
{
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(hwnd, &ps);
    SetBkMode(hdc, TRANSPARENT);
    PaintSimulationView(hdc);
    PaintProgramPanel(hdc);
    EndPaint(hwnd, &ps);
}
