// A message hook that the end-to-end driver installs into Wegu's thread to
// read menu check marks, which one process cannot read from another under
// Wine. The driver posts the registered message "WeguProbeMenuState" to the
// main window with a command id in wParam and its own reply window in
// lParam; the hook posts back the item's GetMenuState in lParam. For
// "WeguProbeDrop" it copies the DROPFILES block of the file mapping of that
// name (wParam bytes) into a drop handle of Wegu's own and posts it to the
// window as WM_DROPFILES, as the system does for files dropped from Explorer.
#include <string.h>
#include <windows.h>

extern "C" __declspec(dllexport) LRESULT CALLBACK ProbeHook(int code, WPARAM wParam, LPARAM lParam)
{
    static UINT probe = RegisterWindowMessageA("WeguProbeMenuState");
    static UINT drop = RegisterWindowMessageA("WeguProbeDrop");
    MSG *msg = (MSG *)lParam;
    if (code == HC_ACTION && wParam == PM_REMOVE && msg->message == drop) {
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
    if (code == HC_ACTION && wParam == PM_REMOVE && msg->message == probe) {
        UINT state = GetMenuState(GetMenu(msg->hwnd), (UINT)msg->wParam, MF_BYCOMMAND);
        PostMessageA((HWND)msg->lParam, probe, msg->wParam, state);
        msg->message = WM_NULL;
    }
    return CallNextHookEx(NULL, code, wParam, lParam);
}
