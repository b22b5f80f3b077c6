// Real windows for the simulator to talk to: a main window, a status bar and
// an Info-like dialog window with the picture control, with four distinct
// pictures in the picture handles.
#pragma once
#include <string>
#include <windows.h>

void CreateTestWindows();
// The program's own windows, made as start-up makes them: the main window
// with its status bar, the pictures and the Info window.
void CreateWeguWindows();
// Dispatches what is queued for this thread.
void PumpMessages();
void DestroyTestWindows();
std::string StatusBarText();
HBITMAP InfoPicture();
