// Motion simulator in the window.
#include "sim/simulator.h"
#include "display/handles.h"
#include "display/layout.h"
#include "res/resource.h"

int32_t running;

static void SetStatus(bool collision)
{
    FormatStatusText(collision);
    SetWindowTextA(hStatusWnd, statusText);
}

void ResetSimulation()
{
    ResetMotion();
    SetStatus(false);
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
    SendDlgItemMessageA(hInfoWnd, IDC_INFO_PICTURE, STM_SETIMAGE, IMAGE_BITMAP, (LPARAM)picture);
}

void StopSimulation()
{
    running = 0;
    KillTimer(hMainWnd, 1);
    SetInfoPicture(pictureStopped);
}

void SimulationTick()
{
    switch (MotionTick()) {
    case TICK_MOVED:
        SetInfoPicture(zoomMode ? pictureZoom : pictureRunning);
        SetStatus(false);
        break;
    case TICK_HIT_WALL:
        SetInfoPicture(pictureCollision);
        SetStatus(true);
        break;
    case TICK_NEXT_STEP:
        InvalidateRect(hMainWnd, &tableRect, FALSE);
        break;
    case TICK_ENDED:
        ResetSimulation();
        StopSimulation();
        break;
    }
}
