// What the page calls: the table, the run, the views and the picture of the
// arena, from the same model and painter as the Windows program.
#include "display/layout.h"
#include "display/view_painter.h"
#include "canvas_dc.h"
#include "program/program_table.h"
#include "sim/motion.h"
#include "sim/status_text.h"
#include "sim/trace_store.h"
#include <stdlib.h>
#include <string.h>

#define EXPORT(name) extern "C" __attribute__((export_name(#name)))

// The view's pixels as the canvas takes them, and the parts that the last
// paint changed: left, top, right, bottom each.
static uint32_t canvas[320 * 321];
static HDC canvasDC;
static RECT changed[MOST_VIEW_CHANGES];

EXPORT(init) void Init()
{
    InitLayout();
    canvasDC = CreateCanvasDC(canvas, viewRect.left, viewRect.top, viewLocalRect.right, viewLocalRect.bottom);
}

EXPORT(table) void *Table() { return programs; }
EXPORT(markers) int32_t *Markers() { return endMarkers; }
EXPORT(status) char *Status() { return statusText; }
EXPORT(current_program) int CurrentProgram() { return currentProgram; }
EXPORT(current_step) int CurrentStep() { return currentStep; }
EXPORT(zoom_mode) int ZoomMode() { return zoomMode; }
EXPORT(trace_next) int TraceNext() { return traceNext; }
EXPORT(select_program) int Select(int index) { return SelectProgram(index); }
EXPORT(toggle_marker) void ToggleMarker(int row) { ToggleEndMarker(row); }
EXPORT(clear_traces) void DeleteTraces() { ClearTraces(); }
EXPORT(toggle_zoom_mode) int ZoomCommand() { return ToggleZoomMode(); }
// A right click at view pixel (x, y).
EXPORT(toggle_zoom_at) int ZoomAt(int x, int y) { return ToggleZoomAt(viewRect.left + x, viewRect.top + y); }
// The zoom centre moved to view pixel (x, y) without a zoom: the page's
// zoom point, moved by keys.
EXPORT(move_zoom_center) void MoveZoomCenter(int x, int y)
{
    zoomCenterX = x;
    zoomCenterY = y;
}

// What the arena shows, for the page's text of it: the robot's x, y and
// heading (radians), the zoom centre in arena units and as a view pixel,
// and how many trace points there are.
static float arenaFacts[8];
EXPORT(arena_facts) float *ArenaFacts()
{
    WorldPoint centre = ZoomCenterWorld();
    int points = 0;
    for (int i = 0; i < TRACE_SLOTS; i++)
        points += traceX[i] != 0 || traceY[i] != 0;
    const float facts[8] = {posX, posY, heading, centre.x, centre.y,
                            (float)zoomCenterX, (float)zoomCenterY, (float)points};
    memcpy(arenaFacts, facts, sizeof facts);
    return arenaFacts;
}

EXPORT(reset) void Reset()
{
    ResetMotion();
    FormatStatusText(false);
}

// A buffer for the text of a cell, then its value as the cell editor stores
// it: the first nine characters, as atoi reads them.
static char cellText[64];
EXPORT(cell_text) char *CellText() { return cellText; }
EXPORT(commit_cell) int CommitCell(int row, int right)
{
    char text[10];
    strncpy(text, cellText, 9);
    text[9] = 0;
    ProgramStep &step = programs[currentProgram][row];
    (right ? step.right : step.left) = atoi(text);
    Reset();
    return right ? step.right : step.left;
}

// One tick of the run; what it did (a TickResult). The run's end puts the
// robot back at the start.
EXPORT(tick) int Tick()
{
    TickResult result = MotionTick();
    if (result == TICK_MOVED || result == TICK_HIT_WALL)
        FormatStatusText(result == TICK_HIT_WALL);
    if (result == TICK_ENDED)
        Reset();
    return result;
}

// One paint of the view, as WM_PAINT paints it: a trace point of the pose,
// then the picture. Gives how many parts of the canvas it changed, which
// changed() holds.
EXPORT(paint) int Paint()
{
    PaintSimulationView(canvasDC);
    RECT picture[MOST_VIEW_CHANGES];
    return PutCanvasChanges(canvasDC, picture, ViewChanges(picture), changed);
}
EXPORT(changed) RECT *Changed() { return changed; }
EXPORT(canvas) uint32_t *Canvas() { return canvas; }
