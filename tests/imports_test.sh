#!/bin/sh
# What the exes import, read from their import tables: a test program of the
# model alone imports only KERNEL32, the C runtime and USER32's rectangle
# helpers; wegu-trail imports neither the common dialogs nor the common
# controls.
# Usage: imports_test.sh OBJDUMP WEGU_TRAIL MODEL_TEST...
set -eu
objdump=$1
trail=$2
shift 2

# One line "DLL FUNCTION" per imported function, the DLL's name in capitals.
imports() {
    "$objdump" -p "$1" | awk '
        /^\tDLL Name: / { dll = toupper($3); next }
        /^$/ { dll = "" }
        dll != "" && /^\t[0-9a-f]+\t/ { print dll, $NF }'
}

status=0
for exe in "$@"; do
    list=$(imports "$exe")
    echo "$list" | grep -q '^KERNEL32.DLL ' || { echo "FAIL: no imports read from $exe"; status=1; }
    other=$(echo "$list" | grep -v -E '^(KERNEL32\.DLL|MSVCRT\.DLL) |^USER32\.DLL (PtInRect|SetRect)$' || true)
    if [ -n "$other" ]; then
        echo "FAIL: $(basename "$exe") imports beyond the model's:"
        echo "$other"
        status=1
    fi
done
dialogs=$(imports "$trail" | grep -E '^(COMDLG32|COMCTL32)\.DLL ' || true)
if [ -n "$dialogs" ]; then
    echo "FAIL: wegu-trail imports dialog or common-control code:"
    echo "$dialogs"
    status=1
fi
imports "$trail" | grep -q '^GDI32.DLL ' || { echo "FAIL: no imports read from $trail"; status=1; }
[ $status = 0 ] && echo "The model's tests and wegu-trail import what their layers allow"
exit $status
