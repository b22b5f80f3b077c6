#!/bin/sh
# Takes the README's pictures of Wegu from the real exe under Xvfb, in a
# desktop window that Wine draws itself (frame, caption and menu as on
# Windows): docs/wegu-start.png as it starts, docs/wegu-run.png and
# docs/wegu-zoom.png of a run driven as a user drives it.
# Usage: tools/screenshot.sh   (after tools/test.sh has built build/test)
set -eu
cd "$(dirname "$0")/.."
build=build/test
WEGU_DESKTOP=680x420 xvfb-run -a -s "-screen 0 680x420x24" tools/in-wine.sh $build sh -c "
    wine $build/wegu.exe & sleep 4; import -window root docs/wegu-start.png; kill \$!
"
WEGU_DESKTOP=680x420 xvfb-run -a -s "-screen 0 680x420x24" tools/in-wine.sh $build sh -c "
    cd $build/tests && wine readme_shots.exe ."
convert $build/tests/shot-run.bmp docs/wegu-run.png
convert $build/tests/shot-zoom.bmp docs/wegu-zoom.png
