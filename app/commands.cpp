// Menu commands and mouse input.
#include "app/commands.h"
#include "res/resource.h"
#include "sim/simulator.h"

LRESULT OnCommand(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    switch (LOWORD(wParam)) {
    case IDM_EXIT:
        DestroyWindow(hwnd);
        return 0;
    case IDM_START:
        StartSimulation();
        return 0;
    }
    return DefWindowProcA(hwnd, WM_COMMAND, wParam, lParam);
}

void OnLeftButtonDown(HWND, int, int) {}

void OnRightButtonDown(HWND, int, int) {}
