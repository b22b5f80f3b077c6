#!/usr/bin/env python3
"""Builds the sample program file from its text listing.

    python3 tools/make_samples.py samples/samples.txt OUT.pps

The listing holds ten blocks, one per program, each starting with a line
"program N: title" (N from 0 to 9, each exactly once) and followed by at
most 20 lines "left right": the two wheel values of steps 0, 1, 2 and so
on, as whole numbers. Steps that are not listed are 0 0. A '#' starts a
comment that runs to the end of the line; empty lines are ignored.

The output is a PPS file: 1600 bytes, ten programs of twenty steps, step s
of program p at byte 160 * p + 8 * s as two signed 32-bit little-endian
integers, left wheel first. The same listing always gives the same bytes.
Any mistake in the listing is reported with its line number, and then
nothing is written and the exit status is 1.
"""

import os
import re
import struct
import sys

PROGRAMS = 10
STEPS = 20
INT32_MIN, INT32_MAX = -(2**31), 2**31 - 1

HEADER = re.compile(r"program\s+(\S+)\s*:(.*)")
NUMBER = re.compile(r"[+-]?[0-9]+")


class ListingError(Exception):
    pass


def parse(text, name):
    """Returns a list of ten step lists, or raises ListingError with every
    mistake found, one per line of the message."""
    errors = []
    programs = [None] * PROGRAMS
    current = None  # program number of the block being read, None if none
    headers = 0     # "program" lines seen so far, good or not
    for number, raw in enumerate(text.splitlines(), 1):
        line = raw.split("#", 1)[0].strip()
        if not line:
            continue
        where = f"{name}:{number}"
        header = HEADER.fullmatch(line)
        if header:
            current = None
            headers += 1
            index, title = header.group(1), header.group(2).strip()
            if not re.fullmatch(r"[0-9]", index):
                errors.append(f"{where}: the program number must be 0 to 9, not {index!r}")
            elif programs[int(index)] is not None:
                errors.append(f"{where}: program {index} is listed a second time")
            else:
                current = int(index)
                programs[current] = []
            if not title:
                errors.append(f"{where}: program {index} has no title after the ':'")
            continue
        if line.split()[0].lower().startswith("program"):
            errors.append(f"{where}: a program line reads 'program N: title'")
            current = None
            headers += 1
            continue
        fields = line.split()
        if len(fields) != 2 or not all(NUMBER.fullmatch(f) for f in fields):
            errors.append(f"{where}: a step is two whole numbers, left and right, not {line!r}")
            continue
        values = [int(f) for f in fields]
        out_of_range = [v for v in values if not INT32_MIN <= v <= INT32_MAX]
        if out_of_range:
            errors.append(f"{where}: {out_of_range[0]} is outside the range "
                          f"{INT32_MIN} to {INT32_MAX}")
            continue
        if current is None:
            if headers == 0:
                errors.append(f"{where}: a step before the first 'program N: title' line")
            continue  # the block's header, or its length, is reported already
        steps = programs[current]
        if len(steps) == STEPS:
            errors.append(f"{where}: program {current} has more than {STEPS} steps")
            current = None  # one report per program is enough
            continue
        steps.append(tuple(values))
    missing = [str(p) for p, steps in enumerate(programs) if steps is None]
    if missing:
        errors.append(f"{name}: no block for program {', '.join(missing)}")
    if errors:
        raise ListingError("\n".join(errors))
    return programs


def pps_image(programs):
    image = bytearray()
    for steps in programs:
        for left, right in steps + [(0, 0)] * (STEPS - len(steps)):
            image += struct.pack("<ii", left, right)
    assert len(image) == PROGRAMS * STEPS * 8
    return bytes(image)


def main(argv):
    if len(argv) != 3:
        print("usage: make_samples.py LISTING.txt OUTPUT.pps", file=sys.stderr)
        return 2
    source, target = argv[1], argv[2]
    try:
        with open(source, "rb") as f:
            text = f.read().decode("utf-8")
    except (OSError, UnicodeDecodeError) as e:
        print(f"{source}: cannot read: {e}", file=sys.stderr)
        return 1
    try:
        image = pps_image(parse(text, source))
    except ListingError as e:
        print(e, file=sys.stderr)
        return 1
    # Written beside the target and moved over it, so that a failed build
    # never leaves a short file behind.
    temporary = target + ".tmp"
    try:
        with open(temporary, "wb") as f:
            f.write(image)
        os.replace(temporary, target)
    except OSError as e:
        print(f"{target}: cannot write: {e}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
