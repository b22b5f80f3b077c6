// In-place cell editor.
#include "ui/cell_editor.h"
#include "display/handles.h"
#include "display/layout.h"
#include "program/program_table.h"
#include "res/resource.h"
#include "app/commands.h"
#include "ui/typed_value.h"
#include <string.h>

// Lays an EDIT box over the table cell at a client position and feeds its text to the typed-value
// functions. BeginCellEdit stores the cell open before, then creates and subclasses the box;
// CellTextChanged copies what it holds into typedText. EditSubclassProc turns Enter into a commit,
// and Tab, Up and Down into a move to another cell.
int32_t editState, editClickX, editClickY;
HWND hCellEdit;
WNDPROC oldEditProc;

void BeginCellEdit(int x, int y)
{
    const int l = tableRect.left;
    bool left = x < l + 50;
    int row = RowFromY(y);
    // Opening a cell stores the one open before.
    ShowChanges(OpenCell(row, left ? 0 : 1));
    // Kept apart because the new box starts empty and CellTextChanged overwrites typedText from
    // it.
    char text[sizeof typedText];
    strcpy(text, typedText);
    HINSTANCE inst = (HINSTANCE)GetWindowLongA(hMainWnd, GWL_HINSTANCE);
    hCellEdit = CreateWindowExA(WS_EX_STATICEDGE, "EDIT", NULL, WS_CHILD | WS_VISIBLE,
                                left ? l + 1 : l + 51, 17 + 16 * row, 49, 15, hMainWnd,
                                (HMENU)IDC_CELL_EDIT, inst, NULL);
    if (!hCellEdit) {
        // Otherwise the cell would stay open without a box and the next OpenCell would store into
        // it.
        DropTyped();
        return;
    }
    SendMessageA(hCellEdit, WM_SETFONT, (WPARAM)GetStockObject(ANSI_VAR_FONT), TRUE);
    oldEditProc = (WNDPROC)SetWindowLongA(hCellEdit, GWL_WNDPROC, (LONG)EditSubclassProc);
    SetDlgItemTextA(hMainWnd, IDC_CELL_EDIT, text);
    SetFocus(hCellEdit);
    SendMessageA(hCellEdit, EM_SETSEL, 0, -1);
    editState = left ? 1 : 2;
}

void CellTextChanged()
{
    GetDlgItemTextA(hMainWnd, IDC_CELL_EDIT, typedText, sizeof typedText);
}

void CommitCellEdit(int, int)
{
    if (editState != 0)
        ShowChanges(StoreTyped());
}

void CloseCellEdit()
{
    if (editState == 0)
        return;
    SetWindowLongA(hCellEdit, GWL_WNDPROC, (LONG)oldEditProc);
    // Cleared before DestroyWindow, whose loss of focus can lead back to CommitCellEdit.
    editState = 0;
    DestroyWindow(hCellEdit);
}

// Opens the box again at the moved remembered position, which stores the
// value of the box open before.
static void Move(int dx, int dy)
{
    // Tab from x = left + 100 gives left + 50, still the right column, hence the step to left +
    // 49.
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
            return 0;
        case VK_TAB:
            if (editState == 1) {
                Move(50, 0);
                return 0;
            }
            // The limits keep the moved position within 17 to 319: Down from 303 gives 319, Up
            // from 33 gives 17. At a limit the key goes on to the EDIT control's own procedure.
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
