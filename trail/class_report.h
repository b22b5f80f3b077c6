// wegu-trail started without a command window: dropped onto in Explorer,
// double-clicked or started from the Start menu. The dialogs, the report's
// new folder, the browser and the console window that waits for Enter.
#pragma once
#include <string>
#include <vector>

// Whether the console window is wegu-trail's own (no command window started
// it, so the window closes when wegu-trail ends). False without a console.
bool OwnsConsole();
// The folder picker, opened in the user's Documents; false on Cancel.
bool AskForClassFolder(std::string &folder);
// The Open dialog for the solution, or several (a teacher who accepts more
// than one answer), opened in folder; false on Cancel.
bool AskForSolutions(const std::string &folder, std::vector<std::string> &files);
// Makes a new folder for the report in the folder given, named with the date
// and time, or, when that cannot be written, in the user's Documents (where
// says so). Empty, with where saying why, when neither can be made.
std::string MakeReportFolder(const std::string &folder, std::string &where);
// Asks the system to open the page in the default browser; false with the
// reason in GetLastError when it cannot.
bool OpenInBrowser(const std::string &page);
// Asks for Enter on the console and waits for it.
void WaitForEnter();
