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
    double endDistance;      // between the two end points
    double largestDistance;  // the farthest any point of either trail lies from the other trail
    long long partTick;      // first tick a point lies farther than the tolerance; -1: none
    bool sameTrail;          // the two trails hold the same points in the same order
    // What the compared run did, filled in by the caller:
    bool emptyRun;           // it moves in no step
    int partStep;            // the step it was in at partTick; -1 when unknown
    int lastMovingStep;      // its last step, up to partTick, that moves; -1 for none
    bool stopped;            // it had made its last move before partTick
    long long referenceEnd;  // the tick that ended the reference; -1 when not ended
};

// The answer a comparison gives, from nearest to farthest off.
enum Verdict { SAME_TRAIL, CLOSE, PARTS, EMPTY };

// A trail is the polyline through its points. A point's distance from the
// other trail is its distance from the nearest point of that polyline;
// largestDistance takes the largest of these over the points of both trails,
// and partTick the earliest tick (of either run) whose point lies farther
// than tolerance. Computed in double from the float positions.
TrailComparison CompareTrails(const Trail &a, const Trail &b, double tolerance);

// Every point equal: the same trail; none farther than the tolerance: close;
// a compared run that moves in no step: empty; otherwise the trails part.
Verdict VerdictOf(const TrailComparison &c);
// The verdict's word for the page's style: same, close, parts or empty.
const char *VerdictName(Verdict v);
// "same trail", "close", "parts" or "empty".
const char *VerdictWord(Verdict v);
// Where the trails part: "tick N, in step S", where the
// step is the place to look in the compared run: when that step is empty or
// the run has stopped moving, the text says so and names its last step that
// moves, and when the solution has ended, it says so too.
std::string PartingText(const TrailComparison &c);
// The step that PartingText names as the place to look: the step the run
// was in, or its last step that moves when that one is empty or the run has
// stopped; -1 when unknown.
int PartingStep(const TrailComparison &c);
// The verdict's word, and for the trails that part "parts at " and where.
std::string VerdictText(const TrailComparison &c);
// "end points D apart, farthest point L from the other trail", in world units.
std::string DistanceText(const TrailComparison &c);
// Whether a lies farther off the solution than b: by its verdict, then by
// the farthest point.
bool FartherOff(const TrailComparison &a, const TrailComparison &b);
// For an empty program of a file whose programs in others (bit p for
// program p) are not: "program 0 is empty; programs 1 and 3 are not".
std::string OtherWorkText(int program, unsigned others);
