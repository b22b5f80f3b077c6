// The rules of a run, the same in the window and in the page: the reset,
// start, stop and the tick with its status text, Info picture, highlighted
// step and end. Each call gives what it changed, for the shell to show.
#pragma once
#include "sim/motion.h"
#include "sim/status_text.h"
#include <stdint.h>

// What a call changed, or-ed together.
const unsigned CHANGED_TABLE = 1 << 0;  // every value of the current program
const unsigned CHANGED_ROW = 1 << 1;    // the values of one row, changedRow
const unsigned CHANGED_STEP = 1 << 2;   // the highlighted step, currentStep
const unsigned CHANGED_MARKER = 1 << 3; // the current program's end marker
const unsigned CHANGED_PROGRAM = 1 << 4;// the current program: its values, marker and choice
const unsigned CHANGED_VIEW = 1 << 5;   // the arena view is to be painted
const unsigned CHANGED_STATUS = 1 << 6; // statusText
const unsigned CHANGED_INFO = 1 << 7;   // infoPicture was set
const unsigned CHANGED_TIMER = 1 << 8;  // running: the ticks are to start or stop
const unsigned CHANGED_MESSAGE = 1 << 9;// messageText is to be shown
const unsigned CHANGED_CELL = 1 << 10;  // the cell being typed in was stored and is closed

// The state picture of the Info window.
enum InfoPicture { INFO_STOPPED, INFO_RUNNING, INFO_ZOOM, INFO_COLLISION };

extern int32_t running;      // 1 while the ticks run
extern int32_t infoPicture;  // an InfoPicture

// The robot back at the origin on step 0 of the current program; the ticks
// go on if they ran.
unsigned RunReset();
// The ticks start; the run goes on from where it is.
unsigned RunStart();
// The ticks stop, and the stopped picture is shown: a pause.
unsigned RunStop();
// One tick of the run: a motion, the next step, or the end of the run (a
// reset, then a stop). A tick that comes after the run stopped, already on
// its way then, changes nothing.
unsigned RunTick();
