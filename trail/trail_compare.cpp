// Distances between two trails.
#include "trail/trail_compare.h"
#include <algorithm>
#include <math.h>
#include <stdint.h>
#include <stdio.h>
#include <string.h>

static double SegmentDistance(const TrailPoint &p, const TrailPoint &a, const TrailPoint &b)
{
    double dx = (double)b.x - a.x, dy = (double)b.y - a.y;
    double px = (double)p.x - a.x, py = (double)p.y - a.y;
    double length2 = dx * dx + dy * dy;
    double t = length2 > 0 ? std::clamp((px * dx + py * dy) / length2, 0.0, 1.0) : 0.0;
    return sqrt((px - t * dx) * (px - t * dx) + (py - t * dy) * (py - t * dy));
}

static bool SamePlace(const TrailPoint &p, const TrailPoint &q)
{
    return p.x == q.x && p.y == q.y;
}

// A node of a segment tree: the box around its segments. A leaf holds
// segments first to last - 1 of the tree's order; an inner node has two
// halves, the next node and node second (-1 for a leaf).
struct SegmentNode {
    float x0, y0, x1, y1;
    int first, last, second;
};

// The segments of a trail (segment s from point s to point s + 1; a trail
// of one point is one segment of no length), but of a robot standing still
// only one: starts holds, in the trail's order, the point each begins at.
// The tree's leaves take the segments a few at a time in order of place
// (order holds their numbers in starts), and its nodes halve the leaves by
// their number, so that the work of a search depends on how many segments
// lie near the point, at any scale, not on how often the trail passed there.
struct SegmentTree {
    const Trail *trail;
    std::vector<int> starts, order;
    std::vector<SegmentNode> nodes;
};

static const int leafSize = 8;

// A float's bits as an unsigned number in the order of the floats.
static uint64_t OrderedBits(float f)
{
    uint32_t u;
    memcpy(&u, &f, sizeof u);
    return u & 0x80000000u ? ~u : u | 0x80000000u;
}

// The 32 bits of v at the even places of 64.
static uint64_t Spread(uint64_t v)
{
    v = (v | v << 16) & 0x0000FFFF0000FFFFull;
    v = (v | v << 8) & 0x00FF00FF00FF00FFull;
    v = (v | v << 4) & 0x0F0F0F0F0F0F0F0Full;
    v = (v | v << 2) & 0x3333333333333333ull;
    return (v | v << 1) & 0x5555555555555555ull;
}

// Builds the node over leaves first to last - 1 (of leafSize segments of
// order each) and those below it.
static void Build(SegmentTree &t, int first, int last)
{
    size_t at = t.nodes.size();
    t.nodes.push_back({INFINITY, INFINITY, -INFINITY, -INFINITY, -1, -1, -1});
    SegmentNode n = t.nodes[at];
    if (last - first == 1) {
        const Trail &trail = *t.trail;
        n.first = first * leafSize;
        n.last = std::min(n.first + leafSize, (int)t.order.size());
        for (int i = n.first; i < n.last; i++) {
            size_t s = t.starts[t.order[i]];
            for (size_t p = s; p <= std::min(s + 1, trail.size() - 1); p++) {
                n.x0 = std::min(n.x0, trail[p].x);
                n.y0 = std::min(n.y0, trail[p].y);
                n.x1 = std::max(n.x1, trail[p].x);
                n.y1 = std::max(n.y1, trail[p].y);
            }
        }
    } else {
        int middle = first + (last - first) / 2;
        Build(t, first, middle);
        n.second = (int)t.nodes.size();
        Build(t, middle, last);
        for (const SegmentNode &half : {t.nodes[at + 1], t.nodes[n.second]}) {
            n.x0 = std::min(n.x0, half.x0);
            n.y0 = std::min(n.y0, half.y0);
            n.x1 = std::max(n.x1, half.x1);
            n.y1 = std::max(n.y1, half.y1);
        }
    }
    t.nodes[at] = n;
}

static SegmentTree MakeTree(const Trail &trail)
{
    SegmentTree t = {&trail, {}, {}, {}};
    for (size_t s = 0; s + 1 < std::max<size_t>(trail.size(), 2); s++)
        if (s == 0 || s + 1 >= trail.size() || !SamePlace(trail[s - 1], trail[s]) ||
            !SamePlace(trail[s], trail[s + 1]))
            t.starts.push_back((int)s);
    // In the order of their middles along a curve through the plane that
    // keeps near points near, the bits of x and y interleaved.
    std::vector<std::pair<uint64_t, int>> keyed;
    for (size_t i = 0; i < t.starts.size(); i++) {
        size_t s = t.starts[i];
        const TrailPoint &a = trail[s], &b = trail[std::min(s + 1, trail.size() - 1)];
        keyed.push_back({Spread(OrderedBits(a.x * 0.5f + b.x * 0.5f)) << 1 |
                             Spread(OrderedBits(a.y * 0.5f + b.y * 0.5f)),
                         (int)i});
    }
    std::sort(keyed.begin(), keyed.end());
    for (const auto &k : keyed)
        t.order.push_back(k.second);
    Build(t, 0, ((int)t.order.size() + leafSize - 1) / leafSize);
    return t;
}

