#!/bin/sh
# Makes every picture of the help from the real programs: Wegu driven as a
# student drives it (tests/help_shots.cpp) and wegu-trail's trail pictures.
# They go into help/pictures, or into the folder given; the test
# help_pictures_test makes them again and compares them pixel for pixel.
# Usage: tools/help-pictures.sh [FOLDER]   (after tools/test.sh has built build/test)
set -eu
cd "$(dirname "$0")/.."
build=build/test
cmake --build $build --target help_shots wegu-trail wegu_samples
WEGU_DESKTOP=1024x768 xvfb-run -a -s "-screen 0 1024x768x24" \
    tools/in-wine.sh $build sh tools/help-pictures-in-wine.sh $build "${1:-help/pictures}"
# The README's pictures of two help pages, as Chromium shows them.
if [ $# -eq 0 ]; then
    node tools/page-shot.js help/window.htm docs/help-window.png help/first.htm docs/help-first.png
fi
