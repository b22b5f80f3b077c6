// The run in the window: the timer that drives the motion, the status text,
// the Info picture and the repaints that follow each tick.
#pragma once
#include "sim/motion.h"
#include "sim/status_text.h"
#include <stdint.h>

extern int32_t running;  // 1 while timer 1 runs

void ResetSimulation();
void StartSimulation();
void StopSimulation();
void SimulationTick();
