#!/bin/sh
# Builds Wegu and its tests (with undefined behaviour trapping) and runs every
# test headless under Wine and Xvfb, as many at once as the machine has cores
# (tests/CMakeLists.txt says which run one at a time). Exits non-zero on any
# failure.
set -eu
cd "$(dirname "$0")/.."
tools/setup.sh
build=build/test
cmake --preset test
cmake --build $build
WEGU_DESKTOP=1024x768 xvfb-run -a -s "-screen 0 1024x768x24" \
    tools/in-wine.sh $build ctest --test-dir $build --output-on-failure --timeout 600 \
    -j "$(nproc)"
