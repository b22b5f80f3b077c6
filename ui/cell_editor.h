// In-place editing of step values: an EDIT box laid over a table cell.
#pragma once
#include <windows.h>
#include <stdint.h>

extern int32_t editState;   // 0: no box; 1: box on a left cell; 2: on a right cell
extern int32_t editClickX;  // remembered client position of the edited cell
extern int32_t editClickY;  // (decides the row; moved by Tab, Up and Down)
extern HWND hCellEdit;
extern WNDPROC oldEditProc;

// Opens the box on the table cell at client (x, y), 17 <= y <= 319, with the
// value's text selected and the keyboard focus, after storing the value of
// a box open before. When the box cannot be created nothing opens.
void BeginCellEdit(int x, int y);
// The box's text changed: the rules keep it (typedText).
void CellTextChanged();
// Stores the box's number into the edited cell, resets the simulation and
// closes the box. Does nothing when no box is open, so the loss of focus
// that destroying the box reports commits nothing a second time.
void CommitCellEdit(int x, int y);
// Closes an open box without storing: its value has been stored.
void CloseCellEdit();
// Enter commits; Tab, Up and Down commit and reopen on the neighbouring cell.
LRESULT CALLBACK EditSubclassProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
