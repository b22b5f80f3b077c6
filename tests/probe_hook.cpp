// A message hook that the end-to-end driver installs into Wegu's thread to
// read menu check marks, which one process cannot read from another under
// Wine. The driver posts the registered message "WeguProbeMenuState" to the
// main window with a command id in wParam and its own reply window in
// lParam; the hook posts back the item's GetMenuState in lParam.
#include <windows.h>

extern "C" __declspec(dllexport) LRESULT CALLBACK ProbeHook(int code, WPARAM wParam, LPARAM lParam)
{
    static UINT probe = RegisterWindowMessageA("WeguProbeMenuState");
    MSG *msg = (MSG *)lParam;
    if (code == HC_ACTION && wParam == PM_REMOVE && msg->message == probe) {
        UINT state = GetMenuState(GetMenu(msg->hwnd), (UINT)msg->wParam, MF_BYCOMMAND);
        PostMessageA((HWND)msg->lParam, probe, msg->wParam, state);
        msg->message = WM_NULL;
    }
    return CallNextHookEx(NULL, code, wParam, lParam);
}
