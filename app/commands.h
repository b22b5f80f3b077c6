// Routing of menu commands and mouse clicks to the program's operations.
#pragma once
#include <windows.h>
#include <shellapi.h>

// What the window does with the answer of a rule (app/routing.h,
// sim/run.h, ui/typed_value.h): sets the Info picture and the status text,
// starts or stops timer 1, repaints the regions that changed and closes the
// cell's box. A message is shown by the caller.
void ShowChanges(unsigned changes);
LRESULT OnCommand(HWND hwnd, WPARAM wParam, LPARAM lParam);
// Logging off or shutting down: TRUE when nothing would be lost, even under
// one of Wegu's dialogs (the process then simply ends). Changed programs are
// asked about as for a close, and refused outright under a dialog; while
// Wegu holds the session (during the question, or after a refusal until the
// dialog closes), Windows is given the reason to show.
BOOL OnQueryEndSession(HWND hwnd);
// The window enabled again: Wegu's dialogs have closed.
void OnEnable(HWND hwnd, bool enabled);
// The close box, Alt+F4 and Exit: destroys the window when it may close.
void OnClose(HWND hwnd);
void OnLeftButtonDown(HWND hwnd, int x, int y);
void OnRightButtonDown(HWND hwnd, int x, int y);
// Files dropped onto the window: one opens as File > Open opens it.
void OnDropFiles(HWND hwnd, HDROP drop);
