#!/bin/sh
# Builds the program in release form and prints the speed figures of the simulator, the
# painters and a whole run of the real exe, measured under Wine, then those of
# the browser edition's page in headless Chromium.
set -eu
cd "$(dirname "$0")/.."
tools/setup.sh
build=build/bench  # the release flags, without the test build's trapping
cmake --preset bench
cmake --build $build --target benchmark wegu_web
WEGU_DESKTOP=1024x768 xvfb-run -a -s "-screen 0 1024x768x24" \
    tools/in-wine.sh $build sh -c "cd $build/tests && wine benchmark.exe" | tee $build/benchmark.txt
# The page on the long class that benchmark.exe timed wegu-trail on, against it.
node tests/web_bench.js $build/wegu-web $build/tests/long_class/files \
    "$(sed -n 's/^wegu-trail, long class .* \([0-9.]*\) ms a file.*/\1/p' $build/benchmark.txt)"
