// The main window: its class, creation, procedure and paint frame.
#pragma once
#include <windows.h>

// Registers the window class "Vekkolane".
void RegisterMainClass(HINSTANCE hInstance);
// Sets hInst, creates, shows and paints the main window (hMainWnd); false
// when it cannot be created.
bool CreateMainWindow(HINSTANCE hInstance, int nCmdShow);
// Creates the status bar (hStatusWnd) and gives the main window its fixed size.
void CreateStatusBar();
LRESULT CALLBACK MainWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
void PaintMainWindow(HWND hwnd);
