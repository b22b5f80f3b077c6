// Motion simulator.
#include "sim/simulator.h"
#include "app/main_window.h"
#include "display/layout.h"
#include "program/program_table.h"
#include <math.h>
#include <stdio.h>
#include <stdlib.h>

float posX, posY, heading;
int32_t running, currentStep, subStepCount, subStepsDone;
float stepLeft, stepRight, stepSum, stepDiff;
char statusText[80];

static const double tableToWorld = 0.25641025641025644;  // 1 / 3.9
static const char freeFormat[] = "Robot Position :  x=%.3f, y=%.3f";
static const char collisionFormat[] = "Robot Position :  x=%.3f, y=%.3f    WARNING : COLLISION";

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

static void SetStatus(const char *format)
{
    snprintf(statusText, sizeof statusText, format, (double)posX, (double)posY);
    SetWindowTextA(hStatusWnd, statusText);
}

void ResetSimulation()
{
    posX = posY = heading = 0;
    currentStep = 0;
    LoadStep(0);
    subStepsDone = 0;
    SetStatus(freeFormat);
    InvalidateRect(hMainWnd, &tableRect, FALSE);
}

void StartSimulation()
{
    if (running == 0)
        SetTimer(hMainWnd, 1, 30, NULL);
    running = 1;
}

// Setting the picture costs more than the rest of a tick under Wine (the
// control resizes and repaints itself), so a picture already shown is not
// set again; only the simulator sets it.
static HWND shownIn;
static HBITMAP shownPicture;

static void SetInfoPicture(HBITMAP picture)
{
    if (hInfoWnd == shownIn && picture == shownPicture)
        return;
    shownIn = hInfoWnd;
    shownPicture = picture;
    SendDlgItemMessageA(hInfoWnd, 1006, STM_SETIMAGE, IMAGE_BITMAP, (LPARAM)picture);
}

void StopSimulation()
{
    running = 0;
    KillTimer(hMainWnd, 1);
    SetInfoPicture(pictureStopped);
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

static void MotionTick()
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
    HBITMAP picture;
    const char *format = freeFormat;
    if (hitX || hitY) {
        format = collisionFormat;
        picture = pictureCollision;
    } else {
        picture = zoomMode ? pictureZoom : pictureRunning;
    }
    SetInfoPicture(picture);
    SetStatus(format);
}

bool NextTickEndsRun()
{
    return subStepsDone >= subStepCount &&
           (currentStep >= 19 || currentStep == endMarkers[currentProgram]);
}

void SimulationTick()
{
    if (subStepsDone < subStepCount) {
        MotionTick();
    } else if (!NextTickEndsRun()) {
        currentStep += 1;
        LoadStep(currentStep);
        subStepsDone = 0;
        InvalidateRect(hMainWnd, &tableRect, FALSE);
    } else {
        ResetSimulation();
        StopSimulation();
    }
}
