#!/bin/sh
# Takes the browser edition's pictures again from the real page in headless
# Chromium, after tools/test.sh has built the test tree: the help's
# (web/help/pictures) and the README's (web/pictures).
set -eu
cd "$(dirname "$0")/.."
build=build/test
cmake --build $build
WEGU_REMAKE_PICTURES=1 node tests/web_help_test.js $build/wegu-web $build/tests/web_help
WEGU_REMAKE_PICTURES=1 tools/in-wine.sh $build node tests/web_page_test.js $build/wegu-web \
    $build/wegu-trail.exe $build/samples.pps $build/tests/web_page
# The help pages show the pictures at their sizes.
cmake --build $build
