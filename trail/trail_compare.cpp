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
    return hypot(px - t * dx, py - t * dy);
}

// The distance of p from trail t, scanning its segments outward from segment
// near (where the same tick's point would be). Returns as soon as a segment
// lies within enough: the result is exact only when it is above enough.
static double DistanceFromTrail(const TrailPoint &p, const Trail &t, size_t near, double enough)
{
    size_t segments = t.size() > 1 ? t.size() - 1 : 1;
    near = std::min(near, segments - 1);
    double best = INFINITY;
    for (size_t d = 0; d < segments; d++)
        for (int side = 0; side < 2; side++) {
            if (side ? d == 0 || d > near : near + d >= segments)
                continue;
            size_t s = side ? near - d : near + d;
            best = std::min(best, SegmentDistance(p, t[s], t[std::min(s + 1, t.size() - 1)]));
            if (best <= enough)
                return best;
        }
    return best;
}

static size_t Near(size_t i, const Trail &from, const Trail &to)
{
    return (size_t)((double)i * to.size() / from.size());
}

// The largest distance of a point of from from trail to.
static double LargestDistance(const Trail &from, const Trail &to)
{
    double largest = 0;
    for (size_t i = 0; i < from.size(); i++)
        largest = std::max(largest, DistanceFromTrail(from[i], to, Near(i, from, to), largest));
    return largest;
}

// The tick of the first point of from that lies farther than tolerance from
// trail to, or -1.
static long long FirstPart(const Trail &from, const Trail &to, double tolerance)
{
    for (size_t i = 0; i < from.size(); i++)
        if (DistanceFromTrail(from[i], to, Near(i, from, to), tolerance) > tolerance)
            return from[i].tick;
    return -1;
}

TrailComparison CompareTrails(const Trail &a, const Trail &b, double tolerance)
{
    TrailComparison c;
    c.endDistance = hypot((double)a.back().x - b.back().x, (double)a.back().y - b.back().y);
    c.largestDistance = std::max(LargestDistance(a, b), LargestDistance(b, a));
    c.partTick = -1;
    if (c.largestDistance > tolerance) {
        long long ta = FirstPart(a, b, tolerance), tb = FirstPart(b, a, tolerance);
        c.partTick = ta < 0 ? tb : tb < 0 ? ta : std::min(ta, tb);
    }
    return c;
}

std::string PartText(const TrailComparison &c)
{
    return c.partTick < 0 ? "same path" : "parts at tick " + std::to_string(c.partTick);
}

std::string DistanceText(const TrailComparison &c)
{
    char text[96];
    snprintf(text, sizeof text, "ends %.3f apart, at most %.3f apart", c.endDistance,
             c.largestDistance);
    return text;
}
