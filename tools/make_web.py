#!/usr/bin/env python3
"""Puts the browser edition's folder together.

    python3 tools/make_web.py WASM REPORT_WASM SAMPLES.pps OUT_DIR

Copies the pages and their style from web/, writes the help pages from the
Windows help's sources and web/help (tools/make_web_help.py), writes the scripts
with the WebAssembly and the sample programs embedded (a page opened from
file:// may not fetch them), the report page's policy with the hash of the
script that the report page sorts its table with (so that it runs there), and the Info window's four pictures and the
end-marker sign as PNG files from the same pixel-art sources as the Windows
program's bitmaps.
"""

import ast
import base64
import hashlib
import os
import re
import shutil
import struct
import sys
import zlib

sys.dont_write_bytecode = True  # no cache beside the sources
import make_pictures  # noqa: E402
import make_web_help  # noqa: E402

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
WEB = os.path.join(ROOT, "web")
COPIED = ["index.html", "page.css", "report.css"]
# The Info window's four pictures and the end-marker sign, by size.
PICTURES = {"running": 48, "zoom": 48, "collision": 48, "stopped": 48, "marker": 14}


def png(rows, palette):
    """An 8-bit RGB PNG of rows of palette indices."""
    raw = b"".join(b"\0" + bytes(c for i in row for c in palette[i]) for row in rows)

    def chunk(kind, data):
        return (struct.pack(">I", len(data)) + kind + data
                + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))

    header = struct.pack(">IIBBBBB", len(rows[0]), len(rows), 8, 2, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header)
            + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def report_script_hash():
    """The CSP source of the report page's script: the C string script[] of
    trail/trail_report.cpp, written into the page after a line break."""
    with open(os.path.join(ROOT, "trail", "trail_report.cpp"), encoding="utf-8") as f:
        found = re.search(r"static const char script\[\] =\s*((?:\"(?:[^\"\\]|\\.)*\"\s*)+);", f.read())
    text = "\n" + "".join(ast.literal_eval(piece) for piece in re.findall(r'"(?:[^"\\]|\\.)*"', found.group(1)))
    return "'sha256-" + base64.b64encode(hashlib.sha256(text.encode("utf-8")).digest()).decode("ascii") + "'"


def main(argv):
    if len(argv) != 5:
        print(f"usage: {argv[0]} WASM REPORT_WASM SAMPLES.pps OUT_DIR", file=sys.stderr)
        return 2
    wasm, report_wasm, samples, out = argv[1:]
    shutil.rmtree(out, ignore_errors=True)
    os.makedirs(os.path.join(out, "pictures"), exist_ok=True)
    for name in COPIED:
        shutil.copyfile(os.path.join(WEB, name), os.path.join(out, name))
    with open(os.path.join(WEB, "report.html"), encoding="utf-8") as f:
        page = f.read().replace("@REPORT_SCRIPT@", report_script_hash(), 1)
    with open(os.path.join(out, "report.html"), "w", encoding="utf-8") as f:
        f.write(page)
    make_web_help.write_help(out)
    pictures = os.path.join(WEB, "pictures")
    if os.path.isdir(pictures):
        for name in os.listdir(pictures):
            shutil.copyfile(os.path.join(pictures, name), os.path.join(out, "pictures", name))
    sources = os.path.join(ROOT, "res", "pictures")
    palette, index, transparent = make_pictures.read_legend(os.path.join(sources, "legend.txt"))
    for name, size in PICTURES.items():
        rows = make_pictures.read_picture(os.path.join(sources, name + ".txt"), size, size,
                                          index, transparent, icon=False)
        with open(os.path.join(out, "pictures", name + ".png"), "wb") as f:
            f.write(png(rows, palette))
    for name, marks in (("wegu.js", (("@WASM@", wasm), ("@SAMPLES@", samples))),
                        ("report.js", (("@REPORT_WASM@", report_wasm),))):
        with open(os.path.join(WEB, name), encoding="utf-8") as f:
            script = f.read()
        for mark, path in marks:
            with open(path, "rb") as f:
                script = script.replace(mark, base64.b64encode(f.read()).decode("ascii"), 1)
        with open(os.path.join(out, name), "w", encoding="utf-8") as f:
            f.write(script)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
