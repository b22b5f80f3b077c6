// Trace ring.
#include "sim/trace_store.h"
#include <string.h>

// Parallel arrays hold one pose per index; once full, new poses overwrite the oldest.
float traceX[TRACE_SLOTS];
float traceY[TRACE_SLOTS];
float traceHeading[TRACE_SLOTS];
int32_t traceNext;

void RecordTracePoint(float x, float y, float heading)
{
    // Checked before the writes, so a traceNext left at 5000 never indexes past the arrays.
    if (traceNext >= TRACE_SLOTS)
        traceNext = 0;
    traceX[traceNext] = x;
    traceY[traceNext] = y;
    traceHeading[traceNext] = heading;
    traceNext += 1;
}

void ClearTraces()
{
    // Zero bytes read as 0.0f, the empty mark.
    memset(traceX, 0, sizeof traceX);
    memset(traceY, 0, sizeof traceY);
    memset(traceHeading, 0, sizeof traceHeading);
}
