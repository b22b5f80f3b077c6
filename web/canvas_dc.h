// The page's canvas as the device that the arena view is painted onto.
#pragma once
#include "windows.h"

// A device of the canvas's pixels (bytes R, G, B, A, top row first) that
// covers width x height pixels of the window's client area from (x, y).
HDC CreateCanvasDC(uint32_t *pixels, int x, int y, int width, int height);
// SetDIBitsToDevice onto it converts nothing: this puts onto the canvas the
// parts of the picture last set that changed, n rectangles of that picture's
// pixels, and gives the rectangles of the canvas that it put in put, as many
// as it returns.
int PutCanvasChanges(HDC canvas, const RECT *changes, int n, RECT *put);
