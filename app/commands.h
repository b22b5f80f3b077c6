// Routing of menu commands and mouse clicks to the program's operations.
#pragma once
#include <windows.h>
#include <shellapi.h>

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
