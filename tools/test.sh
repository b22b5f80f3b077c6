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
# Wine links a new prefix's Documents and Desktop to the user's home folder;
# the tests' prefix gets folders of its own, so that no test writes there.
xvfb-run -a tools/in-wine.sh $build true
for folder in $build/wineprefix/drive_c/users/*/Documents $build/wineprefix/drive_c/users/*/Desktop; do
    if [ -L "$folder" ]; then rm "$folder" && mkdir "$folder"; fi
done
WEGU_DESKTOP=1024x768 xvfb-run -a -s "-screen 0 1024x768x24" \
    tools/in-wine.sh $build ctest --test-dir $build --output-on-failure --timeout 600 \
    -j "$(nproc)"
