#!/bin/sh
# Runs a command with the Wine prefix of a build tree (made on first use) and
# one wineserver kept alive for the whole command. A wineserver that this
# script started is stopped afterwards; one that was already running for the
# prefix (a Wegu the user has open, say) is left alone, with its programs.
# With WEGU_DESKTOP=WIDTHxHEIGHT every program runs in a desktop window that
# Wine draws itself, frames, captions, activation and focus included, as on
# Windows; without it, windows go straight onto the X display.
# Usage: [WEGU_DESKTOP=1024x768] tools/in-wine.sh BUILD_DIR COMMAND [ARGS...]
set -eu
build=$1
shift
WINEPREFIX=$(cd "$build" && pwd)/wineprefix
WINEARCH=win32
WINEDEBUG=-all
export WINEPREFIX WINEARCH WINEDEBUG

if [ ! -f "$WINEPREFIX/system.reg" ]; then
    echo "Creating the Wine prefix $WINEPREFIX"
    WINEDLLOVERRIDES=mscoree,mshtml= wineboot -u
    wineserver -w
    # A crash must fail a test, not wait on a dialog.
    wine reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f >/dev/null
    wineserver -w
fi

# wineserver -p exits with 0 when it started a server, with 2 when one runs.
# Only a server started here is stopped, and waited for, at the end.
server=0
wineserver -p || server=$?
case $server in
0) trap 'wineserver -k 2>/dev/null; wineserver -w 2>/dev/null || true' EXIT ;;
2) ;;
*) exit "$server" ;;
esac
# Start Wine's background services now, detached from the command's output:
# started by a test they would hold its output pipe open.
wine cmd /c exit </dev/null >/dev/null 2>&1
explorer='HKCU\Software\Wine\Explorer'
if [ -n "${WEGU_DESKTOP:-}" ]; then
    wine reg add "$explorer" /v Desktop /d Default /f >/dev/null 2>&1
    wine reg add "$explorer\Desktops" /v Default /d "$WEGU_DESKTOP" /f >/dev/null 2>&1
    wine explorer /desktop=Default,"$WEGU_DESKTOP" </dev/null >/dev/null 2>&1 &
    sleep 1
else
    wine reg delete "$explorer" /v Desktop /f >/dev/null 2>&1 || true
fi
"$@"
