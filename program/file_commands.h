// The File menu's Open, Save and Save As, through the common file dialogs.
// A file that cannot be read or written is reported in a message box that
// names it and gives the system's reason; the current file name then stays.
#pragma once

void FileOpen();
void FileSave();
void FileSaveAs();
