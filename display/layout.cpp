// Window regions, view projections and zoom state.
#include "display/layout.h"

// Keeps the window's regions and the zoom state, and converts between client pixels, view pixels
// and world units. InitLayout must run first, since the projections take their centre from
// viewLocalRect and the click tests use the regions.
RECT selectorRect, tableRect, markerRect, viewRect, viewLocalRect, viewInnerRect;
uint8_t zoomMode;
int32_t zoomCenterX, zoomCenterY;

void InitLayout()
{
    SetRect(&tableRect, 29, 0, 130, 321);
    SetRect(&viewRect, 149, 0, 469, 321);
    SetRect(&markerRect, 132, 0, 148, 321);
    SetRect(&selectorRect, 0, 0, 29, 321);
    SetRect(&viewLocalRect, 0, 0, viewRect.right - viewRect.left, viewRect.bottom - viewRect.top);
    SetRect(&viewInnerRect, viewLocalRect.left + 10, viewLocalRect.top + 10,
            viewLocalRect.right - 10, viewLocalRect.bottom - 10);
}

static int CenterX() { return (viewLocalRect.left + viewLocalRect.right) / 2; }
static int CenterY() { return (viewLocalRect.top + viewLocalRect.bottom) / 2; }

POINT ProjectNormal(double x, double y)
{
    // Subtracting the truncated product with -2.4 lets every fraction fall
    // towards the centre pixel.
    const float k = -2.4f;
    // The centre is (160, 160), so x = 10.3 gives -24.72, truncated to -24, and lands on pixel
    // 184.
    POINT p = {CenterX() - (LONG)(x * k), CenterY() - (LONG)(y * k)};
    return p;
}

POINT ProjectZoom(double x, double y, double zx, double zy)
{
    POINT p = {CenterX() - (LONG)((x - zx) * -6.0), CenterY() - (LONG)((y - zy) * -6.0)};
    return p;
}

WorldPoint ZoomCenterWorld()
{
    const double unitsPerPixel = 0.4166666666666667;
    // The inverse of the normal scale, 1 / 2.4: a centre pixel of 184 gives 24 pixels, or 10
    // units.
    WorldPoint w = {(float)((zoomCenterX - viewLocalRect.right / 2) * unitsPerPixel),
                    (float)((zoomCenterY - viewLocalRect.bottom / 2) * unitsPerPixel)};
    return w;
}

bool ToggleZoomAt(int x, int y)
{
    POINT p = {x, y};
    if (!PtInRect(&viewRect, p))
        return false;
    zoomMode = !zoomMode;
    zoomCenterX = x - viewRect.left;
    // No offset is needed because viewRect starts at client y 0.
    zoomCenterY = y;
    return true;
}

int ToggleZoomMode()
{
    zoomMode = !zoomMode;
    return zoomMode;
}

// The shift rounds down, so y = 15 gives -1 where a division would give 0.
int RowFromY(int y) { return (y - 16) >> 4; }

int ProgramFromY(int y) { return y >> 5; }
