// The program table's state and the edits that need no file: shared by the
// Windows program and the browser edition.
#include "program/program_table.h"
#include <stdio.h>
#include <string.h>

// Holds the live table beside a copy of it as last read or written. Comparing the two tells
// whether edits are unsaved, so a load or a successful save must refresh the copy.
ProgramTable programs;
int32_t endMarkers[10] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
int32_t currentProgram;

ProgramTable fileImage;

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
    // With the marker on row 5, row 5 or -1 clears it and row 7 moves it there.
    marker = (row < 0 || row == marker) ? -1 : row;
}

bool ProgramsChanged()
{
    return memcmp(programs, fileImage, sizeof fileImage) != 0;
}

void KeepFileImage()
{
    memcpy(fileImage, programs, sizeof fileImage);
}

bool IsProgramFileSize(long long size)
{
    return size == sizeof(ProgramTable);
}

void WrongSizeText(char *text, int size, long long bytes)
{
    snprintf(text, size, "A Wegu program file holds exactly %u bytes, and this one holds %lld.",
             (unsigned)sizeof(ProgramTable), bytes);
}

void TakeProgramImage(const void *image)
{
    memcpy(programs, image, sizeof programs);
    // Without this, a table just loaded would count as changed.
    KeepFileImage();
}
