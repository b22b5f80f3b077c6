// The status text, shared by the Windows program and the browser edition.
#include "sim/status_text.h"
#include "sim/motion.h"
#include <stdio.h>

char statusText[80];

void FormatStatusText(bool collision)
{
    snprintf(statusText, sizeof statusText,
             collision ? "Robot Position :  x=%.3f, y=%.3f    WARNING : COLLISION"
                       : "Robot Position :  x=%.3f, y=%.3f",
             (double)posX, (double)posY);
}
