// Headless runs and their pictures.
#include "trail/trail_run.h"
#include "display/layout.h"
#include "display/view_painter.h"
#include "program/program_table.h"
#include "sim/motion.h"
#include "sim/trace_store.h"
#include <algorithm>
#include <math.h>
#include <string.h>

// Steps the simulator through one program without a window and copies the arena view out of an
// off-screen bitmap. Both halves work on the simulator's shared state: a run leaves its trace
// points and pose behind, and the picture is painted from that state. So a picture has to be taken
// before the next run clears the traces.
void InitTrail()
{
    InitLayout();
}

TrailRun RunTrail(int program, int marker, long long maxTicks, const TickObserver &observer)
{
    SelectProgram(program);
    if (endMarkers[currentProgram] != marker)
        ToggleEndMarker(marker);
    ClearTraces();
    ResetMotion();
    TrailRun run = {0, false, 0, 0, 0, -1, -1};
    for (long long tick = 1;; tick++) {
        // Tested before the limit: with maxTicks 5, a run whose sixth tick would end it reports 6
        // ticks and is not cut off.
        if (NextTickEndsRun()) {
            run.ticks = tick;
            break;
        }
        if (tick > maxTicks) {
            run.ticks = maxTicks;
            run.cutOff = true;
            break;
        }
        // Read before the tick, which may move currentStep on, so a collision is charged to the
        // step that ran.
        int step = currentStep;
        TickResult result = MotionTick();
        bool motion = result == TICK_MOVED || result == TICK_HIT_WALL;
        if (motion) {
            RecordTracePoint(posX, posY, heading);
            run.x = posX;
            run.y = posY;
            run.heading = heading;
            if (run.collisionTick < 0 && result == TICK_HIT_WALL) {
                run.collisionStep = step;
                run.collisionTick = tick;
            }
        }
        if (observer)
            observer(tick, motion);
    }
    return run;
}

std::vector<uint32_t> TrailPicture(bool zoom, float zx, float zy, int &width, int &height)
{
    const int clientWidth = viewRect.right, clientHeight = viewRect.bottom;
    HDC dc = CreateCompatibleDC(NULL);
    BITMAPINFO bi = TopDownBitmapInfo(clientWidth, clientHeight);
    void *bits = NULL;
    HBITMAP client = CreateDIBSection(dc, &bi, DIB_RGB_COLORS, &bits, NULL, 0);
    HGDIOBJ old = SelectObject(dc, client);
    if (zoom) {
        // The zoom centre is a view pixel, as a right click sets it.
        int px = (int)lround(zx * 2.4) + viewLocalRect.right / 2;
        int py = (int)lround(zy * 2.4) + viewLocalRect.bottom / 2;
        ToggleZoomAt(viewRect.left + std::clamp(px, 0, (int)viewLocalRect.right - 1),
                     viewRect.top + std::clamp(py, 0, (int)viewLocalRect.bottom - 1));
    }
    PaintSimulationView(dc);
    // GDI may batch drawing, so it must finish before the bitmap's memory is read directly.
    GdiFlush();
    width = viewLocalRect.right;
    height = viewLocalRect.bottom;
    std::vector<uint32_t> picture(width * height);
    for (int y = 0; y < height; y++)
        memcpy(&picture[y * width], (uint32_t *)bits + y * clientWidth + viewRect.left, width * 4);
    if (zoom)
        ToggleZoomMode();  // back to the normal view
    // A bitmap cannot be deleted properly while still selected into a DC.
    SelectObject(dc, old);
    DeleteObject(client);
    DeleteDC(dc);
    return picture;
}
