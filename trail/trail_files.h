// The files that wegu-trail's file arguments stand for.
#pragma once
#include <string>
#include <vector>

struct FileArgument {
    std::string given;               // as on the command line
    std::vector<std::string> files;  // the files it stands for; empty: none matched
};

// A name with * or ? stands for the files (not folders) that match it, a
// folder for the PPS files in it (not in its subfolders), each in the order
// of CompareNames and without the files except (the solutions, which are no
// student's). Any other name stands for itself. Names are in the ANSI code
// page.
FileArgument ExpandArgument(const std::string &given, const std::vector<std::string> &except);

// The full path of a file or folder name, or the name as given when the
// path would not fit.
std::string FullPath(const std::string &path);

// Whether two names lead to the same file (compared as full paths, without
// regard to case); false when either is empty.
bool SameFile(const std::string &a, const std::string &b);
