// Robot motion.
#include "sim/motion.h"
#include "program/program_table.h"
#include <math.h>
#include <stdlib.h>

float posX, posY, heading;
int32_t currentStep, subStepCount, subStepsDone;
float stepLeft, stepRight, stepSum, stepDiff;

static const double tableToWorld = 0.25641025641025644;  // 1 / 3.9

void LoadStep(int step)
{
    const ProgramStep &s = programs[currentProgram][step];
    stepLeft = (float)(s.left * tableToWorld);
    double r = s.right * tableToWorld;
    stepRight = (float)r;
    // The unrounded right value plus the stored left one, as the figures
    // of the motion depend on it: (39, -39) gives -2^-49, not 0.
    stepSum = (float)(r + stepLeft);
    stepDiff = (float)((double)stepLeft - stepRight);
    subStepCount = abs((int32_t)stepRight) + abs((int32_t)stepLeft);
}

void ResetMotion()
{
    posX = posY = heading = 0;
    currentStep = 0;
    LoadStep(0);
    subStepsDone = 0;
}

// Pushes a coordinate past the wall back onto it; true when it was past.
static bool Clamp(float &v)
{
    if (v > 60) {
        v = 60;
        return true;
    }
    if (v < -60) {
        v = -60;
        return true;
    }
    return false;
}

// One sub-step of the loaded step; true when it hit the wall.
static bool SubStep()
{
    subStepsDone += 1;
    // The doubled count is formed in 64 bits: steps from a file can make it
    // exceed 32 bits.
    double d = (double)(2 * (int64_t)subStepCount) * 0.957;
    double t = stepSum / d;
    // A float argument would pick the single-precision sine and cosine.
    const double h = heading;
    posX = (float)(cos(h) * t + posX);
    posY = (float)(sin(h) * t + posY);
    heading = (float)(atan(stepDiff / (2 * d)) + h);
    bool hitX = Clamp(posX);
    bool hitY = Clamp(posY);
    return hitX || hitY;
}

bool NextTickEndsRun()
{
    return subStepsDone >= subStepCount &&
           (currentStep >= 19 || currentStep == endMarkers[currentProgram]);
}

TickResult MotionTick()
{
    if (subStepsDone < subStepCount)
        return SubStep() ? TICK_HIT_WALL : TICK_MOVED;
    if (NextTickEndsRun())
        return TICK_ENDED;
    currentStep += 1;
    LoadStep(currentStep);
    subStepsDone = 0;
    return TICK_NEXT_STEP;
}
