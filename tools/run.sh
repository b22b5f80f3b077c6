#!/bin/sh
# Builds Wegu and starts it: under Wine on Linux (on the current X display).
set -eu
cd "$(dirname "$0")/.."
tools/build-release.sh
if [ -z "${DISPLAY:-}" ]; then
    echo "Built build/release/wegu.exe. There is no X display here to show it on."
    exit 0
fi
exec tools/in-wine.sh build/release wine build/release/wegu.exe
