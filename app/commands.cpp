// Menu commands and mouse input.
#include "app/commands.h"
#include "app/routing.h"
#include "display/handles.h"
#include "display/layout.h"
#include "program/file_commands.h"
#include "program/program_table.h"
#include "res/resource.h"
#include "sim/simulator.h"
#include "ui/about_box.h"
#include "ui/cell_editor.h"
#include "ui/help.h"
#include "ui/info_window.h"

// Setting the picture costs more than the rest of a tick under Wine (the
// control resizes and repaints itself), so a picture already shown is not
// set again.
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

void ShowChanges(unsigned changes)
{
    if (changes & CHANGED_INFO) {
        HBITMAP pictures[] = {pictureStopped, pictureRunning, pictureZoom, pictureCollision};
        SetInfoPicture(pictures[infoPicture]);
    }
    if (changes & CHANGED_STATUS)
        SetWindowTextA(hStatusWnd, statusText);
    if (changes & CHANGED_TIMER) {
        if (running)
            SetTimer(hMainWnd, 1, 30, NULL);
        else
            KillTimer(hMainWnd, 1);
    }
    if (changes & CHANGED_PROGRAM)
        InvalidateRect(hMainWnd, &selectorRect, TRUE);
    if (changes & (CHANGED_TABLE | CHANGED_ROW | CHANGED_STEP | CHANGED_PROGRAM))
        InvalidateRect(hMainWnd, &tableRect, FALSE);
    if (changes & (CHANGED_MARKER | CHANGED_PROGRAM))
        InvalidateRect(hMainWnd, &markerRect, FALSE);
    if (changes & CHANGED_VIEW)
        InvalidateRect(hMainWnd, &viewRect, FALSE);
    if (changes & CHANGED_CELL)
        CloseCellEdit();
}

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
        if (HIWORD(wParam) == EN_CHANGE)
            CellTextChanged();
        if (HIWORD(wParam) == EN_KILLFOCUS)
            CommitCellEdit(editClickX, editClickY);
        return 0;
    case IDM_START:
        ShowChanges(StartCommand());
        return 0;
    case IDM_STOP:
        ShowChanges(StopCommand());
        return 0;
    case IDM_RESET:
        ShowChanges(ResetCommand());
        return 0;
    case IDM_VIEW_INFO:
        ToggleInfoWindow();
        return 0;
    case IDM_OPEN:
        ShowChanges(FileCommand());
        FileOpen();
        return 0;
    case IDM_SAVE:
        ShowChanges(FileCommand());
        FileSave();
        return 0;
    case IDM_SAVE_AS:
        ShowChanges(FileCommand());
        FileSaveAs();
        return 0;
    case IDM_ZOOM:
        ShowChanges(ZoomCommand());
        CheckMenuItem(GetMenu(hwnd), IDM_ZOOM, zoomMode ? MF_CHECKED : MF_UNCHECKED);
        return 0;
    case IDM_DELETE_TRACES:
        ShowChanges(DeleteTracesCommand());
        return 0;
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
    ShowChanges(FileCommand());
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
    ShowChanges(FileCommand());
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

void OnLeftButtonDown(HWND, int x, int y)
{
    POINT p = {x, y};
    if (PtInRect(&tableRect, p)) {
        if (y > 16 && y < 320) {
            editClickX = x;
            editClickY = y;
            BeginCellEdit(x, y);
        }
    } else if (PtInRect(&markerRect, p)) {
        ShowChanges(MarkerClick(RowFromY(y)));
    } else if (PtInRect(&selectorRect, p)) {
        ShowChanges(ProgramClick(ProgramFromY(y)));
    } else {
        ShowChanges(ViewClick());
    }
}

void OnRightButtonDown(HWND, int x, int y)
{
    ShowChanges(ViewRightClick(x, y));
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
    OpenGivenFiles(count, path);
}
