#!/bin/sh
# The packages made from a build tree, used as a school's IT and a
# student would use them, under Wine in a fresh prefix of the test's own:
# package commands that fail leave nothing in the output folder; the MSI
# installs silently (five files, wegu-trail of the build's version, four
# Start menu entries that name no working folder, one entry in the list of
# installed programs with its folder and without Modify, Wegu under "Open
# with" for .pps files beside a default that stays another program's); both
# programs run from there, the samples entry with the samples open, and the
# Wegu and class report entries in the Documents of a student who is not
# the installing account; a newer package replaces it and an older one is
# refused; removal leaves nothing of Wegu behind; the zip runs from a folder
# with a space in its name. The browser edition's zip holds the build's
# folder and a README.
# A 32-bit Windows (win32) gets all of it; a 64-bit one (win64), where the
# packages install into Program Files (x86), the install and the removal.
# Usage (ctest runs each on an X display of its own, side by side):
#   xvfb-run -a sh tests/package_test.sh BUILD_DIR win32|win64
set -eu
export LC_ALL=C  # listings in byte order
top=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "$1" && pwd)
arch=$2
work=$build/package-test-$arch
rm -rf "$work"
mkdir -p "$work"
files="README.txt Wegu.chm samples.pps wegu-trail.exe wegu.exe"
version=$(cat "$build/version.txt")
newer=$(echo "$version" | awk -F. '{ print $1 "." $2 "." $3 + 1 }')

fail() {
    printf 'FAILED: %s\n' "$*" >&2
    exit 1
}
# The entries of a folder on one line, each followed by a space.
listing() { ls -A "$1" | tr '\n' ' '; }
# Every line of a README ends in CR LF, or an older Notepad shows one long line.
crlf() { ! grep -qv "$(printf '\r')\$" "$1" || fail "$1 has a line without CR LF"; }
# A path under / as Wine's drive Z: names it.
win() { printf 'Z:%s' "$1" | tr / '\\'; }
# A path under the prefix's drive_c as drive C: names it.
drive_c() { printf 'C:\\%s' "${1#"$WINEPREFIX"/drive_c/}" | tr / '\\'; }

