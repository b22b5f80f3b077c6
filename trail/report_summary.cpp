// Counting the files of a report.
#include "trail/report_summary.h"
#include <map>
#include <string>

// Picks for each file name the row farthest off, then counts each file once by that row. The map
// points into rows, which outlives it.
ClassSummary SummariseClass(const std::vector<ReportRow> &rows, bool comparing)
{
    std::map<std::string, const ReportRow *> worst;  // each file's run farthest off
    for (const ReportRow &r : rows) {
        const ReportRow *&w = worst[r.file];
        // A new map entry is null, so a file's first row is taken; on a tie the earlier row stays.
        if (!w || FartherOff(r.comparison, w->comparison))
            w = &r;
    }
    ClassSummary s = {};
    for (const auto &file : worst) {
        const ReportRow &r = *file.second;
        s.files++;
        if (!r.refusal.empty()) {
            s.refused++;
            continue;
        }
        if (!comparing)
            continue;
        Verdict v = VerdictOf(r.comparison);
        s.answers[v]++;
        int step = PartingStep(r.comparison);
        // An unknown step is -1 and is not counted, so partSteps can add up to less than
        // answers[PARTS].
        if (v == PARTS && step >= 0 && step < 20)
            s.partSteps[step]++;
    }
    return s;
}
