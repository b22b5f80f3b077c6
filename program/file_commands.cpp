// File commands.
#include "program/file_commands.h"
#include "display/handles.h"
#include "display/layout.h"
#include "program/program_table.h"
#include "sim/simulator.h"
#include "ui/about_box.h"
#include <commdlg.h>
#include <stdio.h>
#include <string.h>

static void FillRecord(OPENFILENAMEA &ofn, char *file, bool save)
{
    memset(&ofn, 0, sizeof ofn);
    ofn.lStructSize = OPENFILENAME_SIZE_VERSION_400A;  // 76
    ofn.hwndOwner = hMainWnd;
    ofn.lpstrFilter = "Wegu\0*.PPS\0All\0*.*\0";
    ofn.nFilterIndex = 1;
    ofn.lpstrFile = file;
    ofn.nMaxFile = MAX_PATH;
    ofn.lpstrDefExt = save ? "PPS" : NULL;
    ofn.Flags = save ? OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT
                     : OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY;
}

// Tells the user, with the error code that the file operation left.
static void ReportFileError(const char *what, const char *path)
{
    char reason[256];
    DescribeFileError(reason, sizeof reason);
    char text[MAX_PATH + 400];
    snprintf(text, sizeof text, "Wegu could not %s the file\n%s\n\n%s", what, path, reason);
    MessageBoxA(hMainWnd, text, appTitle, MB_OK | MB_ICONWARNING);
}

bool SaveChangesFirst()
{
    if (!ProgramsChanged())
        return true;
    switch (MessageBoxA(hMainWnd, "Save the changes to your programs?", appTitle,
                        MB_YESNOCANCEL | MB_ICONQUESTION)) {
    case IDYES:
        return FileSave();
    case IDNO:
        return true;
    }
    return false;
}

void FileOpen()
{
    if (!SaveChangesFirst())
        return;
    char file[MAX_PATH] = "";
    OPENFILENAMEA ofn;
    FillRecord(ofn, file, false);
    if (GetOpenFileNameA(&ofn) != 1)
        return;
    if (!ReadProgramFile(file)) {
        ReportFileError("read", file);
        return;
    }
    strcpy(currentFileName, file);
    ResetSimulation();
    InvalidateRect(hMainWnd, &tableRect, FALSE);
}

bool FileSave()
{
    if (!currentFileName[0])
        return FileSaveAs();
    if (!WriteProgramFile(currentFileName)) {
        ReportFileError("save", currentFileName);
        return false;
    }
    return true;
}

bool FileSaveAs()
{
    char file[MAX_PATH] = "";
    OPENFILENAMEA ofn;
    FillRecord(ofn, file, true);
    if (GetSaveFileNameA(&ofn) != 1)
        return false;
    if (!WriteProgramFile(file)) {
        ReportFileError("save", file);
        return false;
    }
    strcpy(currentFileName, file);
    return true;
}
