// End-to-end driver helpers.
#include "wegu_process.h"

std::string BuildPath(const char *name)
{
    char path[MAX_PATH];
    GetModuleFileNameA(NULL, path, MAX_PATH);
    std::string p = path;
    p = p.substr(0, p.rfind('\\'));   // tests folder
    p = p.substr(0, p.rfind('\\') + 1);  // build folder
    return p + name;
}

static DWORD processId;
static HWND found;

static BOOL CALLBACK FindInfo(HWND hwnd, LPARAM)
{
    DWORD pid;
    GetWindowThreadProcessId(hwnd, &pid);
    char title[32];
    if (pid == processId && GetWindowTextA(hwnd, title, sizeof title) && !strcmp(title, "Info")) {
        found = hwnd;
        return FALSE;
    }
    return TRUE;
}

bool StartWegu(Wegu &w)
{
    std::string exe = BuildPath("wegu.exe");
    STARTUPINFOA si = {};
    si.cb = sizeof si;
    if (!CreateProcessA(exe.c_str(), NULL, NULL, NULL, FALSE, 0, NULL, NULL, &si, &w.process))
        return false;
    WaitForInputIdle(w.process.hProcess, 10000);
    return WaitFor([&] {
        processId = w.process.dwProcessId;
        found = NULL;
        EnumWindows(FindInfo, 0);
        w.info = found;
        w.main = w.info ? GetWindow(w.info, GW_OWNER) : NULL;
        w.status = w.main ? GetDlgItem(w.main, 900) : NULL;
        return w.info && w.main && w.status;
    }, 15000);
}

int CloseWegu(Wegu &w, UINT message, WPARAM wParam)
{
    PostMessageA(w.main, message, wParam, 0);
    DWORD code = (DWORD)-1;
    if (WaitForSingleObject(w.process.hProcess, 10000) == WAIT_OBJECT_0)
        GetExitCodeProcess(w.process.hProcess, &code);
    else
        TerminateProcess(w.process.hProcess, 1);
    CloseHandle(w.process.hProcess);
    CloseHandle(w.process.hThread);
    return (int)code;
}

std::string WindowText(HWND hwnd)
{
    char text[256] = "";
    SendMessageA(hwnd, WM_GETTEXT, sizeof text, (LPARAM)text);
    return text;
}

void Sync(const Wegu &w)
{
    // Sent messages are handled after the posted ones before them.
    DWORD_PTR result;
    SendMessageTimeoutA(w.main, WM_NULL, 0, 0, SMTO_NORMAL, 5000, &result);
}

void Command(const Wegu &w, int id)
{
    PostMessageA(w.main, WM_COMMAND, id, 0);
    Sync(w);
}

UINT MenuState(const Wegu &w, int id)
{
    static UINT probe = RegisterWindowMessageA("WeguProbeMenuState");
    static HWND reply = CreateWindowA("STATIC", NULL, 0, 0, 0, 0, 0, HWND_MESSAGE, NULL, NULL, NULL);
    static HMODULE dll = LoadLibraryA("probe_hook.dll");
    HOOKPROC proc = (HOOKPROC)(void *)GetProcAddress(dll, "ProbeHook");
    HHOOK hook = SetWindowsHookExA(WH_GETMESSAGE, proc, dll, w.process.dwThreadId);
    PostMessageA(w.main, probe, id, (LPARAM)reply);
    UINT state = (UINT)-1;
    for (DWORD until = GetTickCount() + 5000; GetTickCount() < until;) {
        MSG msg;
        if (PeekMessageA(&msg, reply, probe, probe, PM_REMOVE) && (int)msg.wParam == id) {
            state = (UINT)msg.lParam;
            break;
        }
        Sleep(5);
    }
    UnhookWindowsHookEx(hook);
    return state;
}

static Capture Grab(HDC source, int width, int height)
{
    Capture c;
    c.width = width;
    c.height = height;
    c.pixels.resize(width * height);
    HDC mem = CreateCompatibleDC(source);
    BITMAPINFO bi = {};
    bi.bmiHeader.biSize = sizeof bi.bmiHeader;
    bi.bmiHeader.biWidth = width;
    bi.bmiHeader.biHeight = -height;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    void *bits;
    HBITMAP dib = CreateDIBSection(mem, &bi, DIB_RGB_COLORS, &bits, NULL, 0);
    HGDIOBJ old = SelectObject(mem, dib);
    BitBlt(mem, 0, 0, width, height, source, 0, 0, SRCCOPY);
    GdiFlush();
    const DWORD *p = (const DWORD *)bits;
    for (int i = 0; i < width * height; i++)  // 0x00RRGGBB to 0x00BBGGRR
        c.pixels[i] = RGB((p[i] >> 16) & 255, (p[i] >> 8) & 255, p[i] & 255);
    SelectObject(mem, old);
    DeleteObject(dib);
    DeleteDC(mem);
    return c;
}

Capture CaptureClient(HWND hwnd)
{
    // What another process sees is what Wine has flushed to the display.
    Sleep(250);
    RECT r;
    GetClientRect(hwnd, &r);
    HDC dc = GetDC(hwnd);
    Capture c = Grab(dc, r.right, r.bottom);
    ReleaseDC(hwnd, dc);
    return c;
}

Capture LoadPicture(const char *name)
{
    std::string path = BuildPath("pictures\\") + name;
    HBITMAP bitmap = (HBITMAP)LoadImageA(NULL, path.c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE);
    BITMAP info;
    GetObjectA(bitmap, sizeof info, &info);
    HDC dc = CreateCompatibleDC(NULL);
    HGDIOBJ old = SelectObject(dc, bitmap);
    Capture c = Grab(dc, info.bmWidth, info.bmHeight);
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(bitmap);
    return c;
}
