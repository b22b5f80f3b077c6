// The run in the window: the operations that the window's commands, clicks
// and timer call. Each runs the rule of sim/run.h and shows what it changed
// (the timer, the status bar, the Info picture, the repaints).
#pragma once
#include "sim/run.h"

void ResetSimulation();
void StartSimulation();
void StopSimulation();
// A tick of timer 1; one already queued when the run stopped changes nothing.
void SimulationTick();
