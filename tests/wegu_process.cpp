// End-to-end driver helpers.
#include "wegu_process.h"
#include "display/view_painter.h"
#include "res/resource.h"
#include <shlobj.h>

// Drives another process by its window messages and reads back texts, states and pixels. StartWegu
// fills a Wegu with the process, its windows and a message hook, which most other helpers rely on.
// Input is posted, so it queues in order in the target's thread, and Sync then waits for the
// hook's answer to a probe queued behind it. Probe carries the questions that must be answered
// inside that process. CloseWegu and the destructor both finish in EndWegu, which releases the
// process handles and the hook.
std::string BuildPath(const char *name)
{
    char path[MAX_PATH];
    GetModuleFileNameA(NULL, path, MAX_PATH);
    std::string p = path;
    p = p.substr(0, p.rfind('\\'));   // tests folder
    p = p.substr(0, p.rfind('\\') + 1);  // build folder
    return p + name;
}

// Travels by pointer through EnumWindows, which calls back before it returns, so a local one lives
// long enough. A NULL title accepts any title.
struct Search {
    HWND main;
    DWORD processId;
    const char *title;
    bool messageBox;
    bool shown;  // only a visible window
    HWND found;
};

static BOOL CALLBACK FindTitle(HWND hwnd, LPARAM lParam)
{
    Search *s = (Search *)lParam;
    DWORD pid;
    GetWindowThreadProcessId(hwnd, &pid);
    char title[128];
    // GetWindowTextA gives 0 for an empty title, so an untitled window never matches, even when
    // any title will do.
    if (pid == s->processId && hwnd != s->main && (!s->shown || IsWindowVisible(hwnd)) && GetWindowTextA(hwnd, title, sizeof title) &&
        (!s->title || !strcmp(title, s->title)) && (!s->messageBox || GetDlgItem(hwnd, 0xFFFF))) {
        s->found = hwnd;
        // FALSE ends the enumeration, so the first match is kept.
        return FALSE;
    }
    return TRUE;
}

static HWND Find(HWND main, DWORD processId, const char *title, bool messageBox, int ms)
{
    Search s = {main, processId, title, messageBox, true, NULL};
    // With ms 0 the loop in WaitFor is skipped, but its closing call still looks once.
    WaitFor([&] {
        EnumWindows(FindTitle, (LPARAM)&s);
        return s.found != NULL;
    }, ms);
    return s.found;
}

HWND FindWeguWindow(const Wegu &w, const char *title, int ms)
{
    return Find(w.main, w.process.dwProcessId, title, false, ms);
}

HWND FindProcessWindow(DWORD processId, const char *title, int ms)
{
    // No window handle is NULL, so nothing is excluded here and the process's main window can
    // match too.
    return Find(NULL, processId, title, false, ms);
}

HWND FindMessageBox(const Wegu &w, const char *title, int ms)
{
    return Find(w.main, w.process.dwProcessId, title, true, ms);
}

bool HasWeguWindow(const Wegu &w, const char *title, bool messageBox)
{
    Search s = {w.main, w.process.dwProcessId, title, messageBox, false, NULL};
    EnumWindows(FindTitle, (LPARAM)&s);
    return s.found != NULL;
}

bool StartWegu(Wegu &w, const char *folder, const std::string &arguments, const std::string &exe)
{
    std::string path = exe.empty() ? BuildPath("wegu.exe") : exe;
    // The quotes keep a path with spaces together as the first argument. CreateProcess wants a
    // writable command line, hence the std::string.
    std::string command = "\"" + path + "\" " + arguments;
    STARTUPINFOA si = {};
    si.cb = sizeof si;
    if (!CreateProcessA(path.c_str(), &command[0], NULL, NULL, FALSE, 0, NULL, folder, &si, &w.process))
        return false;
    WaitForInputIdle(w.process.hProcess, 10000);
    bool started = WaitFor([&] {
        // On the first pass w.main is NULL and excludes nothing. The main window is then reached
        // as the owner of the Info window, not by a title of its own.
        w.info = FindWeguWindow(w, "Info", 0);
        w.main = w.info ? GetWindow(w.info, GW_OWNER) : NULL;
        w.status = w.main ? GetDlgItem(w.main, IDC_STATUS) : NULL;
        return w.info && w.main && w.status;
    }, 60000);
    if (!started)
        return false;
    static HMODULE dll = LoadLibraryA("probe_hook.dll");
    // A hook on another process's thread needs its procedure in a DLL, which Windows loads into
    // that process.
    w.probe = SetWindowsHookExA(WH_GETMESSAGE, (HOOKPROC)(void *)GetProcAddress(dll, "ProbeHook"),
                                dll, w.process.dwThreadId);
    Sync(w);
    // On false after the process has started, w still holds it, and the destructor ends it.
    return w.probe != NULL;
}

