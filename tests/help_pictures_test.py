#!/usr/bin/env python3
"""The help's pictures made again, into a scratch folder, and compared pixel
for pixel with the pictures in help/pictures: a change to what Wegu or
wegu-trail draws fails here until tools/help-pictures.sh has made them anew.
Every picture in the folder must be one that the help's pages show.

Usage: help_pictures_test.py BUILD_DIR SOURCE_DIR SCRATCH
(run where Wine and a desktop of 1024x768 are set up, as ctest runs it)."""
import glob
import os
import re
import shutil
import subprocess
import sys

build, source, scratch = sys.argv[1:4]
committed = os.path.join(source, "help", "pictures")
shutil.rmtree(scratch, ignore_errors=True)
subprocess.run(["sh", os.path.join(source, "tools", "help-pictures-in-wine.sh"), build, scratch],
               check=True)


def pixels(png):
    size = subprocess.run(["identify", "-format", "%w %h", png], capture_output=True, text=True,
                          check=True).stdout
    data = subprocess.run(["convert", png, "-depth", "8", "rgb:-"], capture_output=True,
                          check=True).stdout
    return tuple(map(int, size.split())), data


failures = []
made, kept = sorted(os.listdir(scratch)), sorted(os.listdir(committed))
for name in sorted(set(made) ^ set(kept)):
    failures.append(f"{name}: {'made but not in help/pictures' if name in made else 'no longer made'}")
for name in sorted(set(made) & set(kept)):
    (size, new), (old_size, old) = pixels(os.path.join(scratch, name)), pixels(os.path.join(committed, name))
    if size != old_size:
        failures.append(f"{name}: {size[0]}x{size[1]} now, {old_size[0]}x{old_size[1]} in help/pictures")
    elif new != old:
        differ = [i // 3 for i in range(0, len(new), 3) if new[i:i + 3] != old[i:i + 3]]
        failures.append(f"{name}: {len(differ)} pixels differ, the first at "
                        f"({differ[0] % size[0]}, {differ[0] // size[0]})")

shown = set()
for page in glob.glob(os.path.join(source, "help", "*.htm")):
    shown |= set(re.findall(r'src="pictures/([^"]+)"', open(page, encoding="cp1252").read()))
for name in sorted(set(kept) - shown):
    failures.append(f"{name}: no help page shows it")

for failure in failures:
    print("FAIL:", failure)
print(f"{len(made)} pictures made, {len(failures)} failures")
sys.exit(1 if failures else 0)
