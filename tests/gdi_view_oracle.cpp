// The arena view drawn with GDI calls only, one per pixel or mark, into a
// compatible bitmap: the reference that the painter's direct pixel writes
// must match pixel for pixel.
#include "gdi_view_oracle.h"
#include "display/layout.h"
#include "display/view_painter.h"
#include "sim/motion.h"
#include "sim/trace_store.h"
#include <math.h>

// Builds the whole picture off screen and copies it to the target in one blit: white ground, blue
// frame, traces, then the robot on top. The pose is recorded before the traces are drawn, so the
// current position takes part in that pass. zoomMode picks one projection for both traces and
// robot. COLORREF keeps blue in its high byte, so 0x0000FF is red.
static const COLORREF red = 0x0000FF, green = 0x00FF00, blue = 0xFF0000;

static void OracleDrawTraces(HDC hdc, uint8_t zoom, float xmin, float ymin, float xmax, float ymax);

void OraclePaintSimulationView(HDC hdc)
{
    const int w = viewLocalRect.right, h = viewLocalRect.bottom;
    HDC mem = CreateCompatibleDC(hdc);
    HBITMAP picture = CreateCompatibleBitmap(hdc, w, h);
    HGDIOBJ oldBitmap = SelectObject(mem, picture);
    HGDIOBJ oldPen = SelectObject(mem, GetStockObject(WHITE_PEN));
    HGDIOBJ oldBrush = SelectObject(mem, GetStockObject(WHITE_BRUSH));
    SetMapMode(mem, MM_TEXT);
    Rectangle(mem, 0, 0, w, h);

    RecordTracePoint(posX, posY, heading);

    HPEN framePen = CreatePen(PS_SOLID, 0, blue);
    SelectObject(mem, framePen);
    SelectObject(mem, GetStockObject(NULL_BRUSH));
    Rectangle(mem, viewInnerRect.left, viewInnerRect.top, viewInnerRect.right, viewInnerRect.bottom);

    POINT robot;
    float size;
    if (!zoomMode) {
        OracleDrawTraces(mem, 0, -61, -61, 61, 61);
        robot = ProjectNormal(posX, posY);
        size = 10.0f;
    } else {
        WorldPoint z = ZoomCenterWorld();
        OracleDrawTraces(mem, 1, (float)(z.x - 40.0), (float)(z.y - 40.0), (float)(z.x + 40.0),
                   (float)(z.y + 40.0));
        robot = ProjectZoom(posX, posY, z.x, z.y);
        size = 27.0f;
    }
    // The robot is clipped by its centre alone: near the edge it is drawn whole, and once the
    // centre leaves the inner rectangle it is not drawn at all.
    if (PtInRect(&viewInnerRect, robot)) {
        SelectObject(mem, GetStockObject(BLACK_PEN));
        DrawRobot(mem, robot.x, robot.y, heading, size);
    }

    BitBlt(hdc, viewRect.left, 0, w, h, mem, 0, 0, SRCCOPY);

    SelectObject(mem, oldBitmap);
    SelectObject(mem, oldPen);
    SelectObject(mem, oldBrush);
    DeleteObject(framePen);
    DeleteDC(mem);
    DeleteObject(picture);
}

static void OracleDrawTraces(HDC hdc, uint8_t zoom, float xmin, float ymin, float xmax, float ymax)
{
    HPEN bluePen = CreatePen(PS_SOLID, 0, blue);
    HPEN greenPen = CreatePen(PS_SOLID, 0, green);
    const double mx = ((double)xmin + xmax) * 0.5, my = ((double)ymin + ymax) * 0.5;
    for (int i = 0; i < TRACE_SLOTS; i++) {
        float x = traceX[i], y = traceY[i];
        double h = traceHeading[i];  // a float would pick the single-precision sine
        // Exactly (0, 0) marks a slot to skip, so a pose recorded at the origin leaves no mark
        // either.
        if (x == 0 && y == 0)
            continue;
        if (!(xmin < x && x < xmax && ymin < y && y < ymax))
            continue;
        if (zoom) {
            POINT p = ProjectZoom(x, y, mx, my);
            // The world bounds alone are too wide here. At 6 pixels per unit, a trace 30 units
            // right of the centre passes the 40-unit bound but lands 180 pixels away, outside the
            // view.
            if (!PtInRect(&viewInnerRect, p))
                continue;
            // Each trace gives two marks 12 pixels either side of its point. With heading 0, s is
            // 0 and c is 12, so blue covers y+11 to y+12 and green y-13 to y-12, each 2 by 2
            // pixels because Rectangle leaves out its right and bottom edges.
            double s = 12 * sin(h), c = 12 * cos(h);
            SelectObject(hdc, bluePen);
            Rectangle(hdc, (int)(p.x - 1 - s), (int)(p.y - 1 + c), (int)(p.x + 1 - s),
                      (int)(p.y + 1 + c));
            SelectObject(hdc, greenPen);
            Rectangle(hdc, (int)(p.x - 1 + s), (int)(p.y - 1 - c), (int)(p.x + 1 + s),
                      (int)(p.y + 1 - c));
        } else {
            POINT p = ProjectNormal(x, y);
            if (PtInRect(&viewInnerRect, p))
                SetPixel(hdc, p.x, p.y, red);
        }
    }
    // A pen cannot be deleted while it is selected, so a stock pen takes its place first.
    SelectObject(hdc, GetStockObject(BLACK_PEN));
    DeleteObject(bluePen);
    DeleteObject(greenPen);
}

