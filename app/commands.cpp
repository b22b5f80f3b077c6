// Menu commands and mouse input.
#include "app/commands.h"
#include "display/handles.h"
#include "display/layout.h"
#include "program/file_commands.h"
#include "program/program_table.h"
#include "res/resource.h"
#include "sim/simulator.h"
#include "sim/trace_store.h"
#include "ui/about_box.h"
#include "ui/cell_editor.h"
#include "ui/help.h"
#include "ui/info_window.h"

LRESULT OnCommand(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    switch (LOWORD(wParam)) {
    case IDM_ABOUT:
        DialogBoxParamA(hInst, MAKEINTRESOURCEA(IDD_ABOUTBOX), hwnd, AboutDlgProc, 0);
        return 0;
    case IDM_EXIT:
        OnClose(hwnd);
        return 0;
    case IDC_CELL_EDIT:
        if (HIWORD(wParam) == EN_KILLFOCUS)
            CommitCellEdit(editClickX, editClickY);
        return 0;
    case IDM_START:
        CommitCellEdit(editClickX, editClickY);
        StartSimulation();
        return 0;
    case IDM_STOP:
        StopSimulation();
        return 0;
    case IDM_RESET:
        ResetSimulation();
        InvalidateRect(hwnd, &viewRect, FALSE);
        return 0;
    case IDM_VIEW_INFO:
        ToggleInfoWindow();
        return 0;
    case IDM_OPEN:
        // A value typed into an open box is one of the changes to keep.
        CommitCellEdit(editClickX, editClickY);
        FileOpen();
        return 0;
    case IDM_SAVE:
        // Without a dialog no loss of focus stores the box's value: the
        // file is to hold what the window shows.
        CommitCellEdit(editClickX, editClickY);
        FileSave();
        return 0;
    case IDM_SAVE_AS:
        FileSaveAs();
        return 0;
    case IDM_ZOOM:
        CheckMenuItem(GetMenu(hwnd), IDM_ZOOM, ToggleZoomMode() ? MF_CHECKED : MF_UNCHECKED);
        InvalidateRect(hwnd, &viewRect, FALSE);
        // The menu's zoom also clears the traces.
        [[fallthrough]];
    case IDM_DELETE_TRACES:
        ClearTraces();
        InvalidateRect(hMainWnd, &viewRect, FALSE);
        break;
    case IDM_HELP_CONTENT:
        OpenHelp();
        return 0;
    }
    return DefWindowProcA(hwnd, WM_COMMAND, wParam, lParam);
}

// Stores an open cell box's value, then asks about programs that changed;
// false when the user keeps them or one of Wegu's dialogs is open.
static bool MayClose(HWND hwnd)
{
    // While a dialog of Wegu's is open the window is disabled: a close then
    // is refused, so that the window is never destroyed under the dialog.
    if (!IsWindowEnabled(hwnd))
        return false;
    CommitCellEdit(editClickX, editClickY);
    return SaveChangesFirst();
}

static bool sessionHeld;  // a reason is registered with Windows

// What Windows shows beside Wegu while a log-off waits for it. Called
// through GetProcAddress: systems before Windows Vista lack it.
static void HoldSession(HWND hwnd, bool hold)
{
    typedef BOOL(WINAPI * CreateProc)(HWND, LPCWSTR);
    typedef BOOL(WINAPI * DestroyProc)(HWND);
    HMODULE user32 = GetModuleHandleA("user32.dll");
    if (hold) {
        auto create = (CreateProc)(void *)GetProcAddress(user32, "ShutdownBlockReasonCreate");
        if (create)
            create(hwnd, L"Your programs have changes that are not saved.");
    } else if (sessionHeld) {
        auto destroy = (DestroyProc)(void *)GetProcAddress(user32, "ShutdownBlockReasonDestroy");
        if (destroy)
            destroy(hwnd);
    }
    sessionHeld = hold;
}

BOOL OnQueryEndSession(HWND hwnd)
{
    CommitCellEdit(editClickX, editClickY);
    bool mayEnd = true;
    if (ProgramsChanged()) {
        HoldSession(hwnd, true);
        // Under one of Wegu's dialogs the question cannot be asked; the
        // reason stays until the dialog closes (OnEnable).
        if (!IsWindowEnabled(hwnd))
            return FALSE;
        mayEnd = SaveChangesFirst();
    }
    HoldSession(hwnd, false);
    return mayEnd;
}

void OnEnable(HWND hwnd, bool enabled)
{
    if (enabled)
        HoldSession(hwnd, false);
}

void OnClose(HWND hwnd)
{
    if (MayClose(hwnd))
        DestroyWindow(hwnd);
}

void OnLeftButtonDown(HWND hwnd, int x, int y)
{
    POINT p = {x, y};
    if (PtInRect(&tableRect, p)) {
        if (y > 16 && y < 320) {
            CommitCellEdit(editClickX, editClickY);
            editClickX = x;
            editClickY = y;
            BeginCellEdit(x, y);
        }
    } else if (PtInRect(&markerRect, p)) {
        ToggleEndMarker(RowFromY(y));
        InvalidateRect(hwnd, &markerRect, FALSE);
    } else if (PtInRect(&selectorRect, p)) {
        int program = ProgramFromY(y);
        if (program > 9)  // the column's last pixel row is no program
            return;
        // An open box belongs to the program it was opened on.
        CommitCellEdit(editClickX, editClickY);
        SelectProgram(program);
        InvalidateRect(hwnd, &selectorRect, TRUE);
        InvalidateRect(hwnd, &tableRect, FALSE);
        InvalidateRect(hwnd, &markerRect, FALSE);
        ResetSimulation();
    } else {
        CommitCellEdit(editClickX, editClickY);
        if (running)
            StopSimulation();
        else
            StartSimulation();
    }
}

void OnRightButtonDown(HWND hwnd, int x, int y)
{
    if (ToggleZoomAt(x, y))
        InvalidateRect(hwnd, &viewRect, FALSE);
}

void OnDropFiles(HWND hwnd, HDROP drop)
{
    char path[pathSize] = "";
    UINT count = DragQueryFileA(drop, 0xFFFFFFFF, NULL, 0);
    if (count == 1)
        DragQueryFileA(drop, 0, path, sizeof path);
    DragFinish(drop);
    // Not while one of Wegu's dialogs is open.
    if (!IsWindowEnabled(hwnd))
        return;
    CommitCellEdit(editClickX, editClickY);
    OpenGivenFiles(count, path);
}
