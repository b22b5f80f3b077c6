// Regions of the main window, the world-to-pixel mappings of the arena view,
// the zoom state and the mappings of clicks to rows and programs.
#pragma once
#include <windows.h>
#include <stdint.h>

extern RECT selectorRect;   // client: program selector column
extern RECT tableRect;      // client: step table
extern RECT markerRect;     // client: end-marker column
extern RECT viewRect;       // client: arena view
extern RECT viewLocalRect;  // view-local: the view's own rectangle
extern RECT viewInnerRect;  // view-local: the frame; trace pixels must lie in it

extern uint8_t zoomMode;    // 1: zoom view, 0: normal view
extern int32_t zoomCenterX; // view-local pixel of the zoom centre
extern int32_t zoomCenterY;

struct WorldPoint {
    float x, y;
};

void InitLayout();

// View-local pixel of a world point in the normal view (2.4 px per unit).
POINT ProjectNormal(double x, double y);
// View-local pixel of a world point in the zoom view (6 px per unit) with
// the world point (zx, zy) at the centre pixel.
POINT ProjectZoom(double x, double y, double zx, double zy);
// World point of the zoom centre pixel, read at the normal view's scale.
WorldPoint ZoomCenterWorld();

// A right click at client (x, y): inside the view it flips the zoom mode,
// moves the zoom centre to the clicked pixel and gives true.
bool ToggleZoomAt(int x, int y);
// The menu's zoom command: flips the mode, keeps the centre, gives the new mode.
int ToggleZoomMode();

// Step row of a client y: -1 for the header band, else 0 to 19.
int RowFromY(int y);
// Program of a client y in the selector column: 0 to 10 (10 is none).
int ProgramFromY(int y);
