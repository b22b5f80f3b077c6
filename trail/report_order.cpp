// Worst first, then by name.
#include "trail/report_order.h"
#include "trail/name_order.h"
#include <algorithm>

// Orders the report's rows by name and program or, when comparing, worst first. OrderWorstFirst
// sorts through WorseFirst, which leaves ties to NamedBefore. RankAlike tells whether two rows are
// such a tie.
bool NamedBefore(const ReportRow &a, const ReportRow &b)
{
    int order = CompareNames(a.file, b.file);
    return order ? order < 0 : a.program < b.program;
}

bool WorseFirst(const ReportRow &a, const ReportRow &b, bool comparing)
{
    if (comparing) {
        bool refusedA = !a.refusal.empty(), refusedB = !b.refusal.empty();
        if (refusedA != refusedB)
            return refusedA;
        // FartherOff is asked both ways, since false alone may mean a tie. Two refused rows skip
        // both questions and go by name.
        if (!refusedA && FartherOff(a.comparison, b.comparison))
            return true;
        if (!refusedA && FartherOff(b.comparison, a.comparison))
            return false;
    }
    return NamedBefore(a, b);
}

bool RankAlike(const ReportRow &a, const ReportRow &b, bool comparing)
{
    return !comparing || (a.refusal.empty() == b.refusal.empty() &&
                          (!a.refusal.empty() || (!FartherOff(a.comparison, b.comparison) &&
                                                  !FartherOff(b.comparison, a.comparison))));
}

void OrderWorstFirst(std::vector<ReportRow> &rows, bool comparing)
{
    // Stable, so rows alike in name and program too keep their given order.
    std::stable_sort(rows.begin(), rows.end(), [comparing](const ReportRow &a, const ReportRow &b) {
        return WorseFirst(a, b, comparing);
    });
}
