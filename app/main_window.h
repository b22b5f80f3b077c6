// The main window, its class and procedure, and the window and picture
// handles that start-up sets once.
#pragma once
#include <windows.h>

extern HINSTANCE hInst;
extern HWND hMainWnd;
extern HWND hStatusWnd;
extern HWND hInfoWnd;
extern HBITMAP pictureRunning;    // Info picture: a run in the normal view
extern HBITMAP pictureZoom;       // Info picture: a run in zoom mode
extern HBITMAP pictureCollision;  // Info picture: a tick that hit the wall
extern HBITMAP pictureStopped;    // Info picture: no run
extern HBITMAP markerBitmap;      // the end-marker sign

// Registers the window class "Vekkolane".
void RegisterMainClass(HINSTANCE hInstance);
// Creates, shows and paints the main window; false when it cannot be created.
bool CreateMainWindow(HINSTANCE hInstance, int nCmdShow);
// Creates the status bar and gives the main window its fixed size.
void CreateStatusBar();
// Loads the four state pictures and the end-marker sign.
void LoadPictures();
LRESULT CALLBACK MainWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
void PaintMainWindow(HWND hwnd);
