// A message hook that the end-to-end driver installs into Wegu's thread.
// - It answers questions that only Wegu's own thread can: the driver posts
//   the registered message to a window of Wegu's with an id in wParam and its
//   own reply window in lParam; the hook posts the message back with the id
//   and the answer in lParam. Posted messages go in order, so the answer also
//   says that everything posted before has been handled.
//   - "WeguProbeMenuState": the main menu item's GetMenuState (one process
//     cannot read another's menu under Wine).
//   - "WeguProbeTimer": 1 when the window's timer of that id runs, else 0.
//   - "WeguProbePainted": the window's paints done and on the display.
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
    static UINT timer = RegisterWindowMessageA("WeguProbeTimer");
    static UINT painted = RegisterWindowMessageA("WeguProbePainted");
    static UINT clickAfter = RegisterWindowMessageA("WeguProbeClickAfterTicks");
    static UINT drop = RegisterWindowMessageA("WeguProbeDrop");
    static HWND clickWindow;
    static WPARAM ticksLeft;
    static LPARAM clickPoint;
    MSG *msg = (MSG *)lParam;
    if (code == HC_ACTION && wParam == PM_REMOVE) {
        if (msg->message == probe || msg->message == timer || msg->message == painted) {
            UINT answer = 0;
            if (msg->message == probe) {
                answer = GetMenuState(GetMenu(msg->hwnd), (UINT)msg->wParam, MF_BYCOMMAND);
            } else if (msg->message == timer) {
                // Killing the timer is the one way to ask; a running one is set
                // again, with the period of Wegu's run.
                answer = KillTimer(msg->hwnd, msg->wParam);
                if (answer)
                    SetTimer(msg->hwnd, msg->wParam, 30, NULL);
            } else {
                RedrawWindow(msg->hwnd, NULL, NULL, RDW_UPDATENOW | RDW_ALLCHILDREN);
                // Wine sends a thread's paints to the display when the thread
                // finds no message waiting: a look for one that is never posted
                // does it now. A pixel read from the screen then waits until
                // the display has taken them, so another process sees them.
                MSG none;
                PeekMessageA(&none, (HWND)-1, painted, painted, PM_NOREMOVE);
                HDC screen = GetDC(NULL);
                GetPixel(screen, 0, 0);
                ReleaseDC(NULL, screen);
            }
            PostMessageA((HWND)msg->lParam, msg->message, msg->wParam, answer);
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
