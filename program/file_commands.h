// The File menu's Open, Save and Save As, through the common file dialogs,
// and the question that keeps unsaved programs from being thrown away.
// A file that cannot be read or written is reported in a message box that
// names it and gives the reason; the current file name then stays. Nothing
// is written into the program's own folder: a save there is refused. That
// refusal and a failed save offer Save As, starting in the user's
// Documents. A file dialog that fails is reported too.
#pragma once

// When the programs have changed since the last open or save, asks whether
// to save them (Yes, No, Cancel); Yes saves as FileSave does. Gives true
// when the caller may go on and throw the table away: nothing changed, No,
// or a save that succeeded. Cancel, and a save cancelled or failed, give
// false.
bool SaveChangesFirst();
// Asks SaveChangesFirst, then lets the user choose a file and reads it.
void FileOpen();
// Opens a file given from outside (on the command line, dropped onto the
// window) as FileOpen opens the chosen one. Given several, opens none and
// says so.
void OpenGivenFiles(int count, const char *path);
// Both give true when the table was written (through the offered Save As
// too).
bool FileSave();
bool FileSaveAs();
// Started in its own folder or in one where it cannot make a file (a
// shortcut names no working folder, since none would suit every user),
// Wegu makes the user's Documents its current folder.
void LeaveUnwritableFolder();
