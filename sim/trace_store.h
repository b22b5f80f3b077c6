// The ring of the robot's last 5000 recorded poses. A slot whose x and y
// are both 0 is empty.
#pragma once
#include <stdint.h>

enum { TRACE_SLOTS = 5000 };

extern float traceX[TRACE_SLOTS];
extern float traceY[TRACE_SLOTS];
extern float traceHeading[TRACE_SLOTS];
// The slot of the next point, 0 to 4999; 5000 once the last slot is filled,
// and the next point then goes into slot 0.
extern int32_t traceNext;

void RecordTracePoint(float x, float y, float heading);
// Empties every slot; the next point still goes where it would have gone.
void ClearTraces();
