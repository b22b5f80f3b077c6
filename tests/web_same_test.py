#!/usr/bin/env python3
"""The browser edition against the Windows program: the same lines, figures
and pictures. One probe program built twice, for Windows (run under Wine)
and as WebAssembly (run under node), must print the same bytes for:
- every line of a fan in every direction, clipped and not (LineTo);
- every pose and status text of about a thousand runs: the samples, the
  motion's edge cases, random steps in the full 32-bit range, long curves
  and runs against the wall;
- the trail pictures of those runs in the normal view and two zooms.

    web_same_test.py PROBE.exe PROBE.wasm SAMPLES.pps
"""

import os
import random
import struct
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))


def runs(samples_path):
    """Lines of 'marker maxTicks left0 right0 ... left19 right19'."""
    cases = []

    def add(steps, marker=-1, max_ticks=20000):
        steps = list(steps) + [(0, 0)] * (20 - len(steps))
        cases.append(f"{marker} {max_ticks} " + " ".join(f"{l} {r}" for l, r in steps))

    with open(samples_path, "rb") as f:
        image = f.read()
    values = struct.unpack("<400i", image)
    for p in range(10):
        steps = [(values[p * 40 + 2 * s], values[p * 40 + 2 * s + 1]) for s in range(20)]
        for marker in (-1, 15, 3):
            add(steps, marker, 100000)
    # The motion's edge cases.
    for steps, marker in [([(39, 39)], -1), ([(39, 39)], 0), ([(-39, -39)], -1), ([(39, -39)], 0),
                          ([(12, -12)], 0), ([(4, 0)], 0), ([(39, 20)], 0), ([(3, 3), (39, 39)], 1),
                          ([(390, 390)], 0), ([(-390, -390)], 0), ([], -1), ([(3, -3)] * 20, 19),
                          ([(7, 8), (-4, 4), (8, -7)], -1), ([(2**31 - 1, 2**31 - 1)], 0),
                          ([(-2**31, -2**31)], 0), ([(2**31 - 1, -2**31)], 0),
                          ([(2100000000, 2100000000)], 0), ([(-2**31, 5)], 0)]:
        add(steps, marker, 3000)
    rng = random.Random(24)
    # Random steps in the full 32-bit range, and the small ones students type.
    for _ in range(500):
        steps = []
        for _ in range(20):
            if rng.random() < 0.2:
                steps.append((rng.randint(-2**31, 2**31 - 1), rng.randint(-2**31, 2**31 - 1)))
            else:
                steps.append((rng.randint(-400, 400), rng.randint(-400, 400)))
        add(steps, rng.choice([-1, -1, rng.randint(0, 19)]), 4000)
    # Long curves, and runs that push against the wall.
    for k in range(1, 121):
        left = rng.randint(1000, 40000) * rng.choice([-1, 1])
        add([(left, left - rng.randint(-3000, 3000)), (rng.randint(-9999, 9999), rng.randint(-9999, 9999))],
            -1, 30000)
    for _ in range(300):
        add([(rng.randint(-4000, 4000), rng.randint(-4000, 4000)) for _ in range(rng.randint(1, 20))],
            -1, 15000)
    return "\n".join(cases) + "\n"


def compare(what, exe, wasm, mode, stdin):
    windows = subprocess.run(["wine", exe, mode], input=stdin, capture_output=True, text=True)
    browser = subprocess.run(["node", os.path.join(HERE, "wasi_run.js"), wasm, mode], input=stdin,
                             capture_output=True, text=True)
    for name, result in (("Windows", windows), ("WebAssembly", browser)):
        if result.returncode != 0:
            print(f"{what}: the {name} probe failed ({result.returncode}): {result.stderr}")
            return False
    a, b = windows.stdout.replace("\r\n", "\n").splitlines(), browser.stdout.splitlines()
    apart = [(x, y) for x, y in zip(a, b) if x != y]
    print(f"{what}: {len(a)} lines from Windows, {len(b)} from WebAssembly, {len(apart)} apart")
    for x, y in apart[:5]:
        print(f"  Windows:     {x}\n  WebAssembly: {y}")
    return len(a) == len(b) and len(a) > 0 and not apart


def main(argv):
    if len(argv) != 4:
        print(__doc__)
        return 2
    exe, wasm, samples = argv[1:]
    cases = runs(samples)
    ok = compare("lines", exe, wasm, "lines", "")
    ok = compare("figures", exe, wasm, "figures", cases) and ok
    ok = compare("pictures", exe, wasm, "pictures", cases) and ok
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main(sys.argv))
