#!/bin/sh
# tools/in-wine.sh returns only after the wineserver that it started and
# stopped has ended. Wine is stood in for by stubs on PATH, whose server
# takes a second to end after it is told to, as a real one takes to write
# the prefix's registry on its way out.
# Usage: sh tests/in_wine_test.sh WORK_DIR
set -eu
top=$(cd "$(dirname "$0")/.." && pwd)
work=$1
rm -rf "$work"
mkdir -p "$work/bin" "$work/build/wineprefix"
touch "$work/build/wineprefix/system.reg"  # a prefix made before
prefix=$work/build/wineprefix

cat >"$work/bin/wineserver" <<'STUB'
#!/bin/sh
# -p starts a server unless one runs (then exits with 2), -k tells it to end,
# -w waits until it has ended. Its state is in files of the prefix.
cd "$WINEPREFIX"
case $1 in
-p)
    [ -f running ] && exit 2
    rm -f stop ended
    touch running
    (while [ ! -f stop ]; do sleep 0.05; done; sleep 1; touch ended; rm running) \
        </dev/null >/dev/null 2>&1 &
    ;;
-k) [ -f running ] && touch stop ;;
-w) while [ -f running ]; do sleep 0.05; done ;;
esac
STUB
printf '#!/bin/sh\n' >"$work/bin/wine"
chmod +x "$work/bin/wineserver" "$work/bin/wine"

unset WEGU_DESKTOP
PATH=$work/bin:$PATH "$top/tools/in-wine.sh" "$work/build" true
if [ ! -f "$prefix/ended" ]; then
    echo "FAIL: in-wine.sh returned while the wineserver it stopped was still running"
    exit 1
fi
echo "in-wine.sh returned after its wineserver had ended"
