// The help command: Wegu.chm from the program's own folder in the HTML Help viewer.
#pragma once

void OpenHelp();
