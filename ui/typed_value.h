// The value typed into a cell of the table, the same in the window and in
// the page: one cell at a time is open for typing, and storing its text
// puts the robot back at the start.
#pragma once
#include <stdint.h>

extern int32_t typedRow;     // the open cell's step, -1 when none is open
extern int32_t typedSide;    // 0: its left value ("Dep. G"), 1: its right ("Dep. D")
extern char typedText[64];   // the open cell's text, as the shell last had it
extern int32_t changedRow;   // the row that the last store changed

// Opens a cell of the current program for typing, storing a value typed in
// another cell first; typedText is then the value's decimal text.
unsigned OpenCell(int row, int side);
// Stores the open cell's text (its first nine characters, read as atoi
// reads them: nine cannot leave 32 bits) into its value of the current
// program, closes the cell and resets the run, even for an unchanged
// value. Nothing when no cell is open.
unsigned StoreTyped();
// Nothing is being typed after all: the shell could not open its box.
void DropTyped();
