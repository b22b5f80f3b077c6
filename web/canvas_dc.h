// The page's canvas as the device that the arena view is painted onto.
#pragma once
#include "windows.h"

// A device of the canvas's pixels (bytes R, G, B, A, top row first) that
// covers width x height pixels of the window's client area from (x, y).
HDC CreateCanvasDC(uint32_t *pixels, int x, int y, int width, int height);
// The rectangle of the canvas's pixels that changed since the last call
// (all 0 for none).
RECT TakeCanvasChanges(HDC canvas);
