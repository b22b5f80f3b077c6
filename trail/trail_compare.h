// Compares the trails of two runs: where they end, how far apart they lie and
// the first tick at which they part.
#pragma once
#include <string>
#include <vector>

struct TrailPoint {
    long long tick;  // 0 for the start, then the tick after which the robot stood here
    float x, y;
};
// The start and the position after every motion tick, in order.
typedef std::vector<TrailPoint> Trail;

struct TrailComparison {
    double endDistance;      // between the two end positions
    double largestDistance;  // of any point of either trail from the other trail
    long long partTick;      // first tick a point lies farther than the tolerance; -1: same path
    // Where the compared run stood at partTick, filled in by the caller:
    int partStep;            // the step it was in; -1 when unknown
    long long runEnd, referenceEnd;  // the ticks that ended the two runs; -1 when not ended
};

// A trail is the polyline through its points. A point's distance from the
// other trail is its distance from the nearest point of that polyline;
// largestDistance takes the largest of these over the points of both trails,
// and partTick the earliest tick (of either run) whose point lies farther
// than tolerance. Computed in double from the float positions.
TrailComparison CompareTrails(const Trail &a, const Trail &b, double tolerance);

// "same path" or "parts at tick N, in step S"; when one run had ended by
// then, ": the reference ended at tick M" follows, or for the compared run
// ("this run") the step gives way to it.
std::string PartText(const TrailComparison &c);
// "ends D apart, at most L apart", in world units.
std::string DistanceText(const TrailComparison &c);
