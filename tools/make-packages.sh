#!/bin/sh
# Makes the packages of Wegu from the files of a build tree:
# DIST/Wegu-VERSION.msi (wixl, from packaging/wegu.wxs),
# DIST/Wegu-VERSION-win32.zip (the same five files in a folder Wegu-VERSION)
# and DIST/Wegu-VERSION-web.zip (the browser edition's folder with a
# README.txt, in a folder Wegu-VERSION-web). All are made in a hidden folder
# inside DIST and moved into place only when all are complete, so DIST never
# holds a half-written package.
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
[ -f "$build/wegu-web/index.html" ] || fail "$build/wegu-web is missing from the build"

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
cp -R "$build/wegu-web" "$work/$name-web"
sed -e "s/@VERSION@/$version/g" -e 's/$/\r/' "$top/packaging/web-README.txt" >"$work/$name-web/README.txt"
# A folder's zip, the folder itself its top level.
zip_folder() {
    python3 - "$work" "$1" "$2" <<'PY' || fail "could not write $2"
import os, sys, zipfile
work, folder, zip_name = sys.argv[1:]
with zipfile.ZipFile(os.path.join(work, zip_name), "w", zipfile.ZIP_DEFLATED) as z:
    for top, dirs, files in os.walk(os.path.join(work, folder)):
        dirs.sort()
        inside = os.path.relpath(top, work).replace(os.sep, "/")
        z.write(top, inside + "/")
        for f in sorted(files):
            z.write(os.path.join(top, f), inside + "/" + f)
PY
}
zip_folder "$name" "$name-win32.zip"
zip_folder "$name-web" "$name-web.zip"
mv "$work/$name.msi" "$work/$name-win32.zip" "$work/$name-web.zip" "$dist/"
echo "Wrote $dist/$name.msi, $dist/$name-win32.zip and $dist/$name-web.zip"
