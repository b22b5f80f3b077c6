// Distances between two trails.
#include "trail/trail_compare.h"
#include <algorithm>
#include <math.h>
#include <stdio.h>

static double SegmentDistance(const TrailPoint &p, const TrailPoint &a, const TrailPoint &b)
{
    double dx = (double)b.x - a.x, dy = (double)b.y - a.y;
    double px = (double)p.x - a.x, py = (double)p.y - a.y;
    double length2 = dx * dx + dy * dy;
    double t = length2 > 0 ? std::clamp((px * dx + py * dy) / length2, 0.0, 1.0) : 0.0;
    return sqrt((px - t * dx) * (px - t * dx) + (py - t * dy) * (py - t * dy));
}

// The segments of a trail (segment s from point s to point s + 1; a trail of
// one point is one segment of no length) filed by the square cells of a grid
// that covers both trails, so that a search for the nearest segment can
// begin at the cell of the point.
struct SegmentGrid {
    const Trail *trail;
    double x0, y0, cell;
    int columns, rows;
    std::vector<std::vector<size_t>> cells;
};

static SegmentGrid MakeGrid(const Trail &t, const Trail &other)
{
    double x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
    for (const Trail *each : {&t, &other})
        for (const TrailPoint &p : *each) {
            x0 = std::min(x0, (double)p.x);
            y0 = std::min(y0, (double)p.y);
            x1 = std::max(x1, (double)p.x);
            y1 = std::max(y1, (double)p.y);
        }
    const int most = 64;
    SegmentGrid g = {&t, x0, y0, std::max(std::max(x1 - x0, y1 - y0) / most, 0.5), 0, 0, {}};
    g.columns = std::min(most, (int)((x1 - x0) / g.cell) + 1);
    g.rows = std::min(most, (int)((y1 - y0) / g.cell) + 1);
    g.cells.resize(g.columns * g.rows);
    auto column = [&](double x) { return std::min(g.columns - 1, (int)((x - g.x0) / g.cell)); };
    auto row = [&](double y) { return std::min(g.rows - 1, (int)((y - g.y0) / g.cell)); };
    size_t segments = t.size() > 1 ? t.size() - 1 : 1;
    for (size_t s = 0; s < segments; s++) {
        const TrailPoint &a = t[s], &b = t[std::min(s + 1, t.size() - 1)];
        for (int r = row(std::min(a.y, b.y)); r <= row(std::max(a.y, b.y)); r++)
            for (int c = column(std::min(a.x, b.x)); c <= column(std::max(a.x, b.x)); c++)
                g.cells[r * g.columns + c].push_back(s);
    }
    return g;
}

// The distance of p (inside the grid) from the grid's trail. Searches the
// cells ring by ring outward from p's cell: once r rings are searched, every
// segment not yet seen lies at least r cells away. Returns as soon as a
// segment lies within enough: the result is exact only when it is above enough.
static double DistanceFromTrail(const TrailPoint &p, const SegmentGrid &g, double enough)
{
    const Trail &t = *g.trail;
    int pc = std::min(g.columns - 1, (int)(((double)p.x - g.x0) / g.cell));
    int pr = std::min(g.rows - 1, (int)(((double)p.y - g.y0) / g.cell));
    double best = INFINITY;
    for (int ring = 0; ring < std::max(g.columns, g.rows); ring++) {
        for (int r = pr - ring; r <= pr + ring; r++)
            for (int c = pc - ring; c <= pc + ring;
                 c += r == pr - ring || r == pr + ring ? 1 : 2 * ring) {
                if (r < 0 || r >= g.rows || c < 0 || c >= g.columns)
                    continue;
                for (size_t s : g.cells[r * g.columns + c])
                    best = std::min(best,
                                    SegmentDistance(p, t[s], t[std::min(s + 1, t.size() - 1)]));
            }
        if (best <= enough || best <= ring * g.cell)
            return best;
    }
    return best;
}

// The largest distance of a point of from from the grid's trail.
static double LargestDistance(const Trail &from, const SegmentGrid &to)
{
    double largest = 0;
    for (const TrailPoint &p : from)
        largest = std::max(largest, DistanceFromTrail(p, to, largest));
    return largest;
}

