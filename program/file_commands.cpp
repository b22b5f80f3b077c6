// File commands.
#include "program/file_commands.h"
#include "app/commands.h"
#include "app/main_window.h"
#include "app/routing.h"
#include "sim/run.h"
#include "display/handles.h"
#include "program/program_table.h"
#include <commdlg.h>
#include <shlobj.h>
#include <stdio.h>
#include <string.h>

// Lets the user choose a file, starting in folder (NULL: where the dialog
// likes); false when cancelled, or when the dialog failed, which is reported.
static bool ChooseFile(char *file, bool save, const char *folder = NULL)
{
    OPENFILENAMEA ofn;
    memset(&ofn, 0, sizeof ofn);
    ofn.lStructSize = OPENFILENAME_SIZE_VERSION_400A;  // 76
    ofn.hwndOwner = hMainWnd;
    ofn.lpstrFilter = "Wegu\0*.PPS\0All\0*.*\0";
    ofn.nFilterIndex = 1;
    file[0] = 0;
    ofn.lpstrFile = file;
    ofn.nMaxFile = pathSize;  // counted in bytes, up to three a letter
    ofn.lpstrInitialDir = folder;
    ofn.lpstrDefExt = save ? "PPS" : NULL;
    ofn.Flags = save ? OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT
                     : OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY;
    if ((save ? GetSaveFileNameA(&ofn) : GetOpenFileNameA(&ofn)) == 1)
        return true;
    if (DWORD error = CommDlgExtendedError()) {
        char text[100];
        snprintf(text, sizeof text, "The file dialog failed (error 0x%04lX), and no file was %s.",
                 error, save ? "saved" : "opened");
        MessageBoxA(hMainWnd, text, appTitle, MB_OK | MB_ICONWARNING);
    }
    return false;
}

enum { textSize = pathSize + 400 };
static const char saveElsewhere[] = "\n\nSave your programs in another file?";

// What the last file operation's failure tells the user: the file and the
// reason that the error code gives, then after.
static void FileErrorText(char (&text)[textSize], const char *what, const char *path,
                          const char *after)
{
    char reason[pathSize + 256];
    DescribeFileError(reason, sizeof reason, path + NameStart(path));
    snprintf(text, sizeof text, "Wegu could not %s the file\n%s\n\n%s%s", what, path, reason,
             after);
}

// Identifies a folder whatever the spelling of its path.
static bool FolderId(const char *folder, BY_HANDLE_FILE_INFORMATION &id)
{
    HANDLE handle = CreateFileA(folder, 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                NULL, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, NULL);
    if (handle == INVALID_HANDLE_VALUE)
        return false;
    BOOL ok = GetFileInformationByHandle(handle, &id);
    CloseHandle(handle);
    return ok;
}

// Whether the folder is the one of wegu.exe.
static bool IsProgramFolder(const char *folder)
{
    char exe[pathSize];
    DWORD n = GetModuleFileNameA(NULL, exe, sizeof exe);
    if (n == 0 || n >= sizeof exe)
        return false;
    exe[NameStart(exe)] = 0;
    BY_HANDLE_FILE_INFORMATION a, b;
    return FolderId(exe, a) && FolderId(folder, b) &&
           a.dwVolumeSerialNumber == b.dwVolumeSerialNumber &&
           a.nFileIndexHigh == b.nFileIndexHigh && a.nFileIndexLow == b.nFileIndexLow;
}

// Whether the file lies in the folder of wegu.exe.
static bool InProgramFolder(const char *path)
{
    char folder[pathSize];
    strcpy(folder, path);
    folder[NameStart(folder)] = 0;
    return IsProgramFolder(folder[0] ? folder : ".");
}

// Whether a file can be made in the current folder, tried with one that goes
// again when it is closed (also when Wegu ends at once).
static bool CanWriteHere()
{
    char name[40];
    snprintf(name, sizeof name, "~wegu-%lu.tmp", GetCurrentProcessId());
    HANDLE file = CreateFileA(name, GENERIC_WRITE, 0, NULL, CREATE_NEW,
                              FILE_ATTRIBUTE_HIDDEN | FILE_FLAG_DELETE_ON_CLOSE, NULL);
    if (file == INVALID_HANDLE_VALUE)
        return GetLastError() == ERROR_FILE_EXISTS;
    CloseHandle(file);
    return true;
}

void LeaveUnwritableFolder()
{
    if (!IsProgramFolder(".") && CanWriteHere())
        return;
    char documents[MAX_PATH];
    if (SHGetFolderPathA(NULL, CSIDL_PERSONAL, NULL, SHGFP_TYPE_CURRENT, documents) == S_OK)
        SetCurrentDirectoryA(documents);
}

static bool SaveTo(const char *path);

// Save As, starting in the user's Documents.
static bool SaveInDocuments()
{
    char documents[MAX_PATH];
    char file[pathSize];
    bool found = SHGetFolderPathA(NULL, CSIDL_PERSONAL, NULL, SHGFP_TYPE_CURRENT, documents) == S_OK;
    return ChooseFile(file, true, found ? documents : NULL) && SaveTo(file);
}

// Writes the table and makes the file the current one. The files that came
// with Wegu in its own folder are never written over, and nothing is saved
// there; that refusal and a failed write both offer Save As in Documents.
static bool SaveTo(const char *path)
{
    char text[textSize];
    if (InProgramFolder(path)) {
        snprintf(text, sizeof text,
                 "Wegu does not save into its own folder, so that its files stay as they came:\n"
                 "%s%s",
                 path, saveElsewhere);
    } else if (WriteProgramFile(path)) {
        strcpy(currentFileName, path);
        return true;
    } else {
        FileErrorText(text, "save", path, saveElsewhere);
    }
    if (MessageBoxA(hMainWnd, text, appTitle, MB_YESNO | MB_ICONWARNING) != IDYES)
        return false;
    return SaveInDocuments();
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

// Reads the file into the table and makes it the current file; a file that
// cannot be read is reported and changes nothing.
static void OpenNamedFile(const char *path)
{
    // The full path: the file dialogs move the current folder about.
    char full[pathSize];
    DWORD n = GetFullPathNameA(path, sizeof full, full, NULL);
    if (n >= sizeof full)
        SetLastError(ERROR_FILENAME_EXCED_RANGE);
    if (n == 0 || n >= sizeof full || !ReadProgramFile(full)) {
        char text[textSize];
        FileErrorText(text, "read", path, "");
        MessageBoxA(hMainWnd, text, appTitle, MB_OK | MB_ICONWARNING);
        return;
    }
    strcpy(currentFileName, full);
    ShowChanges(ProgramImageRead());
}

void FileOpen()
{
    if (!SaveChangesFirst())
        return;
    char file[pathSize];
    if (ChooseFile(file, false))
        OpenNamedFile(file);
}

void OpenGivenFiles(int count, const char *path)
{
    unsigned changes = FilesGiven(count);
    ShowChanges(changes);
    if (changes & CHANGED_MESSAGE)
        MessageBoxA(hMainWnd, messageText, appTitle, MB_OK | MB_ICONINFORMATION);
    else if (SaveChangesFirst())
        OpenNamedFile(path);
}

bool FileSave()
{
    if (!currentFileName[0])
        return FileSaveAs();
    return SaveTo(currentFileName);
}

bool FileSaveAs()
{
    char file[pathSize];
    return ChooseFile(file, true) && SaveTo(file);
}
