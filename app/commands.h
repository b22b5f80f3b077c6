// Routing of menu commands and mouse clicks to the program's operations.
#pragma once
#include <windows.h>

LRESULT OnCommand(HWND hwnd, WPARAM wParam, LPARAM lParam);
void OnLeftButtonDown(HWND hwnd, int x, int y);
void OnRightButtonDown(HWND hwnd, int x, int y);
