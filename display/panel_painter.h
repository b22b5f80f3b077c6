// The program panel: the step table of the current program with the
// executing step highlighted, and the end-marker column.
#pragma once
#include <windows.h>

// Draws straight onto the paint device context, whose background mode the
// caller has set to TRANSPARENT; restores its font, pen and brush. Draws
// nothing when the panel lies wholly outside the context's clip region.
void PaintProgramPanel(HDC hdc);
