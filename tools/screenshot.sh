#!/bin/sh
# Takes a screenshot of Wegu as it starts: the real exe under Xvfb, in a
# desktop window that Wine draws itself (frame, caption and menu as on Windows).
# Usage: tools/screenshot.sh OUT.png   (after tools/run.sh has built build/release)
set -eu
cd "$(dirname "$0")/.."
out=$(realpath "$1")
WEGU_DESKTOP=680x420 xvfb-run -a -s "-screen 0 680x420x24" tools/in-wine.sh build/release \
    sh -c "wine build/release/wegu.exe & sleep 4; import -window root '$out'"