# Package commands that fail: each exits non-zero, says why, and leaves its
# output folder empty (checked once, beside the 32-bit Windows).
if [ "$arch" = win32 ]; then
echo "== failing package commands"
mkdir "$work/no-help" "$work/no-wixl" "$work/bad-wixl" "$work/warning-wixl"
for f in samples.pps wegu-trail.exe wegu.exe; do cp "$build/$f" "$work/no-help/"; done
for f in /usr/bin/*; do [ "${f##*/}" = wixl ] || ln -s "$f" "$work/no-wixl/"; done
cat >"$work/bad-wixl/wixl" <<'EOF'
#!/bin/sh
# Writes the start of a package and fails, as a full disk would make it.
while [ $# -gt 1 ]; do [ "$1" = -o ] && head -c 4096 /dev/urandom >"$2"; shift; done
exit 1
EOF
# Writes a package but warns that it skipped an attribute it did not know.
cat >"$work/warning-wixl/wixl" <<'EOF'
#!/bin/sh
while [ $# -gt 1 ]; do [ "$1" = -o ] && head -c 4096 /dev/urandom >"$2"; shift; done
echo "WARNING **: object class 'WixlWixComponent' has no property named 'Permanent'" >&2
EOF
chmod +x "$work/bad-wixl/wixl" "$work/warning-wixl/wixl"
failing() {
    out=$work/dist-$1 expected=$2
    shift 2
    mkdir "$out"
    if "$@" "$out" 2>"$work/stderr.txt"; then fail "$out: the package command succeeded"; fi
    grep -q "$expected" "$work/stderr.txt" || fail "$out: no message '$expected' but: $(cat "$work/stderr.txt")"
    [ -z "$(listing "$out")" ] || fail "$out: left behind: $(listing "$out")"
}
failing no-help "Wegu.chm is missing" "$top/tools/make-packages.sh" "$work/no-help" "$version"
failing no-wixl "wixl is missing" env PATH="$work/no-wixl" "$top/tools/make-packages.sh" "$build" "$version"
for w in bad-wixl warning-wixl; do
    failing $w "wixl could not build" env PATH="$work/$w:$PATH" "$top/tools/make-packages.sh" "$build" "$version"
done
fi

echo "== packages $version and $newer"
"$top/tools/make-packages.sh" "$build" "$version" "$work/old"
"$top/tools/make-packages.sh" "$build" "$newer" "$work/new"
[ "$(listing "$work/old")" = "Wegu-$version-web.zip Wegu-$version-win32.zip Wegu-$version.msi " ] ||
    fail "the package folder holds: $(listing "$work/old")"

# The zip, unpacked as a user unpacks it, holds the built files and a README
# of this version.
unpacked="$work/My programs"
python3 -c 'import sys, zipfile; zipfile.ZipFile(sys.argv[1]).extractall(sys.argv[2])' \
    "$work/old/Wegu-$version-win32.zip" "$unpacked"
[ "$(listing "$unpacked")" = "Wegu-$version " ] || fail "the zip's top level: $(listing "$unpacked")"
zipped=$unpacked/Wegu-$version
[ "$(listing "$zipped")" = "$files " ] || fail "the zip holds: $(listing "$zipped")"
for f in Wegu.chm samples.pps wegu-trail.exe wegu.exe; do
    cmp "$build/$f" "$zipped/$f" || fail "the zip's $f differs from the build's"
done
grep -q "^Wegu $version" "$zipped/README.txt" || fail "README.txt does not start with Wegu $version"
grep -q "msiexec /i Wegu-$version.msi /qn" "$zipped/README.txt" || fail "README.txt lacks the silent install line"
crlf "$zipped/README.txt"

# The browser edition's zip: the build's folder, whole, and a README.
python3 -c 'import sys, zipfile; zipfile.ZipFile(sys.argv[1]).extractall(sys.argv[2])' \
    "$work/old/Wegu-$version-web.zip" "$work/web"
[ "$(listing "$work/web")" = "Wegu-$version-web " ] || fail "the web zip's top level: $(listing "$work/web")"
web=$work/web/Wegu-$version-web
[ "$(listing "$web")" = "README.txt $(listing "$build/wegu-web")" ] || fail "the web zip holds: $(listing "$web")"
for page in index.html wegu.js report.html report.js report.css help/welcome.htm help/first.htm; do
    [ -f "$web/$page" ] || fail "the web zip lacks $page"
done
diff -r -x README.txt "$build/wegu-web" "$web" || fail "the web zip's files differ from the build's"
grep -q "^Wegu $version in a browser" "$web/README.txt" || fail "the web README.txt does not start with Wegu $version"
crlf "$web/README.txt"

# Wine in a fresh prefix of this test's own, 32-bit (win32) or 64-bit (win64),
# with its wineserver kept running until it is stopped.
WINEDEBUG=-all
# No Linux menu entries for the shortcuts of the Start menu.
WINEDLLOVERRIDES="winemenubuilder.exe=d;mscoree,mshtml="
export WINEDEBUG WINEDLLOVERRIDES
boot() {
    WINEARCH=$1 WINEPREFIX=$work/prefix-$1
    export WINEARCH WINEPREFIX
    wineboot -u
    # A crash must fail the test, not wait on a dialog.
    wine reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f >/dev/null
    # .pps as a presentation program's slide show, as on many school computers.
    wine reg add 'HKCR\.pps' /ve /d Slides.Show /f >/dev/null
    # Pages open in a browser that does nothing: Wine's own would start the
    # Linux desktop's.
    wine reg add 'HKCR\.html' /ve /d Page.Test /f >/dev/null
    wine reg add 'HKCR\Page.Test\shell\open\command' /ve /d 'cmd.exe /c rem "%1"' /f >/dev/null
    # The installing account's Documents hold a program file, as an
    # administrator's may; a student's Documents lie elsewhere.
    mkdir -p "$WINEPREFIX/drive_c/Admin/Documents" "$WINEPREFIX/drive_c/Student/Documents"
    cp "$build/samples.pps" "$WINEPREFIX/drive_c/Admin/Documents/admin.pps"
    user_documents 'C:\Admin\Documents'
    wineserver -w
    (cd "$WINEPREFIX/drive_c" && find . | sort) >"$work/clean-$1.txt"
    wineserver -p
}
trap 'wineserver -k 2>/dev/null || true' EXIT  # the server of the prefix in use, started here

# Makes the folder the user's Documents, as a roaming profile or a school's
# policy does.
user_documents() {
    wine reg add 'HKCU\Software\Microsoft\Windows\CurrentVersion\Explorer\User Shell Folders' \
        /v Personal /t REG_EXPAND_SZ /d "$1" /f >/dev/null
}

probe=$(win "$build/tests/package_probe.exe")
msiexec() {
    wine msiexec "$1" "$(win "$2")" /qn
}
# Runs a Windows program; what it prints, without the CRs, goes to the file.
# Call it with || fail: it gives the program's exit code.
printed() {
    file=$1
    shift
    wine "$@" >"$file.raw"
    code=$?
    tr -d '\r' <"$file.raw" >"$file"
    return $code
}
# Starts Wegu's exe in a folder and sees its main window, then closes it.
runs() {
    printed "$work/start.txt" "$probe" start "$1" "$2" || fail "$1 in $2: $(cat "$work/start.txt")"
    [ "$(cat "$work/start.txt")" = "$(printf 'class=Vekkolane\ntitle=Wegu Beta 1\nexit=0')" ] ||
        fail "$1 in $2: $(cat "$work/start.txt")"
}
# The default program of .pps files is still the slide show's.
slides() {
    wine reg query 'HKCR\.pps' /ve | tr -d '\r' | grep -q 'REG_SZ *Slides.Show$' ||
        fail ".pps now opens with: $(wine reg query 'HKCR\.pps' /ve)"
}
# The list of installed programs holds this one entry.
listed() {
    printed "$work/installed.txt" "$probe" installed || fail "no list of installed programs"
    [ "$(cat "$work/installed.txt")" = "$1" ] || fail "installed programs: $(cat "$work/installed.txt")"
}
# Wegu of this version is installed in this folder of drive C: the five files,
# wegu-trail of the build's version, the entry in the list of installed
# programs (with its folder, and no Modify) and the four Start menu entries,
# none of which names a working folder.
installed() {
    dir=$WINEPREFIX/drive_c/$2/Wegu
    installed="C:\\$2\\Wegu"
    [ "$(listing "$dir")" = "$files " ] || fail "installed: $(listing "$dir")"
    for f in Wegu.chm samples.pps wegu-trail.exe wegu.exe; do
        cmp "$build/$f" "$dir/$f" || fail "the installed $f differs from the build's"
    done
    grep -q "^Wegu $1" "$dir/README.txt" || fail "the README.txt of $1 is not installed"
    # Wegu's own version information stays as it was; the publisher is the
    # company of both exes.
    printed "$work/version.txt" "$probe" version "$installed\\wegu-trail.exe" || fail "wegu-trail.exe has no version"
    [ "$(cat "$work/version.txt")" = "$(printf 'file=%s.0\nproduct=%s.0\nCompanyName=Wegu developers\nFileVersion=%s\nProductVersion=%s' \
        "$version" "$version" "$version" "$version")" ] || fail "wegu-trail.exe's version: $(cat "$work/version.txt")"
    printed "$work/version.txt" "$probe" version "$installed\\wegu.exe" || fail "wegu.exe has no version"
    [ "$(cat "$work/version.txt")" = "$(printf 'file=1.0.0.1\nproduct=0.0.0.1\nCompanyName=Wegu developers\nFileVersion=0,0,9,0\nProductVersion=0,0,9,0')" ] ||
        fail "wegu.exe's version: $(cat "$work/version.txt")"
    listed "Wegu|$1|Wegu developers|$installed\\|1"
    # Wine puts a whole machine's shortcuts into the installing user's Start
    # menu, Windows into all users'.
    menu=$(find "$WINEPREFIX/drive_c" -path '*/Start Menu/Programs/Wegu')
    [ "$(listing "$menu")" = "Wegu Help.lnk Wegu class report.lnk Wegu sample programs.lnk Wegu.lnk " ] ||
        fail "Start menu: $(listing "$menu")"
    link=$work/link.txt
    printed "$link" "$probe" link "$(win "$menu/Wegu Help.lnk")" || fail "Wegu Help.lnk cannot be read"
    [ "$(cat "$link")" = "$(printf 'target=%s\\Wegu.chm\nfolder=' "$installed")" ] || fail "the Wegu Help entry: $(cat "$link")"
    printed "$link" "$probe" link "$(win "$menu/Wegu.lnk")" || fail "Wegu.lnk cannot be read"
    [ "$(cat "$link")" = "$(printf 'target=%s\\wegu.exe\nfolder=' "$installed")" ] ||
        fail "the Wegu entry: $(cat "$link")"
    runs "$installed\\wegu.exe" "$installed"
    printed "$link" "$probe" link "$(win "$menu/Wegu class report.lnk")" ||
        fail "Wegu class report.lnk cannot be read"
    [ "$(cat "$link")" = "$(printf 'target=%s\\wegu-trail.exe\nfolder=' "$installed")" ] ||
        fail "the Wegu class report entry: $(cat "$link")"
    # The samples entry starts Wegu with the installed samples open.
    printed "$link" "$probe" link "$(win "$menu/Wegu sample programs.lnk")" ||
        fail "Wegu sample programs.lnk cannot be read"
    [ "$(cat "$link")" = "$(printf 'target=%s\\wegu.exe\narguments="%s\\samples.pps"\nfolder=' \
        "$installed" "$installed")" ] || fail "the Wegu sample programs entry: $(cat "$link")"
    printed "$work/start.txt" "$probe" start "$installed\\wegu.exe" "$installed" "\"$installed\\samples.pps\"" ||
        fail "the samples entry: $(cat "$work/start.txt")"
    grep -qx 'status=Robot Position :  x=0.000, y=0.000' "$work/start.txt" ||
        fail "the samples entry opened no file: $(cat "$work/start.txt")"
    # "Open with" lists Wegu for .pps files, and the default stays.
    wine reg query 'HKCR\.pps\OpenWithProgids' /v Wegu.Programs >/dev/null || fail "Wegu is not under Open with"
    wine reg query 'HKCR\Wegu.Programs\shell\open\command' /ve | tr -d '\r' |
        grep -qF "\"$installed\\wegu.exe\" \"%1\"" || fail "Open with runs: $(wine reg query 'HKCR\Wegu.Programs\shell\open\command' /ve)"
    slides
}
# A student, whose Documents are not the installing account's, opens the
# entries from Explorer in the program folder (Wegu's samples lie there):
# Wegu's Save As saves into the student's Documents, and the class report's
# folder picker finds a class there.
student() {
    user_documents 'C:\Student\Documents'
    student=$WINEPREFIX/drive_c/Student/Documents
    mkdir "$student/Class 3b"
    cp "$build/samples.pps" "$student/Class 3b/anna.pps"
    printed "$work/saved.txt" "$probe" save-as "$(drive_c "$menu/Wegu.lnk")" "$installed" mine.pps ||
        fail "the Wegu entry could not save: $(cat "$work/saved.txt")"
    [ "$(listing "$student")" = "Class 3b mine.pps " ] || fail "the student's Documents hold: $(listing "$student")"
    [ "$(listing "$WINEPREFIX/drive_c/Admin/Documents")" = "admin.pps " ] ||
        fail "the installing account's Documents hold: $(listing "$WINEPREFIX/drive_c/Admin/Documents")"
    printed "$work/report.txt" "$probe" class-report "$(drive_c "$menu/Wegu class report.lnk")" "$installed" "Class 3b" ||
        fail "the class report entry: $(cat "$work/report.txt")"
    grep -q 'Wrote the class report: C:\\Student\\Documents\\Wegu report [-0-9 .]*\\index.html' "$work/report.txt" ||
        fail "the class report entry: $(cat "$work/report.txt")"
    [ -f "$student"/Wegu\ report\ */index.html ] || fail "the student's Documents hold: $(listing "$student")"
    [ "$(listing "$dir")" = "$files " ] || fail "the program folder holds: $(listing "$dir")"
    # What the student made goes, and so does the file dialogs' list of
    # recent folders, which names wegu.exe.
    rm -rf "${student:?}"/*
    wine reg delete 'HKCU\Software\Microsoft\Windows\CurrentVersion\Explorer\ComDlg32' /f >/dev/null 2>&1 || true
}
# Removes Wegu silently with this package, and finds nothing of it left: no
# entry, no file or folder on drive C:, nothing in the registry.
removed() {
    msiexec /x "$1" || fail "msiexec /x $1: exit code $?"
    listed ""
    wineserver -k
    wineserver -w
    (cd "$WINEPREFIX/drive_c" && find . | sort) >"$work/removed.txt"
    # The installer's own folder stays, empty, as on Windows.
    diff "$work/clean-$WINEARCH.txt" "$work/removed.txt" | grep '^>' |
        grep -vx '> ./windows/Installer' >"$work/left.txt" || true
    [ ! -s "$work/left.txt" ] || fail "left behind: $(cat "$work/left.txt")"
    ! grep -il wegu "$WINEPREFIX"/*.reg || fail "Wegu is left in the registry"
    wineserver -p
    slides
}
# Runs a wegu-trail on a samples.pps and compares what it prints and draws
# with the build's own wegu-trail on the build's samples.pps.
trail() {
    out=$work/trail-$2
    mkdir -p "$out"
    printed "$out/printed.txt" "$1\\wegu-trail.exe" --program 6 --out "$(win "$out")" "$1\\samples.pps" ||
        fail "$1\\wegu-trail.exe: exit code $?"
    # The lines name the file without its folder.
    [ "$(cat "$out/printed.txt")" = "$(cat "$work/trail-build/printed.txt")" ] ||
        fail "$1\\wegu-trail.exe printed: $(cat "$out/printed.txt")"
    cmp "$work/trail-build/samples-6.png" "$out/samples-6.png" || fail "$1\\wegu-trail.exe drew another picture"
}

if [ "$arch" = win32 ]; then
echo "== a 32-bit Windows"
boot win32
mkdir "$work/trail-build"
printed "$work/trail-build/printed.txt" "$(win "$build/wegu-trail.exe")" --program 6 \
    --out "$(win "$work/trail-build")" "$(win "$build/samples.pps")" || fail "the build's wegu-trail: exit code $?"
grep -q "program 6: [0-9]* ticks" "$work/trail-build/printed.txt" ||
    fail "the build's wegu-trail printed: $(cat "$work/trail-build/printed.txt")"

# The package installs per machine, so Windows resolves the Start menu
# folder to all users' Start menu.
msi=$(win "$work/old/Wegu-$version.msi")
printed "$work/tables.txt" "$probe" query "$msi" 'SELECT * FROM Property' || fail "no Property table"
grep -qx 'ALLUSERS|1' "$work/tables.txt" || fail "the package's properties: $(cat "$work/tables.txt")"
printed "$work/tables.txt" "$probe" query "$msi" 'SELECT * FROM Directory' || fail "no Directory table"
grep -qx 'WeguMenu|ProgramMenuFolder|Wegu' "$work/tables.txt" || fail "the package's folders: $(cat "$work/tables.txt")"

echo "== install $version"
msiexec /i "$work/old/Wegu-$version.msi" || fail "msiexec /i Wegu-$version.msi: exit code $?"
installed "$version" "Program Files"
cmp "$zipped/README.txt" "$dir/README.txt" || fail "the installed README.txt differs from the zip's"
trail "$installed" installed
student

echo "== install $newer over it, then $version again"
msiexec /i "$work/new/Wegu-$newer.msi" || fail "msiexec /i Wegu-$newer.msi: exit code $?"
installed "$newer" "Program Files"
if msiexec /i "$work/old/Wegu-$version.msi"; then fail "Wegu $version installed over $newer"; fi
listed "Wegu|$newer|Wegu developers|$installed\\|1"

echo "== remove $newer"
removed "$work/new/Wegu-$newer.msi"

echo "== the zip in a folder with a space in its name"
runs "$(win "$zipped")\\wegu.exe" "$(win "$zipped")"
trail "$(win "$zipped")" zip
else
echo "== a 64-bit Windows: install and remove $version"
boot win64
msiexec /i "$work/old/Wegu-$version.msi" || fail "msiexec /i Wegu-$version.msi: exit code $?"
installed "$version" "Program Files (x86)"
removed "$work/old/Wegu-$version.msi"
fi
wineserver -k
wineserver -w
rm -rf "$work/prefix-$arch"  # 1 GB; a failed run keeps it to look into
echo "== all package tests on $arch passed"
