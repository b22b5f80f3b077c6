#!/bin/sh
# A Wegu started as tools/run.sh starts it is still running, with its window,
# after tools/wegu-trail has run in the same Wine prefix (build/release).
set -eu
cd "$(dirname "$0")/.."
unset WEGU_DESKTOP WINEPREFIX  # as a user starts them, not as the tests run
tools/build-release.sh >/dev/null
out=build/release/keeps-wegu-test
rm -rf "$out"

visible() { xdotool search --onlyvisible --name '^Wegu Beta 1$' 2>/dev/null | head -n 1; }
tools/run.sh >/dev/null 2>&1 &
runner=$!
window=""
for _ in $(seq 150); do
    window=$(visible)
    [ -n "$window" ] && break
    sleep 0.2
done
[ -n "$window" ] || { echo "FAIL: Wegu's window did not appear"; kill "$runner"; exit 1; }

status=0
tools/wegu-trail --all --out "$out" build/release/samples.pps >/dev/null ||
    { echo "FAIL: wegu-trail exited with $?"; status=1; }
sleep 1
if [ "$(visible)" != "$window" ] || ! kill -0 "$runner" 2>/dev/null; then
    echo "FAIL: Wegu ended when wegu-trail was done"
    status=1
else
    echo "Wegu still runs with its window $window after wegu-trail"
fi
[ -f "$out/samples-9.png" ] || { echo "FAIL: wegu-trail wrote no pictures"; status=1; }
rm -rf "$out"  # a folder left here would show in Wegu's file dialogs
# Close Wegu as a user would (WM_CLOSE); run.sh then stops the server it started.
tools/in-wine.sh build/release wine taskkill /im wegu.exe >/dev/null 2>&1 || true
wait "$runner" || true
exit $status
