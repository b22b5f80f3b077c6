#!/bin/sh
# Builds Wegu and starts it: under Wine on Linux (on the current X display).
set -eu
cd "$(dirname "$0")/.."
tools/setup.sh
build=build/release
cmake -S . -B $build -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-i686.cmake \
    -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF
cmake --build $build
if [ ! -f $build/wegu.exe ]; then
    echo "Built the program's modules in $build; the program itself is not there yet."
    exit 0
fi
if [ -z "${DISPLAY:-}" ]; then
    echo "Built $build/wegu.exe. There is no X display here to show it on."
    exit 0
fi
exec tools/in-wine.sh $build wine $build/wegu.exe
