#!/bin/sh
# Builds Wegu in release form and makes its packages in dist/: for Windows
# Wegu-VERSION.msi, the installer, and Wegu-VERSION-win32.zip, to run from
# wherever it is unpacked; Wegu-VERSION-web.zip, the browser edition's
# folder. VERSION is the CMake project's version.
set -eu
cd "$(dirname "$0")/.."
tools/build-release.sh
exec tools/make-packages.sh build/release "$(cat build/release/version.txt)" dist
