// One headless run of a program of the table, as the window would run it,
// and the trail picture of the arena view drawn from it.
#pragma once
#include <functional>
#include <stdint.h>
#include <vector>

struct TrailRun {
    long long ticks;        // ticks the run took, the one that ends it included
    bool cutOff;            // stopped at the tick limit instead
    float x, y, heading;    // the pose after the last motion tick
    int collisionStep;      // the first tick that hit the wall: its step
    long long collisionTick;  // and its number; -1 when none did
};

// Called after every tick with its number; motion is false for a tick that
// only moved on to the next step.
typedef std::function<void(long long tick, bool motion)> TickObserver;

// Sets the regions that the runs and their pictures use.
void InitTrail();
// Runs the program from a reset, with end marker (-1 for none), recording a
// trace point after every motion tick, for at most maxTicks ticks. The trace
// ring is cleared first and the pose stays where the last motion tick left it.
TrailRun RunTrail(int program, int marker, long long maxTicks, const TickObserver &observer);
// The arena view as the window draws it now (pixels 0x00RRGGBB, top row
// first, 320 x 321), in the normal view or zoomed around the view pixel
// whose world point is nearest (zx, zy).
std::vector<uint32_t> TrailPicture(bool zoom, float zx, float zy, int &width, int &height);
