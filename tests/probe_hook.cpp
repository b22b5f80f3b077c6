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
//   - "WeguProbeSession": with id 0, 1 while Wegu has a reason registered
//     with ShutdownBlockReasonCreate, else 0; with id N, character N (from
//     1) of the reason's text, 0 past its end or with none registered. The
//     first call puts stand-ins for the two calls in place (Wine's fail),
//     which record them.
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

// The stand-ins that Wegu's GetProcAddress gives for the shutdown reason
// calls once the first session probe has replaced it in the exe's imports.
static HWND reasonHeldBy;
static WCHAR reason[256];  // the text Windows would show beside the window

static BOOL WINAPI ReasonCreate(HWND hwnd, LPCWSTR text)
{
    reasonHeldBy = hwnd;
    lstrcpynW(reason, text ? text : L"", sizeof reason / sizeof *reason);
    return TRUE;
}

static BOOL WINAPI ReasonDestroy(HWND hwnd)
{
    if (hwnd == reasonHeldBy)
        reasonHeldBy = NULL;
    return TRUE;
}

static FARPROC WINAPI StandInGetProcAddress(HMODULE module, LPCSTR name)
{
    if (HIWORD(name) && !strcmp(name, "ShutdownBlockReasonCreate"))
        return (FARPROC)(void *)ReasonCreate;
    if (HIWORD(name) && !strcmp(name, "ShutdownBlockReasonDestroy"))
        return (FARPROC)(void *)ReasonDestroy;
    return GetProcAddress(module, name);
}

static void PutStandInsInPlace()
{
    BYTE *base = (BYTE *)GetModuleHandleA(NULL);
    const IMAGE_NT_HEADERS *nt = (const IMAGE_NT_HEADERS *)(base + ((IMAGE_DOS_HEADER *)base)->e_lfanew);
    const IMAGE_DATA_DIRECTORY &imports = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    for (auto *d = (IMAGE_IMPORT_DESCRIPTOR *)(base + imports.VirtualAddress); d->Name; d++)
        for (auto *t = (IMAGE_THUNK_DATA *)(base + d->FirstThunk); t->u1.Function; t++)
            if (t->u1.Function == (DWORD_PTR)(void *)GetProcAddress) {
                DWORD old;
                VirtualProtect(&t->u1.Function, sizeof t->u1.Function, PAGE_READWRITE, &old);
                t->u1.Function = (DWORD_PTR)(void *)StandInGetProcAddress;
                VirtualProtect(&t->u1.Function, sizeof t->u1.Function, old, &old);
            }
}

extern "C" __declspec(dllexport) LRESULT CALLBACK ProbeHook(int code, WPARAM wParam, LPARAM lParam)
{
    static UINT probe = RegisterWindowMessageA("WeguProbeMenuState");
    static UINT timer = RegisterWindowMessageA("WeguProbeTimer");
    static UINT painted = RegisterWindowMessageA("WeguProbePainted");
    static UINT session = RegisterWindowMessageA("WeguProbeSession");
    static UINT clickAfter = RegisterWindowMessageA("WeguProbeClickAfterTicks");
    static UINT drop = RegisterWindowMessageA("WeguProbeDrop");
    static HWND clickWindow;
    static WPARAM ticksLeft;
    static LPARAM clickPoint;
    MSG *msg = (MSG *)lParam;
    if (code == HC_ACTION && wParam == PM_REMOVE) {
        if (msg->message == probe || msg->message == timer || msg->message == painted ||
            msg->message == session) {
            UINT answer = 0;
            if (msg->message == probe) {
                answer = GetMenuState(GetMenu(msg->hwnd), (UINT)msg->wParam, MF_BYCOMMAND);
            } else if (msg->message == timer) {
                // Killing the timer is the one way to ask; a running one is set
                // again, with the period of Wegu's run.
                answer = KillTimer(msg->hwnd, msg->wParam);
                if (answer)
                    SetTimer(msg->hwnd, msg->wParam, 30, NULL);
            } else if (msg->message == session) {
                static bool inPlace;
                if (!inPlace)
                    PutStandInsInPlace();
                inPlace = true;
                WPARAM n = msg->wParam;
                answer = !n ? reasonHeldBy != NULL
                            : reasonHeldBy && n <= (WPARAM)lstrlenW(reason) ? reason[n - 1] : 0;
            } else {
                RedrawWindow(msg->hwnd, NULL, NULL, RDW_UPDATENOW | RDW_ALLCHILDREN);
                // Wine sends a thread's paints to the display when the thread
                // finds no message waiting: a look for one that is never posted
                // does it now. A pixel read from the screen then waits until
                // the display has taken them, so another process sees them.
                MSG none;
                PeekMessageA(&none, NULL, painted, painted, PM_NOREMOVE);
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
