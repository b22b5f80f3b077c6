// Main window: class, creation, procedure and paint frame.
#include "app/main_window.h"

HINSTANCE hInst;
HWND hMainWnd, hStatusWnd, hInfoWnd;
HBITMAP pictureRunning, pictureZoom, pictureCollision, pictureStopped, markerBitmap;
