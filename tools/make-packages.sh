#!/bin/sh
# Makes the two Windows packages of Wegu from the files of a build tree:
# DIST/Wegu-VERSION.msi (wixl, from packaging/wegu.wxs) and
# DIST/Wegu-VERSION-win32.zip (the same five files in a folder Wegu-VERSION).
# Both are made in a hidden folder inside DIST and moved into place only when
# both are complete, so DIST never holds a half-written package.
# Usage: tools/make-packages.sh BUILD_DIR VERSION DIST_DIR
set -eu
top=$(cd "$(dirname "$0")/.." && pwd)
build=$1 version=$2 dist=$3
files="wegu.exe wegu-trail.exe Wegu.chm samples.pps"  # and README.txt, made here
fail() {
    printf 'make-packages: %s; no package written\n' "$*" >&2
    exit 1
}

echo "$version" | grep -Eqx '[0-9]{1,3}\.[0-9]{1,3}\.[0-9]{1,5}' ||
    fail "the version '$version' is not MAJOR.MINOR.PATCH"
command -v wixl >/dev/null || fail "wixl is missing (Debian package wixl; tools/setup.sh installs it)"
for f in $files; do
    [ -f "$build/$f" ] || fail "$build/$f is missing from the build"
done

name=Wegu-$version
mkdir -p "$dist"
work=$(mktemp -d "$dist/.making-$name.XXXXXX")
trap 'rm -rf "$work"' EXIT
trap 'exit 1' HUP INT TERM
mkdir "$work/$name"
for f in $files; do cp "$build/$f" "$work/$name/"; done
# Windows line ends, so that every editor shows the lines.
sed -e "s/@VERSION@/$version/g" -e 's/$/\r/' "$top/packaging/README.txt" >"$work/$name/README.txt"

# wixl skips what it does not know with only a warning: any message fails.
(cd "$work/$name" && wixl -D Version="$version" -D Files=. -o "../$name.msi" "$top/packaging/wegu.wxs") \
    2>"$work/wixl.txt" && [ ! -s "$work/wixl.txt" ] ||
    fail "wixl could not build $name.msi: $(cat "$work/wixl.txt")"
python3 - "$work" "$name" <<'PY' || fail "could not write $name-win32.zip"
import os, sys, zipfile
work, name = sys.argv[1:]
with zipfile.ZipFile(os.path.join(work, name + "-win32.zip"), "w", zipfile.ZIP_DEFLATED) as z:
    z.write(os.path.join(work, name), name + "/")
    for f in sorted(os.listdir(os.path.join(work, name))):
        z.write(os.path.join(work, name, f), name + "/" + f)
PY
mv "$work/$name.msi" "$work/$name-win32.zip" "$dist/"
echo "Wrote $dist/$name.msi and $dist/$name-win32.zip"
