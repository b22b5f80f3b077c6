// The status bar's text of the robot's position.
#pragma once

extern char statusText[80];

// Writes the position of posX and posY into statusText, with the wall's
// warning after a tick that hit it.
void FormatStatusText(bool collision);
