// The comparison of two trails against a plain search of every segment.
#include "trail/trail_compare.h"
#include <algorithm>
#include <gtest/gtest.h>
#include <math.h>
#include <random>

namespace {

double PlainDistance(const TrailPoint &p, const Trail &t)
{
    double best = INFINITY;
    for (size_t s = 0; s + 1 < std::max<size_t>(t.size(), 2); s++) {
        const TrailPoint &a = t[s], &b = t[std::min(s + 1, t.size() - 1)];
        double dx = (double)b.x - a.x, dy = (double)b.y - a.y;
        double px = (double)p.x - a.x, py = (double)p.y - a.y;
        double length2 = dx * dx + dy * dy;
        double u = length2 > 0 ? std::clamp((px * dx + py * dy) / length2, 0.0, 1.0) : 0.0;
        best = std::min(best, sqrt((px - u * dx) * (px - u * dx) + (py - u * dy) * (py - u * dy)));
    }
    return best;
}

// A robot's trail: short moves as ticks make them, turns, turns on the spot,
// now and then a long jump, kept inside the arena.
Trail RandomTrail(std::mt19937 &random, size_t points)
{
    std::uniform_real_distribution<double> unit(0, 1);
    Trail t = {{0, 0, 0}};
    double heading = unit(random) * 6.3, x = 0, y = 0;
    for (size_t i = 1; i < points; i++) {
        double r = unit(random), step = r < 0.1    ? 0
                                        : r < 0.12 ? 40 * unit(random)
                                                   : 0.6 * unit(random);
        heading += (unit(random) - 0.5) * 0.3;
        x = std::clamp(x + step * cos(heading), -60.0, 60.0);
        y = std::clamp(y + step * sin(heading), -60.0, 60.0);
        t.push_back({t.back().tick + 1 + (unit(random) < 0.05), (float)x, (float)y});
    }
    return t;
}

TEST(TrailCompare, EqualsASearchOfEverySegment)
{
    std::mt19937 random(11);
    std::uniform_int_distribution<size_t> length(1, 400);
    const double tolerances[] = {0, 0.5, 1, 5};
    for (int n = 0; n < 400; n++) {
        Trail a = RandomTrail(random, length(random)), b;
        if (n % 2) {  // a near copy that leaves the path somewhere
            b = a;
            for (size_t i = std::uniform_int_distribution<size_t>(0, b.size() - 1)(random);
                 i < b.size(); i++)
                b[i].y += 0.01f * (float)(i % 50);
        } else {
            b = RandomTrail(random, length(random));
        }
        double tolerance = tolerances[n % 4];
        TrailComparison c = CompareTrails(a, b, tolerance);
        double largest = 0;
        long long part = -1;
        for (const Trail *from : {&a, &b})
            for (const TrailPoint &p : *from) {
                double d = PlainDistance(p, from == &a ? b : a);
                largest = std::max(largest, d);
                if (d > tolerance && (part < 0 || p.tick < part))
                    part = p.tick;
            }
        ASSERT_EQ(c.largestDistance, largest) << "pair " << n;
        ASSERT_EQ(c.partTick, part) << "pair " << n;
        ASSERT_EQ(c.endDistance,
                  hypot((double)a.back().x - b.back().x, (double)a.back().y - b.back().y));
    }
}

}  // namespace