// Ends the process if it has not ended within ms milliseconds and closes
// the handles; gives its exit code, -1 if it had to be ended.
static int EndWegu(Wegu &w, DWORD ms)
{
    // No handle means never started or already ended, so the destructor does nothing after
    // CloseWegu.
    if (!w.process.hProcess)
        return -1;
    DWORD code = (DWORD)-1;
    if (WaitForSingleObject(w.process.hProcess, ms) == WAIT_OBJECT_0)
        GetExitCodeProcess(w.process.hProcess, &code);
    else {
        TerminateProcess(w.process.hProcess, 1);
        // TerminateProcess returns before the process is gone, so its end is awaited, for 5
        // seconds at most.
        WaitForSingleObject(w.process.hProcess, 5000);
    }
    CloseHandle(w.process.hProcess);
    CloseHandle(w.process.hThread);
    if (w.probe)
        UnhookWindowsHookEx(w.probe);
    w.process = {};
    w.probe = NULL;
    return (int)code;
}

Wegu::~Wegu()
{
    EndWegu(*this, 0);
}

int CloseWegu(Wegu &w, UINT message, WPARAM wParam, bool discard)
{
    PostMessageA(w.main, message, wParam, 0);
    WaitFor([&] {
        // Looked for anew on each pass without waiting, since the question may appear at any time
        // before the process ends.
        if (discard)
            if (HWND question = FindMessageBox(w, "Wegu Beta 1", 0))
                PostMessageA(question, WM_COMMAND, IDNO, 0);
        return WaitForSingleObject(w.process.hProcess, 0) == WAIT_OBJECT_0;
    });
    // No more time is needed: the process has ended, or the wait above has used up its limit.
    return EndWegu(w, 0);
}

std::string WindowText(HWND hwnd)
{
    char text[256] = "";
    // GetWindowText does not fetch the text of a control in another process, while WM_GETTEXT
    // does. Texts are cut at 255 characters.
    SendMessageA(hwnd, WM_GETTEXT, sizeof text, (LPARAM)text);
    return text;
}

// Posts one of the hook's probes (see probe_hook.cpp) to a window of Wegu's
// thread, behind everything posted before, and waits for its answer; -1 if
// none came.
static UINT Probe(HWND to, const char *name, WPARAM id)
{
    // A registered name has the same message number in every process of the session, so both sides
    // agree on it.
    const UINT probe = RegisterWindowMessageA(name);
    // Made once and owned by the thread that makes it. PeekMessage sees only the calling thread's
    // windows, so later probes must come from that same thread.
    static HWND reply = CreateWindowA("STATIC", NULL, 0, 0, 0, 0, 0, HWND_MESSAGE, NULL, NULL, NULL);
    if (!PostMessageA(to, probe, id, (LPARAM)reply))
        return (UINT)-1;
    for (DWORD until = GetTickCount() + 60000; GetTickCount() < until; Sleep(5)) {
        MSG msg;
        // An answer with another id, such as a late one to a probe that timed out, is removed and
        // ignored.
        if (PeekMessageA(&msg, reply, probe, probe, PM_REMOVE) && msg.wParam == id)
            return (UINT)msg.lParam;
    }
    return (UINT)-1;
}

void Sync(const Wegu &w)
{
    Probe(w.main, "WeguProbeMenuState", 0);
}

bool SessionHeld(const Wegu &w)
{
    return Probe(w.main, "WeguProbeSession", 0) == 1;
}

std::wstring SessionReason(const Wegu &w)
{
    std::wstring text;
    // Probe n asks for the nth character, counted from 1, and 0 ends the text: "ab" takes three
    // probes. A timeout also ends it, with what has come so far.
    for (WPARAM n = 1;; n++) {
        UINT c = Probe(w.main, "WeguProbeSession", n);
        if (!c || c == (UINT)-1)
            return text;
        text += (wchar_t)c;
    }
}

bool TimerRuns(const Wegu &w)
{
    return Probe(w.main, "WeguProbeTimer", 1) == 1;
}

void Command(const Wegu &w, int id)
{
    PostMessageA(w.main, WM_COMMAND, id, 0);
    Sync(w);
}

void Click(const Wegu &w, int x, int y, UINT message)
{
    PostMessageA(w.main, message, message == WM_LBUTTONDOWN ? MK_LBUTTON : MK_RBUTTON,
                 MAKELPARAM(x, y));
    // Each button's up message is its down message plus one: WM_LBUTTONDOWN 0x0201 gives 0x0202,
    // WM_RBUTTONDOWN 0x0204 gives 0x0205.
    PostMessageA(w.main, message + 1, 0, MAKELPARAM(x, y));
    Sync(w);
}

void ClickAfterTicks(const Wegu &w, int ticks, int x, int y)
{
    static UINT clickAfter = RegisterWindowMessageA("WeguProbeClickAfterTicks");
    PostMessageA(w.main, clickAfter, ticks, MAKELPARAM(x, y));
}

void Key(const Wegu &w, HWND to, int vk)
{
    PostMessageA(to, WM_KEYDOWN, vk, 1);
    // Repeat count 1, with bits 30 and 31 set: the key was down and is now released.
    PostMessageA(to, WM_KEYUP, vk, 0xC0000001);
    Sync(w);
}

void Type(const Wegu &w, HWND to, const char *text)
{
    // Without the cast a char above 127 could be sign-extended, 0xE4 becoming 0xFFFFFFE4.
    for (const char *c = text; *c; c++)
        PostMessageA(to, WM_CHAR, (unsigned char)*c, 1);
    Sync(w);
}

