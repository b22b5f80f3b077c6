// The rules of the commands and clicks.
#include "app/routing.h"
#include "display/layout.h"
#include "program/program_table.h"
#include "sim/run.h"
#include "sim/trace_store.h"
#include "ui/typed_value.h"
#include <stdio.h>

// Carries out commands and clicks on the typed value, the run, the traces and the program table,
// and answers with bits for what changed. Nothing is drawn here: the caller repaints from the
// bits, and shows messageText when CHANGED_MESSAGE is among them.
char messageText[1024];

unsigned StartCommand()
{
    return StoreTyped() | RunStart();
}

unsigned StopCommand()
{
    return RunStop();
}

unsigned ResetCommand()
{
    return RunReset() | CHANGED_VIEW;
}

unsigned DeleteTracesCommand()
{
    ClearTraces();
    return CHANGED_VIEW;
}

unsigned ZoomCommand()
{
    ToggleZoomMode();
    // The one bit returned covers both the flipped view and the cleared traces.
    return DeleteTracesCommand();
}

unsigned ViewRightClick(int x, int y)
{
    return ToggleZoomAt(x, y) ? CHANGED_VIEW : 0;
}

unsigned ViewClick()
{
    unsigned changes = StoreTyped();
    return changes | (running ? RunStop() : RunStart());
}

unsigned MarkerClick(int row)
{
    ToggleEndMarker(row);
    return CHANGED_MARKER;
}

unsigned ProgramClick(int program)
{
    // ProgramFromY gives 10 for none; that returns before StoreTyped, so a value being typed is
    // left alone.
    if (program < 0 || program > 9)
        return 0;
    unsigned changes = StoreTyped();
    SelectProgram(program);
    return changes | CHANGED_PROGRAM | RunReset();
}

unsigned FileCommand()
{
    return StoreTyped();
}

unsigned FilesGiven(int count)
{
    unsigned changes = StoreTyped();
    if (count == 1)
        return changes;
    snprintf(messageText, sizeof messageText,
             "Wegu opens one program file at a time, and so opened none of these.");
    return changes | CHANGED_MESSAGE;
}

unsigned OpenProgramImage(const void *image, long long size)
{
    // The test comes before TakeProgramImage, so a refused file leaves the table and the run as
    // they were.
    if (!IsProgramFileSize(size)) {
        WrongSizeText(messageText, sizeof messageText, size);
        return CHANGED_MESSAGE;
    }
    TakeProgramImage(image);
    return ProgramImageRead();
}

unsigned ProgramImageRead()
{
    return CHANGED_TABLE | RunReset();
}
