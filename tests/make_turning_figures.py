#!/usr/bin/env python3
"""Works out the figures of turning runs from the motion formula, apart from
the code under test, and writes them as a C++ header for the tests.

    python3 tests/make_turning_figures.py > tests/turning_figures.h

Run once; its output is kept in the repository, so the tests need no Python.

Every intermediate value is a Python float (a double); each value that the
program stores in a single-precision float is rounded to nearest through
struct's 4-byte format, and conversions to integer truncate toward zero.

Besides the poses of three runs, tick by tick, it finds a heading for which a
wheel mark of the zoom view lands one pixel away when the sine and cosine are
taken in single precision, and gives the mark pixels of the formula there.
"""

import math
import struct

K = 0.25641025641025644  # table units to world units, 1 / 3.9


def f32(x):
    """x rounded to the nearest single-precision value."""
    return struct.unpack('<f', struct.pack('<f', x))[0]


def bits(x):
    return struct.unpack('<I', struct.pack('<f', x))[0]


def load_step(left, right):
    """The loaded step: (stepSum, stepDiff, subStepCount)."""
    step_left = f32(left * K)
    r = right * K
    step_right = f32(r)
    step_sum = f32(r + step_left)  # the unrounded right value
    step_diff = f32(step_left - step_right)
    count = abs(int(step_right)) + abs(int(step_left))
    return step_sum, step_diff, count


def clamp(v):
    return max(-60.0, min(60.0, v))


def run(program, marker):
    """The pose (posX, posY, heading) after every tick of a run from a reset,
    up to and including the tick that ends it."""
    program = program + [(0, 0)] * (20 - len(program))
    x = y = h = 0.0
    step = 0
    step_sum, step_diff, count = load_step(*program[0])
    done = 0
    poses = []
    while True:
        if done < count:
            done += 1
            d = (2 * count) * 0.957
            t = step_sum / d
            x = f32(math.cos(h) * t + x)
            y = f32(math.sin(h) * t + y)
            h = f32(math.atan(step_diff / (2 * d)) + h)
            x, y = clamp(x), clamp(y)
        elif step < 19 and step != marker:
            step += 1
            step_sum, step_diff, count = load_step(*program[step])
            done = 0
        else:
            poses.append((0.0, 0.0, 0.0))
            return poses
        poses.append((x, y, h))


RUNS = [
    ('long curve', [(390, 250)], 0),
    ('spin', [(117, -117)], 0),
    ('path turning both ways',
     [(39, 39), (78, 30), (39, 39), (30, 78), (3, 3), (-39, 39), (-50, -50), (60, 20)], 7),
]


def mark_rects(sx, sy, h, offsets):
    """Rectangles (left, top, right, bottom) of the blue and the green mark of
    a trace point at pixel (sx, sy) with heading h; offsets(h) gives
    (12 sin h, 12 cos h)."""
    s, c = offsets(h)
    blue = (int(sx - 1 - s), int(sy - 1 + c), int(sx + 1 - s), int(sy + 1 + c))
    green = (int(sx - 1 + s), int(sy - 1 - c), int(sx + 1 + s), int(sy + 1 - c))
    return blue, green


def pixels(rect):
    left, top, right, bottom = rect
    return {(x, y) for x in range(left, right) for y in range(top, bottom)}


def double_offsets(h):
    return 12 * math.sin(h), 12 * math.cos(h)


def single_offsets(h):
    """As a float sine and cosine make them: the product with 12 is a float too."""
    return f32(12 * f32(math.sin(h))), f32(12 * f32(math.cos(h)))


def mark_heading(sx, sy):
    """The smallest positive float heading for which single-precision sine or
    cosine moves a wheel mark of a point at (sx, sy): where 12 sin h or
    12 cos h lies just beside a whole number."""
    found = []
    for n in range(-11, 12):
        for base in (math.asin(n / 12), math.acos(n / 12)):
            if base <= 0:
                continue
            start = bits(f32(base))
            for i in range(start - 64, start + 65):
                h = struct.unpack('<f', struct.pack('<I', i))[0]
                exact = mark_rects(sx, sy, h, double_offsets)
                single = mark_rects(sx, sy, h, single_offsets)
                # Far enough from the whole number that no last-bit
                # difference of a double sine can move it.
                margin = min(abs(12 * f(h) - round(12 * f(h))) for f in (math.sin, math.cos))
                if exact != single and margin > 1e-12:
                    found.append(h)
    return min(found)


def main():
    print('// Figures of turning runs worked out from the motion formula in double')
    print('// precision with each stored float rounded: generated once by')
    print('// tests/make_turning_figures.py; do not edit.')
    print('#pragma once')
    print('#include "program/program_table.h"')
    print('#include <stdint.h>')
    print('#include <windows.h>')
    print()
    print('// Bit patterns of posX, posY and heading after a tick.')
    print('struct PoseBits {')
    print('    uint32_t x, y, heading;')
    print('};')
    print()
    print('struct TurningRun {')
    print('    const char *name;')
    print('    ProgramStep steps[20];')
    print('    int32_t marker;')
    print('    const PoseBits *poses;  // after ticks 1, 2, ...; the last ends the run')
    print('    int ticks;')
    print('};')
    print()
    for index, (name, program, marker) in enumerate(RUNS):
        poses = run(program, marker)
        print('// %s: %d ticks, the last pose %.6f, %.6f, heading %.6f before the end'
              % (name, len(poses), *poses[-2]))
        print('static const PoseBits turningPoses%d[] = {' % index)
        for x, y, h in poses:
            print('    {0x%08x, 0x%08x, 0x%08x},  // %.9g %.9g %.9g' % (bits(x), bits(y), bits(h), x, y, h))
        print('};')
        print()
    print('static const TurningRun turningRuns[] = {')
    for index, (name, program, marker) in enumerate(RUNS):
        steps = ', '.join('{%d, %d}' % s for s in program)
        print('    {"%s", {%s}, %d, turningPoses%d, sizeof turningPoses%d / sizeof(PoseBits)},'
              % (name, steps, marker, index, index))
    print('};')
    print()

    sx = sy = 100
    h = mark_heading(sx, sy)
    (blue, green), (single_blue, single_green) = (mark_rects(sx, sy, h, double_offsets),
                                                  mark_rects(sx, sy, h, single_offsets))
    print('// A trace point at zoom pixel (%d, %d) with a heading for which the' % (sx, sy))
    print('// single-precision sine or cosine puts a wheel mark one pixel away:')
    print('// 12 sin h = %.17g, 12 cos h = %.17g,' % (12 * math.sin(h), 12 * math.cos(h)))
    print('// in single precision %.17g and %.17g.' % single_offsets(h))
    print('struct WheelMarkCase {')
    print('    int x, y;')
    print('    uint32_t heading;')
    print('    RECT blue, green;              // the formula\'s marks')
    print('    RECT singleBlue, singleGreen;  // where single-precision sines put them')
    print('};')
    print('static const WheelMarkCase wheelMarkCase = {%d, %d, 0x%08x,  // %.9g' % (sx, sy, bits(h), h))
    for rect in (blue, green, single_blue, single_green):
        print('    {%d, %d, %d, %d},' % rect)
    print('};')


main()
