// The order of the report's rows, for the page, the CSV and the browser's
// report alike.
#pragma once
#include "trail/trail_report.h"
#include <vector>

// Whether a comes before b by the file's name (CompareNames), then the program.
bool NamedBefore(const ReportRow &a, const ReportRow &b);

// Whether a comes before b worst first, when comparing: refused files first,
// then the runs that part (or are empty) before those that are close and
// those before the same trail, within each the run whose farthest point lies
// farthest from the other trail first; rows that tie, and every row of a
// report without comparison, by NamedBefore.
bool WorseFirst(const ReportRow &a, const ReportRow &b, bool comparing);

// Whether neither of a and b comes before the other worst first but by the
// names: both refused, or neither and neither farther off (without
// comparison, always).
bool RankAlike(const ReportRow &a, const ReportRow &b, bool comparing);

// The rows sorted by WorseFirst.
void OrderWorstFirst(std::vector<ReportRow> &rows, bool comparing);
