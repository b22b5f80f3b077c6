// Drives the real Wegu exe from outside, as a user would: starts it, finds
// its windows, posts commands and clicks, reads texts, check marks and pixels.
#pragma once
#include <string>
#include <vector>
#include <windows.h>

struct Wegu {
    PROCESS_INFORMATION process = {};
    HWND main = NULL;
    HWND status = NULL;
    HWND info = NULL;
};

// Path of a file in the build tree's top folder (where wegu.exe lies).
std::string BuildPath(const char *name);
// Starts wegu.exe and waits until its main window, status bar and Info window exist.
bool StartWegu(Wegu &w);
// Closes the main window and waits for the process; gives its exit code
// (-1 if it did not end).
int CloseWegu(Wegu &w, UINT message = WM_CLOSE, WPARAM wParam = 0);
std::string WindowText(HWND hwnd);
// Posts a menu command and waits until Wegu has handled it.
void Command(const Wegu &w, int id);
// Waits until Wegu's thread has handled everything posted so far.
void Sync(const Wegu &w);
// GetMenuState of a main menu item, read inside Wegu's process.
UINT MenuState(const Wegu &w, int id);
// Polls until the predicate holds or the time runs out; gives the last result.
template <class F> bool WaitFor(F f, int ms = 5000)
{
    for (DWORD until = GetTickCount() + ms; GetTickCount() < until; Sleep(10))
        if (f())
            return true;
    return f();
}

// Pixels of a window's client area, 0x00BBGGRR, row by row.
struct Capture {
    int width = 0, height = 0;
    std::vector<COLORREF> pixels;
    COLORREF At(int x, int y) const { return pixels[y * width + x]; }
};
Capture CaptureClient(HWND hwnd);
// Pixels of a bitmap file from the build tree.
Capture LoadPicture(const char *name);
