// The ring of the robot's last 5000 recorded poses. A slot whose x and y
// are both 0 is empty.
#pragma once
#include <stdint.h>

enum { TRACE_SLOTS = 5000 };

extern float traceX[TRACE_SLOTS];
extern float traceY[TRACE_SLOTS];
extern float traceHeading[TRACE_SLOTS];
extern int32_t traceNext;  // slot of the next point; 5000 until it wraps

void RecordTracePoint(float x, float y, float heading);
// Empties every slot; the next point still goes where it would have gone.
void ClearTraces();
