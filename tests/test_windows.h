// Real windows for the simulator to talk to: a main window, a status bar and
// an Info-like dialog window with the picture control, with four distinct
// pictures in the picture handles.
#pragma once
#include <string>
#include <windows.h>

void CreateTestWindows();
void DestroyTestWindows();
std::string StatusBarText();
HBITMAP InfoPicture();
