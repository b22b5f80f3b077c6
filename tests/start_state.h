// The state that start-up gives the program, for tests to begin from.
#pragma once
#include "display/layout.h"
#include "program/program_table.h"
#include "sim/motion.h"
#include "sim/trace_store.h"
#include <string.h>

// The regions set, every program empty without an end marker, program 0 and
// no file name, the normal view with the zoom centre at (0, 0), the robot at
// the origin on step 0 with no step loaded, and an empty trace ring.
inline void SetStartUpState()
{
    InitLayout();
    memset(programs, 0, sizeof programs);
    for (int32_t &m : endMarkers)
        m = -1;
    currentProgram = 0;
    currentFileName[0] = 0;
    zoomMode = 0;
    zoomCenterX = zoomCenterY = 0;
    posX = posY = heading = 0;
    currentStep = subStepCount = subStepsDone = 0;
    stepLeft = stepRight = stepSum = stepDiff = 0;
    ClearTraces();
    traceNext = 0;
}
