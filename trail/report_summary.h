// The report's summary: how the class's files did against the solution.
#pragma once
#include "trail/trail_report.h"
#include <vector>

struct ClassSummary {
    int files;           // the files reported, refused ones included
    int answers[4];      // by Verdict: the files whose run farthest off gave it
    int refused;
    int partSteps[20];   // of the files that part: how many part in each step (PartingStep)
};

// Rows of the same file name are one file, which counts with its run
// farthest off the solution (FartherOff). Without comparison only the files
// and the refused count.
ClassSummary SummariseClass(const std::vector<ReportRow> &rows, bool comparing);
