// The program table's state and the edits that need no file: shared by the
// Windows program and the browser edition.
#include "program/program_table.h"

ProgramTable programs;
int32_t endMarkers[10] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
int32_t currentProgram;

bool SelectProgram(int index)
{
    if (index < 0 || index > 9)
        return false;
    currentProgram = index;
    return true;
}

void ToggleEndMarker(int row)
{
    int32_t &marker = endMarkers[currentProgram];
    marker = (row < 0 || row == marker) ? -1 : row;
}