// No segment of the node lies nearer (px, py) than this, as SegmentDistance
// computes it: the distance from the node's box, less more than rounding
// can take off the distance of a segment in it.
static double Below(const SegmentNode &n, double px, double py)
{
    double ex = std::max({n.x0 - px, px - n.x1, 0.0}), ey = std::max({n.y0 - py, py - n.y1, 0.0});
    double size = fabs(px) + fabs(py) + std::max({fabs(n.x0), fabs(n.x1), fabs(n.y0), fabs(n.y1)});
    return sqrt(ex * ex + ey * ey) - 1e-13 * size;
}

// The distance of p from the tree's trail. Looks first at the segments
// that follow the one nearest the point before (near: its number in
// starts, then the nearest one's; -1 for none), then searches the
// tree, nearer half first, passing over every node that cannot hold a
// nearer segment. Returns as soon as a segment lies within enough: the
// result is exact only when it is above enough.
static double DistanceFromTrail(const TrailPoint &p, const SegmentTree &t, double enough, int &near)
{
    const Trail &trail = *t.trail;
    double px = p.x, py = p.y, best = INFINITY;
    auto look = [&](int i) {
        size_t s = t.starts[i];
        double d = SegmentDistance(p, trail[s], trail[std::min(s + 1, trail.size() - 1)]);
        if (d < best) {
            best = d;
            near = i;
        }
    };
    for (int i = near, end = std::min(near + 3, (int)t.starts.size()); near >= 0 && i < end; i++)
        look(i);
    if (best <= enough)
        return best;
    // Nodes to search, nearest last, each with its bound. Every node pushed
    // lies a level deeper than the one taken off, so the tree's depth (the
    // halving leaves about log2 of the leaves) bounds the stack.
    struct Pending {
        int node;
        double below;
    } stack[64];
    int depth = 0;
    stack[depth++] = {0, Below(t.nodes[0], px, py)};
    while (depth > 0) {
        Pending top = stack[--depth];
        if (top.below >= best)
            continue;
        const SegmentNode &n = t.nodes[top.node];
        if (n.second < 0) {
            for (int i = n.first; i < n.last; i++)
                look(t.order[i]);
            if (best <= enough)
                return best;
            continue;
        }
        Pending a = {top.node + 1, Below(t.nodes[top.node + 1], px, py)};
        Pending b = {n.second, Below(t.nodes[n.second], px, py)};
        if (a.below < b.below)
            std::swap(a, b);
        stack[depth++] = a;
        stack[depth++] = b;
    }
    return best;
}

// The first point of from that lies farther than level from the tree's
// trail, or NULL; with raise, the walk goes on to the end, and each point
// found farther raises level to its distance, which so ends as the largest.
// A point where the one searched last stood lies as far; one near it, at
// most as much farther as it lies from it, and when that is within level,
// it is passed over.
static const TrailPoint *Beyond(const Trail &from, const SegmentTree &to, double &level, bool raise)
{
    const SegmentNode &all = to.nodes[0];
    double size = std::max({fabs(all.x0), fabs(all.x1), fabs(all.y0), fabs(all.y1)});
    const TrailPoint *searched = NULL, *found = NULL;
    double within = 0;  // the searched point's nearest segment lies no farther off
    int near = -1;
    for (const TrailPoint &p : from) {
        if (searched) {
            const TrailPoint &q = *searched;
            double dx = (double)p.x - q.x, dy = (double)p.y - q.y, apart = sqrt(dx * dx + dy * dy);
            double rounding = 1e-12 * (fabs(p.x) + fabs(p.y) + fabs(q.x) + fabs(q.y) + size);
            if (SamePlace(p, q) || within + apart + rounding <= level)
                continue;
        }
        double d = DistanceFromTrail(p, to, level, near);
        searched = &p;
        within = d;
        if (d > level) {
            found = found ? found : &p;
            if (!raise)
                return found;
            level = d;
        }
    }
    return found;
}

// The point of t farthest from the middle of the box of n.
static const TrailPoint &Farthest(const Trail &t, const SegmentNode &n)
{
    double x = ((double)n.x0 + n.x1) / 2, y = ((double)n.y0 + n.y1) / 2;
    auto far = [&](const TrailPoint &p) { return (p.x - x) * (p.x - x) + (p.y - y) * (p.y - y); };
    return *std::max_element(t.begin(), t.end(), [&](const TrailPoint &p, const TrailPoint &q) {
        return far(p) < far(q);
    });
}

TrailComparison CompareTrails(const Trail &a, const Trail &b, double tolerance)
{
    SegmentTree ta = MakeTree(a), tb = MakeTree(b);
    TrailComparison c;
    c.endDistance = hypot((double)a.back().x - b.back().x, (double)a.back().y - b.back().y);
    // The farthest points from the other trail's middle first: the larger
    // the first distances, the more points the walks pass over.
    double largest = 0;
    for (int way = 0; way < 2; way++) {
        int near = -1;
        const SegmentTree &to = way ? ta : tb;
        const TrailPoint &far = Farthest(way ? b : a, to.nodes[0]);
        largest = std::max(largest, DistanceFromTrail(far, to, largest, near));
    }
    Beyond(a, tb, largest, true);
    Beyond(b, ta, largest, true);
    c.largestDistance = largest;
    c.partTick = -1;
    c.sameTrail = a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), SamePlace);
    c.emptyRun = c.stopped = false;
    c.partStep = c.lastMovingStep = -1;
    c.referenceEnd = -1;
    if (c.largestDistance > tolerance) {
        double level = tolerance;
        const TrailPoint *pa = Beyond(a, tb, level, false), *pb = Beyond(b, ta, level, false);
        c.partTick = pa && (!pb || pa->tick < pb->tick) ? pa->tick : pb ? pb->tick : -1;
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
