// The arena view: white picture, blue frame, trace points and the robot
// composed in memory and copied into the view region in one block.
#pragma once
#include <stdint.h>
#include <windows.h>

// The header of a picture of width x height 32-bit pixels (0x00RRGGBB), top
// row first, for the DIB calls.
BITMAPINFO TopDownBitmapInfo(int width, int height);
// A view of the arena: normal, or zoomed around the centre of its bounds,
// the world square whose trace points it draws (both ends excluded).
struct View {
    uint8_t zoom;
    float xmin, ymin, xmax, ymax;
};
const View normalView = {0, -61, -61, 61, 61};
// Whether the view draws the trace point at x, y, and the view pixel p it
// projects to: not the empty slot's 0, 0, only within the bounds, and only
// inside the frame.
bool TracePointShown(float x, float y, const View &v, POINT &p);
// Records the robot's pose in the trace ring, then draws the view onto the
// paint device context at the view's top-left corner. The picture (a memory
// context and its bitmap, made by the first paint) and the marks of the
// trace points are kept from paint to paint.
void PaintSimulationView(HDC hdc);
// The parts of the picture that the last paint changed, in its pixels: the
// rectangles it drew again and the robot's old and new places, or the whole
// picture after a change of view or of many slots; none meets another.
// Gives how many it wrote into rects, at most MOST_VIEW_CHANGES.
enum { MOST_VIEW_CHANGES = 4 * 8 + 2 };
int ViewChanges(RECT *rects);
// Outlines the robot around view pixel (cx, cy) with the selected pen and
// sets its two red front pixels.
void DrawRobot(HDC hdc, int cx, int cy, float heading, float size);
