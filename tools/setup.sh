#!/bin/sh
# Installs everything that building, testing and packaging Wegu needs on
# Debian 12: the MinGW-w64 cross compiler, Wine (32-bit), Xvfb, GoogleTest
# sources, the help compiler, wixl for the installer and Chromium (to check
# wegu-trail's report page as a browser shows it). Safe to run again: it does
# nothing when all is present.
set -eu

packages="wine wine32:i386 wine64 g++-mingw-w64-i686 xvfb xauth cmake ninja-build
googletest fp-utils python3 imagemagick xdotool x11-utils wixl chromium"

missing=""
for p in $packages; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" ||
        missing="$missing $p"
done
[ -z "$missing" ] && exit 0

if [ "$(id -u)" -eq 0 ]; then sudo=""; else sudo="sudo"; fi
echo "Installing:$missing"
$sudo dpkg --add-architecture i386
$sudo apt-get update -q
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends $missing
