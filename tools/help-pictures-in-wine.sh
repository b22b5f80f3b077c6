#!/bin/sh
# The work of tools/help-pictures.sh, run where Wine and a desktop of
# 1024x768 are set up already (tools/in-wine.sh with WEGU_DESKTOP, or ctest).
# Usage: tools/help-pictures-in-wine.sh BUILD_DIR FOLDER
set -eu
build=$(cd "$1" && pwd)
mkdir -p "$2"
out=$(cd "$2" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
(cd "$build/tests" && wine help_shots.exe "$(winepath -w "$out")")

# Each sample program's trail, and the star for the wegu-trail page.
wine "$build/wegu-trail.exe" --all --out "$(winepath -w "$work")" "$(winepath -w "$build/samples.pps")" >/dev/null
for n in 0 1 2 3 4 5 6 7 8 9; do
    cp "$work/samples-$n.png" "$out/sample-$n.png"
done
cp "$work/samples-6.png" "$out/trail-example.png"

# The worked examples, each run to its end marker.
python3 - "$work/examples.pps" <<'PY'
import struct, sys
square = [(39, 39), (12, -12)] * 4
ring = [(39, 20)] * 6
wall = [(390, 390)]
stairs = [(39, 39), (12, -12), (39, 39), (-12, 12)] * 4
table = bytearray(1600)
for p, steps in enumerate([square, ring, wall, stairs]):
    for s, (left, right) in enumerate(steps):
        struct.pack_into("<ii", table, 160 * p + 8 * s, left, right)
open(sys.argv[1], "wb").write(table)
PY
n=0
for example in square:7 ring:5 wall:0 stairs:15; do
    wine "$build/wegu-trail.exe" --program $n --marker "${example#*:}" --out "$(winepath -w "$work")" \
        "$(winepath -w "$work/examples.pps")" >/dev/null
    cp "$work/examples-$n.png" "$out/example-${example%:*}.png"
    n=$((n + 1))
done

# The rules of turning, one step each from the centre, the part of the arena
# around the start.
python3 - "$work/turning.pps" <<'PY'
import struct, sys
steps = [(117, 117), (117, 96), (96, 117), (12, -12), (-12, 12)]
table = bytearray(1600)
for p, (left, right) in enumerate(steps):
    struct.pack_into("<ii", table, 160 * p, left, right)
open(sys.argv[1], "wb").write(table)
PY
wine "$build/wegu-trail.exe" --all --marker 0 --out "$(winepath -w "$work")" "$(winepath -w "$work/turning.pps")" >/dev/null
n=0
for name in straight right left spin-right spin-left; do
    convert "$work/turning-$n.png" -crop 120x120+140+100 +repage -strip "$out/turn-$name.png"
    n=$((n + 1))
done