std::string CellText(const Wegu &w, int x, int y)
{
    Click(w, x, y);
    HWND box = GetDlgItem(w.main, IDC_CELL_EDIT);
    std::string text = box ? WindowText(box) : "(no box)";
    if (box)
        Key(w, box, VK_RETURN);
    return text;
}

bool EditCell(const Wegu &w, int x, int y, const char *text)
{
    Click(w, x, y);
    HWND box = GetDlgItem(w.main, IDC_CELL_EDIT);
    if (!box)
        return false;
    Type(w, box, text);
    Key(w, box, VK_RETURN);
    return true;
}

std::wstring Wide(const std::string &text)
{
    // UTF-8 never has fewer bytes than UTF-16 has units, so this size suffices and is then cut to
    // the real count.
    std::wstring wide(text.size(), 0);
    wide.resize(MultiByteToWideChar(CP_UTF8, 0, text.data(), (int)text.size(), &wide[0], (int)wide.size()));
    return wide;
}

std::string Utf8(const std::wstring &text)
{
    // One UTF-16 unit needs at most 3 bytes; a surrogate pair needs 4 for its two units.
    std::string utf8(text.size() * 3, 0);
    utf8.resize(WideCharToMultiByte(CP_UTF8, 0, text.data(), (int)text.size(), &utf8[0], (int)utf8.size(),
                                    NULL, NULL));
    return utf8;
}

void SetTextW(HWND hwnd, const std::string &text)
{
    SendMessageW(hwnd, WM_SETTEXT, 0, (LPARAM)Wide(text).c_str());
}

std::string WindowTextW(HWND hwnd)
{
    wchar_t text[1024] = L"";
    SendMessageW(hwnd, WM_GETTEXT, 1024, (LPARAM)text);
    return Utf8(text);
}

void DropFiles(const Wegu &w, const std::vector<std::string> &paths)
{
    // A DROPFILES block with wide names, each ended by a NUL, and one more.
    std::wstring names;
    for (const std::string &path : paths)
        names += Wide(path) + L'\0';
    names += L'\0';
    DROPFILES head = {sizeof head, {10, 10}, FALSE, TRUE};
    // One name of 4 characters gives 4 + 1 + 1 = 6 units, so 12 bytes behind the 20 of the head.
    DWORD size = sizeof head + names.size() * sizeof(wchar_t);
    // Memory of this process cannot be reached by pointer from Wegu's, so the block is shared
    // under a name.
    HANDLE mapping = CreateFileMappingA(INVALID_HANDLE_VALUE, NULL, PAGE_READWRITE, 0, size, "WeguProbeDrop");
    char *view = (char *)MapViewOfFile(mapping, FILE_MAP_WRITE, 0, 0, size);
    memcpy(view, &head, sizeof head);
    memcpy(view + sizeof head, names.data(), names.size() * sizeof(wchar_t));
    UnmapViewOfFile(view);
    static UINT drop = RegisterWindowMessageA("WeguProbeDrop");
    PostMessageA(w.main, drop, size, 0);
    Sync(w);  // the hook has read the block and posted WM_DROPFILES
    CloseHandle(mapping);
    // WM_DROPFILES may have been queued behind the first probe, so a second one is needed to wait
    // for it.
    Sync(w);
}

UINT MenuState(const Wegu &w, int id)
{
    return Probe(w.main, "WeguProbeMenuState", id);
}

Capture CaptureDC(HDC source, int width, int height)
{
    Capture c;
    c.width = width;
    c.height = height;
    c.pixels.resize(width * height);
    HDC mem = CreateCompatibleDC(source);
    BITMAPINFO bi = TopDownBitmapInfo(width, height);
    void *bits;
    HBITMAP dib = CreateDIBSection(mem, &bi, DIB_RGB_COLORS, &bits, NULL, 0);
    HGDIOBJ old = SelectObject(mem, dib);
    BitBlt(mem, 0, 0, width, height, source, 0, 0, SRCCOPY);
    // GDI may batch its calls, so the copy must be finished before the bits are read directly.
    GdiFlush();
    const DWORD *p = (const DWORD *)bits;
    // For example 0x00112233 becomes 0x00332211.
    for (int i = 0; i < width * height; i++)  // 0x00RRGGBB to 0x00BBGGRR
        c.pixels[i] = RGB((p[i] >> 16) & 255, (p[i] >> 8) & 255, p[i] & 255);
    // A bitmap cannot be deleted while it is selected into a device context.
    SelectObject(mem, old);
    DeleteObject(dib);
    DeleteDC(mem);
    return c;
}

Capture CaptureClient(HWND hwnd)
{
    // Asked of the captured window itself, which need not be the main one.
    Probe(hwnd, "WeguProbePainted", 0);
    RECT r;
    GetClientRect(hwnd, &r);
    HDC dc = GetDC(hwnd);
    Capture c = CaptureDC(dc, r.right, r.bottom);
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
    Capture c = CaptureDC(dc, info.bmWidth, info.bmHeight);
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(bitmap);
    return c;
}
