// The window and picture handles that the painters, the simulator and the
// commands draw into or report to. Each is set once at start-up by the
// procedure named beside it.
#pragma once
#include <windows.h>

extern HINSTANCE hInst;           // CreateMainWindow
extern HWND hMainWnd;             // CreateMainWindow
extern HWND hStatusWnd;           // CreateStatusBar
extern HWND hInfoWnd;             // CreateInfoWindow
extern HBITMAP pictureRunning;    // LoadPictures: Info picture of a run in the normal view
extern HBITMAP pictureZoom;       // LoadPictures: Info picture of a run in zoom mode
extern HBITMAP pictureCollision;  // LoadPictures: Info picture of a tick that hit the wall
extern HBITMAP pictureStopped;    // LoadPictures: Info picture of no run
extern HBITMAP markerBitmap;      // LoadPictures: the end-marker sign

// Loads the four state pictures and the end-marker sign from hInst.
void LoadPictures();
void DeletePictures();
