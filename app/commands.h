// Routing of menu commands and mouse clicks to the program's operations.
#pragma once
#include <windows.h>

LRESULT OnCommand(HWND hwnd, WPARAM wParam, LPARAM lParam);
// The close box, Alt+F4 and Exit: stores an open cell box's value, then
// destroys the window unless the user keeps the programs that changed.
void OnClose(HWND hwnd);
void OnLeftButtonDown(HWND hwnd, int x, int y);
void OnRightButtonDown(HWND hwnd, int x, int y);