// The tick of the first point of from that lies farther than tolerance from
// the grid's trail, or -1.
static long long FirstPart(const Trail &from, const SegmentGrid &to, double tolerance)
{
    for (const TrailPoint &p : from)
        if (DistanceFromTrail(p, to, tolerance) > tolerance)
            return p.tick;
    return -1;
}

TrailComparison CompareTrails(const Trail &a, const Trail &b, double tolerance)
{
    SegmentGrid ga = MakeGrid(a, b), gb = MakeGrid(b, a);
    TrailComparison c;
    c.endDistance = hypot((double)a.back().x - b.back().x, (double)a.back().y - b.back().y);
    c.largestDistance = std::max(LargestDistance(a, gb), LargestDistance(b, ga));
    c.partTick = -1;
    c.sameTrail = a.size() == b.size() &&
                  std::equal(a.begin(), a.end(), b.begin(), [](const TrailPoint &p, const TrailPoint &q) {
                      return p.x == q.x && p.y == q.y;
                  });
    c.emptyRun = c.stopped = false;
    c.partStep = c.lastMovingStep = -1;
    c.referenceEnd = -1;
    if (c.largestDistance > tolerance) {
        long long ta = FirstPart(a, gb, tolerance), tb = FirstPart(b, ga, tolerance);
        c.partTick = ta < 0 ? tb : tb < 0 ? ta : std::min(ta, tb);
    }
    return c;
}

Verdict VerdictOf(const TrailComparison &c)
{
    return c.sameTrail ? SAME_TRAIL : c.emptyRun ? EMPTY : c.partTick < 0 ? CLOSE : PARTS;
}

const char *VerdictName(Verdict v)
{
    static const char *const names[] = {"same", "close", "parts", "empty"};
    return names[v];
}

const char *VerdictWord(Verdict v)
{
    static const char *const words[] = {"same trail", "close", "parts", "empty"};
    return words[v];
}

std::string PartingText(const TrailComparison &c)
{
    std::string text = "tick " + std::to_string(c.partTick);
    std::string solution = c.referenceEnd >= 0 && c.partTick >= c.referenceEnd
                               ? ": the solution ended at tick " + std::to_string(c.referenceEnd)
                               : "";
    if (c.stopped)
        return text + ", after its last step, " + std::to_string(c.lastMovingStep) +
               (solution.empty() ? ": the solution goes on" : solution);
    if (c.partStep >= 0)
        text += ", in step " + std::to_string(c.partStep);
    if (c.partStep >= 0 && c.partStep != c.lastMovingStep)
        text += c.lastMovingStep < 0 ? ", which is empty"
                                     : ", which is empty, after step " +
                                           std::to_string(c.lastMovingStep);
    return text + solution;
}

int PartingStep(const TrailComparison &c)
{
    return c.lastMovingStep >= 0 && (c.stopped || c.partStep != c.lastMovingStep) ? c.lastMovingStep
                                                                                 : c.partStep;
}

std::string VerdictText(const TrailComparison &c)
{
    Verdict v = VerdictOf(c);
    return v == PARTS ? "parts at " + PartingText(c) : VerdictWord(v);
}

std::string DistanceText(const TrailComparison &c)
{
    char text[128];
    snprintf(text, sizeof text, "end points %.3f apart, farthest point %.3f from the other trail",
             c.endDistance, c.largestDistance);
    return text;
}

bool FartherOff(const TrailComparison &a, const TrailComparison &b)
{
    auto rank = [](const TrailComparison &c) { return std::min((int)VerdictOf(c), (int)PARTS); };
    if (rank(a) != rank(b))
        return rank(a) > rank(b);
    return a.largestDistance > b.largestDistance;
}

std::string OtherWorkText(int program, unsigned others)
{
    std::string list;
    int count = 0;
    for (int p = 9; p >= 0; p--)
        if (others >> p & 1)
            list = std::to_string(p) + (count++ == 0 ? "" : count == 2 ? " and " : ", ") + list;
    return "program " + std::to_string(program) + " is empty; " +
           (count == 1 ? "program " + list + " is not" : "programs " + list + " are not");
}
