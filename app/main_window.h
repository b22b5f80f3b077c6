// The main window: its class, creation, procedure and paint frame.
#pragma once
#include <windows.h>

// The main window's title, also that of its message boxes and the About box's first line.
extern const char appTitle[];

// Registers the window class "Vekkolane".
void RegisterMainClass(HINSTANCE hInstance);
// Sets hInst, creates, shows and paints the main window (hMainWnd); false
// when it cannot be created.
bool CreateMainWindow(HINSTANCE hInstance, int nCmdShow);
// Creates the status bar (hStatusWnd) and gives the main window its fixed size.
void CreateStatusBar();
LRESULT CALLBACK MainWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
void PaintMainWindow(HWND hwnd);
