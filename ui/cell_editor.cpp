// In-place cell editor.
#include "ui/cell_editor.h"
#include "display/handles.h"
#include "display/layout.h"
#include "program/program_table.h"
#include "res/resource.h"
#include "sim/simulator.h"
#include <stdlib.h>

// Lays an EDIT control over a table cell, subclasses it for its keys and writes its number back
// into the current program. BeginCellEdit opens the box, CommitCellEdit stores the number and
// destroys the box, and Move chains the two for Tab, Up and Down. The keys work from the
// remembered click position, so it must match the cell before they are used.
int32_t editState, editClickX, editClickY;
HWND hCellEdit;
WNDPROC oldEditProc;

void BeginCellEdit(int x, int y)
{
    const int l = tableRect.left;
    // With l = 100, x = 149 edits the left value and x = 150 the right.
    bool left = x < l + 50;
    int row = RowFromY(y);
    const ProgramStep &step = programs[currentProgram][row];
    char text[12];
    itoa(left ? step.left : step.right, text, 10);
    HINSTANCE inst = (HINSTANCE)GetWindowLongA(hMainWnd, GWL_HINSTANCE);
    hCellEdit = CreateWindowExA(WS_EX_STATICEDGE, "EDIT", NULL, WS_CHILD | WS_VISIBLE,
                                left ? l + 1 : l + 51, 17 + 16 * row, 49, 15, hMainWnd,
                                (HMENU)IDC_CELL_EDIT, inst, NULL);
    if (!hCellEdit)
        return;
    SendMessageA(hCellEdit, WM_SETFONT, (WPARAM)GetStockObject(ANSI_VAR_FONT), TRUE);
    oldEditProc = (WNDPROC)SetWindowLongA(hCellEdit, GWL_WNDPROC, (LONG)EditSubclassProc);
    SetDlgItemTextA(hMainWnd, IDC_CELL_EDIT, text);
    SetFocus(hCellEdit);
    SendMessageA(hCellEdit, EM_SETSEL, 0, -1);
    editState = left ? 1 : 2;
}

void CommitCellEdit(int, int y)
{
    if (editState == 0)
        return;
    char text[10];  // at most nine characters: the number stays in 32 bits
    // An empty box stores 0, which is what atoi gives without digits.
    GetDlgItemTextA(hMainWnd, IDC_CELL_EDIT, text, sizeof text);
    ProgramStep &step = programs[currentProgram][RowFromY(y)];
    (editState == 1 ? step.left : step.right) = atoi(text);
    ResetSimulation();
    SetWindowLongA(hCellEdit, GWL_WNDPROC, (LONG)oldEditProc);
    // Cleared before DestroyWindow, so a commit re-entered through the focus loss returns at the
    // first test.
    editState = 0;
    DestroyWindow(hCellEdit);
}

// Commits and opens the box again at the moved remembered position.
static void Move(int dx, int dy)
{
    // Commits before moving: the old y still names the row being edited.
    CommitCellEdit(editClickX, editClickY);
    editClickX += dx;
    editClickY += dy;
    // From the right column's last pixel the left cell is one pixel nearer.
    if (dx < 0 && editClickX >= tableRect.left + 50)
        editClickX = tableRect.left + 49;
    BeginCellEdit(editClickX, editClickY);
}

LRESULT CALLBACK EditSubclassProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == WM_KEYDOWN) {
        switch (wParam) {
        case VK_RETURN:
            CommitCellEdit(editClickX, editClickY);
            // The box is destroyed by now, so the key must not reach its old procedure.
            return 0;
        case VK_TAB:
            if (editState == 1) {
                Move(50, 0);
                return 0;
            }
            // y = 303 moves to 319, the last position allowed; from 304 the key goes to the EDIT
            // control.
            if (editClickY < 304) {
                Move(-50, 16);
                return 0;
            }
            break;
        case VK_UP:
            if (editClickY > 32) {
                Move(0, -16);
                return 0;
            }
            break;
        case VK_DOWN:
            if (editClickY < 304) {
                Move(0, 16);
                return 0;
            }
            break;
        }
    }
    return CallWindowProcA(oldEditProc, hwnd, msg, wParam, lParam);
}
