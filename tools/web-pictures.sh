#!/bin/sh
# Takes the browser edition's help pictures (web/pictures) again from the
# real page in headless Chromium, after tools/test.sh has built the test tree.
set -eu
cd "$(dirname "$0")/.."
build=build/test
cmake --build $build
WEGU_REMAKE_PICTURES=1 tools/in-wine.sh $build node tests/web_page_test.js $build/wegu-web \
    $build/wegu-trail.exe $build/samples.pps $build/tests/web_page
