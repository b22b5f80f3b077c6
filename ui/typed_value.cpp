// The value typed into a cell.
#include "ui/typed_value.h"
#include "program/program_table.h"
#include "sim/run.h"
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

// Holds the one cell being typed as row, side and text: OpenCell fills them from the program step,
// StoreTyped writes the number back, and both StoreTyped and DropTyped close the cell.
int32_t typedRow = -1;
int32_t typedSide;
char typedText[64];
int32_t changedRow;

unsigned OpenCell(int row, int side)
{
    // Must come first, while typedRow, typedSide and typedText still describe the old cell.
    unsigned changes = StoreTyped();
    typedRow = row;
    typedSide = side;
    const ProgramStep &step = programs[currentProgram][row];
    snprintf(typedText, sizeof typedText, "%d", (int)(side ? step.right : step.left));
    return changes;
}

unsigned StoreTyped()
{
    if (typedRow < 0)
        return 0;
    char text[10];
    strncpy(text, typedText, 9);
    // strncpy writes no end when the text has nine characters or more.
    text[9] = 0;
    ProgramStep &step = programs[currentProgram][typedRow];
    (typedSide ? step.right : step.left) = atoi(text);
    changedRow = typedRow;
    typedRow = -1;
    return CHANGED_ROW | CHANGED_CELL | RunReset();
}

void DropTyped()
{
    typedRow = -1;
}
