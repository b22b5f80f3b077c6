// Window and picture handles.
#include "display/handles.h"
#include "res/resource.h"

// Holds the shared window and picture handles, and loads and frees the bitmaps. LoadPictures reads
// hInst, so the main window must be created first.
HINSTANCE hInst;
HWND hMainWnd, hStatusWnd, hInfoWnd;
HBITMAP pictureRunning, pictureZoom, pictureCollision, pictureStopped, markerBitmap;

void LoadPictures()
{
    pictureRunning = LoadBitmapA(hInst, MAKEINTRESOURCEA(IDB_RUNNING));
    pictureZoom = LoadBitmapA(hInst, MAKEINTRESOURCEA(IDB_ZOOM));
    pictureCollision = LoadBitmapA(hInst, MAKEINTRESOURCEA(IDB_COLLISION));
    pictureStopped = LoadBitmapA(hInst, MAKEINTRESOURCEA(IDB_STOPPED));
    markerBitmap = LoadBitmapA(hInst, MAKEINTRESOURCEA(IDB_MARKER));
}

void DeletePictures()
{
    // A picture that failed to load is NULL, for which DeleteObject merely returns FALSE.
    DeleteObject(pictureRunning);
    DeleteObject(pictureZoom);
    DeleteObject(pictureCollision);
    DeleteObject(pictureStopped);
    DeleteObject(markerBitmap);
}
