// The HTML page of a whole wegu-trail call: one table row per file and
// program, with the trail pictures beside the page.
#pragma once
#include "trail/trail_compare.h"
#include "trail/trail_run.h"
#include <string>
#include <vector>

struct ReportRow {
    std::string file;     // the file's name as shown (or the argument that matched none)
    std::string refusal;  // why the file was refused; empty when it was read
    int program;
    TrailRun run;
    TrailComparison comparison;        // when the call compares: with the nearest solution
    std::string solution;              // that solution's name
    unsigned otherWork;   // when the program is empty: the file's programs that are not (bits)
    std::string picture, zoomPicture;  // names beside the page; empty when none
    std::string smallPicture;          // the overview's picture of the normal view
    std::string pictureFailure;        // why a picture was not written
};

struct ReportHead {
    std::vector<std::string> solutions;  // the names of the files compared with; none: no comparison
    int referenceProgram;   // -1: the same program as each run
    double tolerance;
    std::string classFolder;  // the folder of every file; empty: none
    std::string made;         // when the report was made
};

// The page in UTF-8: where and when it was made, the summary of the files
// (SummariseClass), the run farthest off, an overview of small pictures, each
// linked to its row, then the table, rows worst first (OrderWorstFirst),
// with the script that sorts it by a click on a heading and the layout for
// print. The rows may come in any order. The head's and the rows' texts are
// in UTF-8.
std::string ReportPage(const ReportHead &head, std::vector<ReportRow> rows);
