// The robot's motion: the pose, the loaded step and the tick that moves the
// robot by one sub-step, or loads the next step, or ends the run.
#pragma once
#include <stdint.h>

extern float posX, posY;      // world units, origin at the arena's centre
extern float heading;         // radians, 0 along +x, growing clockwise on screen
extern int32_t currentStep;   // executing step of the current program
extern int32_t subStepCount;  // motion ticks of the current step
extern int32_t subStepsDone;
extern float stepLeft, stepRight, stepSum, stepDiff;  // the loaded step, world units

// What a tick did.
enum TickResult {
    TICK_MOVED,      // a sub-step inside the arena
    TICK_HIT_WALL,   // a sub-step that ended past the wall, pushed back onto it
    TICK_NEXT_STEP,  // the next step loaded, the pose unchanged
    TICK_ENDED,      // the run is over; the pose and step are left as they were
};

void LoadStep(int step);
// The robot at the origin on step 0 of the current program.
void ResetMotion();
TickResult MotionTick();
// True when the next tick ends the run: the step that carries the end marker,
// or the twentieth, has used up its sub-steps.
bool NextTickEndsRun();
