// The rules of the commands and clicks, the same in the window and in the
// page: which of them store a value being typed first, and what each
// changes (the Change bits). The shells turn their input into these calls
// and the answers into their own output.
#pragma once

// A message for the user, when a call answers CHANGED_MESSAGE.
extern char messageText[1024];

// Start: stores a typed value first, then the ticks start.
unsigned StartCommand();
// Stop, Reset, Delete Traces: nothing typed is stored.
unsigned StopCommand();
unsigned ResetCommand();
unsigned DeleteTracesCommand();
// The zoom command flips the view and clears the traces; a typed value stays.
unsigned ZoomCommand();
// A right click at client (x, y): inside the view it zooms there or back.
unsigned ViewRightClick(int x, int y);
// A click on the view stores a typed value first, then stops a run, or
// starts one.
unsigned ViewClick();
// A click on the marker column at a step row (-1: its header band) sets,
// moves or clears the end marker; a typed value stays.
unsigned MarkerClick(int row);
// A click on a program (0 to 9; anything else is none): stores a typed
// value first into the program it was typed for, then makes the program
// current and resets the run, also for the program already chosen.
unsigned ProgramClick(int program);
// Open, Save, Save As and closing the program store a typed value first.
unsigned FileCommand();
// Files given to open at once (dropped, on a command line): a typed value
// is stored first, and only one file at a time is opened; for any other
// count a message says so and the caller opens none.
unsigned FilesGiven(int count);
// A file's bytes to become the table: refused, with the reason as the
// message, unless it is a program file's size; otherwise the table, the
// file's image for ProgramsChanged, and a reset of the run.
unsigned OpenProgramImage(const void *image, long long size);
// The table was read from a file by the shell (ReadProgramFile): the run
// starts again on it.
unsigned ProgramImageRead();
