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
    HHOOK probe = NULL;  // the message hook installed in Wegu's thread
    Wegu() = default;
    Wegu(const Wegu &) = delete;
    Wegu &operator=(const Wegu &) = delete;
    // Ends a Wegu that is still running, as after a failed assertion, and
    // closes the handles: a wegu.exe left behind holds the test's output
    // open, and the test command would wait out its whole timeout.
    ~Wegu();
};

// Path of a file in the build tree's top folder (where wegu.exe lies).
std::string BuildPath(const char *name);
// Starts wegu.exe (in the given current folder, else the driver's; with the
// command line's arguments; another copy of the exe when given) and waits
// until its main window, status bar and Info window exist.
bool StartWegu(Wegu &w, const char *folder = NULL, const std::string &arguments = "",
               const std::string &exe = "");
// A visible top-level window of Wegu's process with this title, other than
// the main window, waited for up to ms milliseconds; NULL if none came.
HWND FindWeguWindow(const Wegu &w, const char *title, int ms = 30000);
// A visible top-level window of any process with this title, waited for.
HWND FindProcessWindow(DWORD processId, const char *title, int ms = 30000);
// A message box of Wegu's process with this title, or any title for NULL (a
// window with the static text 0xFFFF), waited for up to ms milliseconds;
// NULL if none came.
HWND FindMessageBox(const Wegu &w, const char *title, int ms = 30000);
// Whether Wegu's process has such a window or message box now, shown or
// still to be shown. After Sync it says whether what was posted before
// opened one: a dialog or box exists before its own loop takes the probe.
bool HasWeguWindow(const Wegu &w, const char *title, bool messageBox = false);
// Closes the main window and waits for the process; gives its exit code
// (-1 if it did not end, and then ends it). With discard, the question
// whether to save changed programs is answered No; without, it keeps the
// process from ending.
int CloseWegu(Wegu &w, UINT message = WM_CLOSE, WPARAM wParam = 0, bool discard = false);
std::string WindowText(HWND hwnd);
// Posts a menu command and waits until Wegu has handled it.
void Command(const Wegu &w, int id);
// Posts a left or right click at a client point and waits until it is handled.
void Click(const Wegu &w, int x, int y, UINT message = WM_LBUTTONDOWN);
// Has the hook post a left click at a client point once Wegu's run has
// taken that many more timer ticks (post it right behind the start).
void ClickAfterTicks(const Wegu &w, int ticks, int x, int y);
// Posts a key to a window as the keyboard would (Wegu's message loop sees it).
void Key(const Wegu &w, HWND to, int vk);
// Posts the characters of a text to a window.
void Type(const Wegu &w, HWND to, const char *text);
// Opens the cell at the client point, reads its text ("(no box)" when none
// opened) and stores it back with Enter.
std::string CellText(const Wegu &w, int x, int y);
// Opens the cell at the client point, types the text and presses Enter;
// false when no box opened.
bool EditCell(const Wegu &w, int x, int y, const char *text);
// A UTF-8 text as UTF-16, and back.
std::wstring Wide(const std::string &text);
std::string Utf8(const std::wstring &text);
// Sets a window's text whole, in any alphabet, and reads it back.
void SetTextW(HWND hwnd, const std::string &text);
std::string WindowTextW(HWND hwnd);
// Drops the files onto the main window as Explorer does: WM_DROPFILES with
// a drop handle made inside Wegu's process.
void DropFiles(const Wegu &w, const std::vector<std::string> &paths);
// Waits until Wegu's thread has handled everything posted to it so far.
void Sync(const Wegu &w);
// Whether the timer of Wegu's run is set, asked inside Wegu's thread once it
// has handled everything posted before.
bool TimerRuns(const Wegu &w);
// Whether Wegu has a reason registered with ShutdownBlockReasonCreate, as
// stand-ins for that call and ShutdownBlockReasonDestroy, put in place by
// the first call of this, have recorded them.
bool SessionHeld(const Wegu &w);
// The text of that reason as the stand-ins recorded it, empty for none.
std::wstring SessionReason(const Wegu &w);
// GetMenuState of a main menu item, read inside Wegu's process.
UINT MenuState(const Wegu &w, int id);
// Polls until the predicate holds or the time runs out; gives the last
// result. The time is only a limit for a wait that fails: a busy machine
// may take long for what is awaited.
template <class F> bool WaitFor(F f, int ms = 30000)
{
    for (DWORD until = GetTickCount() + ms; GetTickCount() < until; Sleep(10))
        if (f())
            return true;
    return f();
}

// Pixels of a window's client area, 0x00BBGGRR, row by row, as the display
// shows them once Wegu has painted everything due (the window is Wegu's).
struct Capture {
    int width = 0, height = 0;
    std::vector<COLORREF> pixels;
    COLORREF At(int x, int y) const { return pixels[y * width + x]; }
};
Capture CaptureClient(HWND hwnd);
// Pixels of the top-left width x height of a device context.
Capture CaptureDC(HDC source, int width, int height);
// Pixels of a bitmap file from the build tree.
Capture LoadPicture(const char *name);
