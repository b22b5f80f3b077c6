// The arena view: white picture, blue frame, trace points and the robot
// composed in memory and copied into the view region in one block.
#pragma once
#include <windows.h>
#include <stdint.h>

// A picture of 32-bit pixels (0x00RRGGBB), top row first, written directly:
// the trace points are far too many to draw one GDI call at a time.
struct Canvas {
    uint32_t *bits;
    int width, height;
};

// Records the robot's pose in the trace ring, then draws the view onto the
// paint device context at the view's top-left corner.
void PaintSimulationView(HDC hdc);
// Draws every non-empty trace slot strictly inside the world bounds: a red
// pixel each in the normal view, two wheel marks each in the zoom view,
// exactly as SetPixel and a hollow Rectangle with a one-pixel pen would.
void DrawTraces(const Canvas &canvas, uint8_t zoom, float xmin, float ymin, float xmax, float ymax);
// Outlines the robot around view pixel (cx, cy) with the selected pen and
// sets its two red front pixels.
void DrawRobot(HDC hdc, int cx, int cy, float heading, float size);
