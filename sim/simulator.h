// The robot's motion: steps cut into sub-steps, one sub-step per timer tick,
// the arena wall, the status text and the Info picture.
#pragma once
#include <stdint.h>

extern float posX, posY;      // world units, origin at the arena's centre
extern float heading;         // radians, 0 along +x, growing clockwise on screen
extern int32_t running;       // 1 while timer 1 runs
extern int32_t currentStep;   // executing step of the current program
extern int32_t subStepCount;  // motion ticks of the current step
extern int32_t subStepsDone;
extern float stepLeft, stepRight, stepSum, stepDiff;  // the loaded step, world units
extern char statusText[80];

void LoadStep(int step);
void ResetSimulation();
void StartSimulation();
void StopSimulation();
void SimulationTick();
// True when the next tick ends the run: the step that carries the end marker,
// or the twentieth, has used up its sub-steps.
bool NextTickEndsRun();
