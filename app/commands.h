// Routing of menu commands and mouse clicks to the program's operations.
#pragma once
#include <windows.h>
#include <shellapi.h>

LRESULT OnCommand(HWND hwnd, WPARAM wParam, LPARAM lParam);
// Stores an open cell box's value, then asks about programs that changed;
// false when the user keeps them or one of Wegu's dialogs is open.
bool MayClose(HWND hwnd);
// The close box, Alt+F4 and Exit: destroys the window when it may close.
void OnClose(HWND hwnd);
void OnLeftButtonDown(HWND hwnd, int x, int y);
void OnRightButtonDown(HWND hwnd, int x, int y);
// Files dropped onto the window: one opens as File > Open opens it.
void OnDropFiles(HWND hwnd, HDROP drop);
