#!/bin/sh
# Builds Wegu, wegu-trail, the help file and the browser edition's folder in
# build/release (installing the toolchain first when it is missing).
set -eu
cd "$(dirname "$0")/.."
tools/setup.sh
cmake --preset release >/dev/null
cmake --build build/release
