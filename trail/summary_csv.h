// summary.csv, beside the report page: one line per file and program, for a
// spreadsheet.
#pragma once
#include "trail/trail_report.h"
#include <string>
#include <vector>

// The file's bytes: UTF-16LE text with its byte order mark, fields
// separated by tabs and lines by CR LF, which a spreadsheet opens by a
// double-click in columns whatever the computer's list separator, names in
// any alphabet intact. A heading line, then the rows in the order given
// (OrderWorstFirst gives the page's):
// file, program, ticks, end pose, collision, comparison, the solution
// compared with (the nearest), the end points' distance and the farthest
// point's in thousandths of a world unit (whole numbers, which no decimal
// separator can misread), the tick where the run parts, the step to look at,
// a note in the page's words (work in another program, the tick limit, where
// the trails part when the page says more than the tick and the step), and
// why a file was refused. A field that holds
// a tab, a quote or a line break is quoted; one that a spreadsheet would take
// for a formula (starting with = + - @, or a tab or CR before one) starts
// with an apostrophe. Rows' texts in UTF-8.
std::string SummaryCsv(const std::vector<ReportRow> &rows, bool comparing);
