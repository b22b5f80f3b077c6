// A message hook that the end-to-end driver installs into Wegu's thread.
// - It reads menu check marks, which one process cannot read from another
//   under Wine: the driver posts the registered message "WeguProbeMenuState"
//   to the main window with a command id in wParam and its own reply window
//   in lParam; the hook posts back the item's GetMenuState in lParam.
// - It times a click for pictures that must come out the same on every run:
//   "WeguProbeClickAfterTicks" (wParam: a count of timer ticks, lParam: the
//   client point) posts a left click at that point to the window as soon as
//   it takes that many WM_TIMER messages more. Posted messages go before the
//   next timer message, so the click lands after exactly that many ticks.
// - It drops files as Explorer does: for "WeguProbeDrop" it copies the
//   DROPFILES block of the file mapping of that name (wParam bytes) into a
//   drop handle of Wegu's own and posts it to the window as WM_DROPFILES.
#include <string.h>
#include <windows.h>

extern "C" __declspec(dllexport) LRESULT CALLBACK ProbeHook(int code, WPARAM wParam, LPARAM lParam)
{
    static UINT probe = RegisterWindowMessageA("WeguProbeMenuState");
    static UINT clickAfter = RegisterWindowMessageA("WeguProbeClickAfterTicks");
    static UINT drop = RegisterWindowMessageA("WeguProbeDrop");
    static HWND clickWindow;
    static WPARAM ticksLeft;
    static LPARAM clickPoint;
    MSG *msg = (MSG *)lParam;
    if (code == HC_ACTION && wParam == PM_REMOVE) {
        if (msg->message == probe) {
            UINT state = GetMenuState(GetMenu(msg->hwnd), (UINT)msg->wParam, MF_BYCOMMAND);
            PostMessageA((HWND)msg->lParam, probe, msg->wParam, state);
            msg->message = WM_NULL;
        } else if (msg->message == clickAfter) {
            clickWindow = msg->hwnd;
            ticksLeft = msg->wParam;
            clickPoint = msg->lParam;
            msg->message = WM_NULL;
        } else if (msg->message == WM_TIMER && msg->hwnd == clickWindow && ticksLeft && !--ticksLeft) {
            PostMessageA(clickWindow, WM_LBUTTONDOWN, MK_LBUTTON, clickPoint);
            PostMessageA(clickWindow, WM_LBUTTONUP, 0, clickPoint);
        } else if (msg->message == drop) {
            HANDLE mapping = OpenFileMappingA(FILE_MAP_READ, FALSE, "WeguProbeDrop");
            const void *view = MapViewOfFile(mapping, FILE_MAP_READ, 0, 0, msg->wParam);
            HGLOBAL files = GlobalAlloc(GHND, msg->wParam);
            memcpy(GlobalLock(files), view, msg->wParam);
            GlobalUnlock(files);
            UnmapViewOfFile(view);
            CloseHandle(mapping);
            PostMessageA(msg->hwnd, WM_DROPFILES, (WPARAM)files, 0);
            msg->message = WM_NULL;
        }
    }
    return CallNextHookEx(NULL, code, wParam, lParam);
}
