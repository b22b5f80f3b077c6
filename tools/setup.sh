#!/bin/sh
# Installs everything that building, testing and packaging Wegu needs on
# Debian 12: the MinGW-w64 cross compiler, Wine (32-bit), Xvfb, GoogleTest
# sources, the help compiler, wixl for the installer, Chromium (to check
# wegu-trail's report page as a browser shows it, and poppler's pdftotext to
# read its print), clang with the WebAssembly
# C and C++ libraries (the browser edition), Node.js with the fixed
# versions of axe-core and puppeteer-core in tests/axe (the pages'
# accessibility check) and of qrcode-generator in web/qrcode (the page's QR
# code), and zlib for MinGW (wegu-trail reads links). Safe to run again: it
# does nothing when all is present.
set -eu

packages="wine wine32:i386 wine64 g++-mingw-w64-i686 xvfb xauth cmake ninja-build
googletest fp-utils python3 imagemagick xdotool x11-utils wixl chromium poppler-utils
clang-14 lld-14 wasi-libc libc++-14-dev-wasm32 libc++abi-14-dev-wasm32 libclang-rt-14-dev-wasm32
libz-mingw-w64-dev"
command -v node >/dev/null && command -v npm >/dev/null || packages="$packages nodejs npm"

missing=""
for p in $packages; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" ||
        missing="$missing $p"
done
if [ -n "$missing" ]; then
    if [ "$(id -u)" -eq 0 ]; then sudo=""; else sudo="sudo"; fi
    echo "Installing:$missing"
    $sudo dpkg --add-architecture i386
    $sudo apt-get update -q
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends $missing
fi

# The page checker's packages and the page's QR code maker, as their lock
# files fix them; the copy of a lock file in node_modules tells whether they
# are the ones installed.
for folder in tests/axe web/qrcode; do
    npm=$(dirname "$0")/../$folder
    if ! cmp -s "$npm/package-lock.json" "$npm/node_modules/.package-lock.json.installed"; then
        (cd "$npm" && npm ci --no-audit --no-fund --loglevel=error)
        cp "$npm/package-lock.json" "$npm/node_modules/.package-lock.json.installed"
    fi
done
