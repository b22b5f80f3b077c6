// The arena view: white picture, blue frame, trace points and the robot
// composed in memory and copied into the view region in one block.
#pragma once
#include <windows.h>

// The header of a picture of width x height 32-bit pixels (0x00RRGGBB), top
// row first, for the DIB calls.
BITMAPINFO TopDownBitmapInfo(int width, int height);
// Records the robot's pose in the trace ring, then draws the view onto the
// paint device context at the view's top-left corner. The picture (a memory
// context and its bitmap, made by the first paint) and the marks of the
// trace points are kept from paint to paint.
void PaintSimulationView(HDC hdc);
// Outlines the robot around view pixel (cx, cy) with the selected pen and
// sets its two red front pixels.
void DrawRobot(HDC hdc, int cx, int cy, float heading, float size);
