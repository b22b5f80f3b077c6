// What the page calls: the rules of editing and running, the table, the
// views and the picture of the arena, from the same model and painter as
// the Windows program. Each call of a rule gives what it changed, as bits
// that change_bits() names, for the page to show.
#include "app/routing.h"
#include "display/layout.h"
#include "display/view_painter.h"
#include "canvas_dc.h"
#include "program/program_table.h"
#include "sim/run.h"
#include "sim/trace_store.h"
#include "ui/typed_value.h"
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

// The state that the page shows.
EXPORT(table) void *Table() { return programs; }
EXPORT(table_size) int TableSize() { return sizeof(ProgramTable); }
EXPORT(file_image) void *FileImage() { return fileImage; }
EXPORT(program_steps) int ProgramSteps() { return sizeof programs[0] / sizeof programs[0][0]; }
EXPORT(markers) int32_t *Markers() { return endMarkers; }
EXPORT(cell_value) int CellValue(int row, int side)
{
    const ProgramStep &step = programs[currentProgram][row];
    return side ? step.right : step.left;
}
EXPORT(end_marker) int EndMarker() { return endMarkers[currentProgram]; }
EXPORT(current_program) int CurrentProgram() { return currentProgram; }
EXPORT(current_step) int CurrentStep() { return currentStep; }
EXPORT(status) char *Status() { return statusText; }
EXPORT(info_picture) int Info() { return infoPicture; }
EXPORT(running) int Running() { return running; }
EXPORT(message) char *Message() { return messageText; }
EXPORT(zoom_mode) int ZoomMode() { return zoomMode; }
EXPORT(trace_next) int TraceNext() { return traceNext; }
EXPORT(view_width) int ViewWidth() { return viewLocalRect.right; }
EXPORT(view_height) int ViewHeight() { return viewLocalRect.bottom; }
EXPORT(programs_changed) int TableChanged() { return ProgramsChanged(); }
// The table was saved (downloaded): it is the file's image now.
EXPORT(keep_file_image) void Keep() { KeepFileImage(); }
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

// The bits of the rules' answers, in this order: table, row, step, marker,
// program, view, status, Info picture, timer, message, cell.
static const unsigned changeBits[] = {CHANGED_TABLE, CHANGED_ROW, CHANGED_STEP, CHANGED_MARKER,
                                      CHANGED_PROGRAM, CHANGED_VIEW, CHANGED_STATUS, CHANGED_INFO,
                                      CHANGED_TIMER, CHANGED_MESSAGE, CHANGED_CELL};
EXPORT(change_bits) const unsigned *ChangeBits() { return changeBits; }

// Typing: the cell open for it, and the buffer that the page keeps its text
// in (at most 63 bytes and a NUL).
EXPORT(typed_row) int TypedRow() { return typedRow; }
EXPORT(typed_side) int TypedSide() { return typedSide; }
EXPORT(typed_text) char *TypedText() { return typedText; }
EXPORT(changed_row) int ChangedRow() { return changedRow; }
EXPORT(open_cell) unsigned Open(int row, int side) { return OpenCell(row, side); }
EXPORT(store_typed) unsigned Store() { return StoreTyped(); }

// The commands and clicks; the view's are at view pixel (x, y).
EXPORT(start_command) unsigned Start() { return StartCommand(); }
EXPORT(stop_command) unsigned Stop() { return StopCommand(); }
EXPORT(reset_command) unsigned Reset() { return ResetCommand(); }
EXPORT(zoom_command) unsigned Zoom() { return ZoomCommand(); }
EXPORT(delete_traces_command) unsigned DeleteTraces() { return DeleteTracesCommand(); }
EXPORT(view_click) unsigned Click() { return ViewClick(); }
EXPORT(view_right_click) unsigned RightClick(int x, int y)
{
    return ViewRightClick(viewRect.left + x, viewRect.top + y);
}
EXPORT(marker_click) unsigned Marker(int row) { return MarkerClick(row); }
EXPORT(program_click) unsigned Program(int program) { return ProgramClick(program); }
EXPORT(file_command) unsigned File() { return FileCommand(); }
EXPORT(files_given) unsigned Given(int count) { return FilesGiven(count); }
EXPORT(tick) unsigned Tick() { return RunTick(); }
EXPORT(step_command) unsigned Step() { return StepCommand(); }

// A file to open: the page puts its bytes into file_buffer() when
// is_program_file_size() says that they fit, then gives its size.
static unsigned char fileBuffer[sizeof(ProgramTable)];
EXPORT(file_buffer) unsigned char *OpenedFile() { return fileBuffer; }
EXPORT(is_program_file_size) int FitsTable(double size) { return IsProgramFileSize((long long)size); }
EXPORT(open_image) unsigned OpenImage(double size) { return OpenProgramImage(fileBuffer, (long long)size); }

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
