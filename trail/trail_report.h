// The HTML page of a whole wegu-trail call: one table row per file and
// program, with the trail pictures beside the page.
#pragma once
#include "trail/trail_compare.h"
#include "trail/trail_run.h"
#include <string>
#include <vector>

struct ReportRow {
    std::string file;     // as given on the command line
    std::string refusal;  // why the file was refused; empty when it was read
    int program;
    TrailRun run;
    TrailComparison comparison;        // when the call compares
    std::string picture, zoomPicture;  // names beside the page; empty when none
    std::string smallPicture;          // the overview's picture of the normal view
    std::string pictureFailure;        // why a picture was not written
};

struct ReportHead {
    std::string reference;  // the file compared with; empty for none
    int referenceProgram;   // -1: the same program as each run
    double tolerance;
};

// The page in UTF-8: an overview of small pictures, each linked to its row,
// then the table, rows sorted by file name and program. The rows' texts are
// in the ANSI code page.
std::string ReportPage(const ReportHead &head, std::vector<ReportRow> rows);
