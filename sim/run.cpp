// The rules of a run.
#include "sim/run.h"
#include "display/layout.h"

// Carries a run through reset, start, ticks and stop, and returns the changes as flags for the
// caller to show.
int32_t running;
int32_t infoPicture;

unsigned RunReset()
{
    ResetMotion();
    FormatStatusText(false);
    return CHANGED_STEP | CHANGED_STATUS;
}

unsigned RunStart()
{
    if (running == 1)
        return 0;
    running = 1;
    return CHANGED_TIMER;
}

unsigned RunStop()
{
    // Taken before running is cleared, so that stopping twice reports the timer once.
    unsigned changes = running ? CHANGED_TIMER : 0;
    running = 0;
    infoPicture = INFO_STOPPED;
    return changes | CHANGED_INFO;
}

unsigned RunTick()
{
    if (running != 1)
        return 0;
    switch (MotionTick()) {
    case TICK_MOVED:
        infoPicture = zoomMode ? INFO_ZOOM : INFO_RUNNING;
        FormatStatusText(false);
        return CHANGED_INFO | CHANGED_STATUS | CHANGED_VIEW;
    case TICK_HIT_WALL:
        infoPicture = INFO_COLLISION;
        FormatStatusText(true);
        return CHANGED_INFO | CHANGED_STATUS | CHANGED_VIEW;
    case TICK_NEXT_STEP:
        return CHANGED_STEP | CHANGED_VIEW;
    case TICK_ENDED:
        break;
    }
    // C++ leaves the order of these two calls open; they set separate state, so either order gives
    // the same result.
    return RunReset() | RunStop() | CHANGED_VIEW;
}
