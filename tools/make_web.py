#!/usr/bin/env python3
"""Puts the browser edition's folder together.

    python3 tools/make_web.py WASM REPORT_WASM SAMPLES.pps OUT_DIR

Copies the pages and their style from web/, writes the help pages from the
Windows help's sources and web/help (tools/make_web_help.py), writes the scripts
with the WebAssembly and the sample programs embedded (a page opened from
file:// may not fetch them), the report page's policy with the hash of the
script that the report page sorts its table with (so that it runs there), and the Info window's four pictures and the
end-marker sign as PNG files from the same pixel-art sources as the Windows
program's bitmaps. Then the app's icons from the program's icon, the QR code
maker with its licence, and last the service worker with the list of the
folder's files.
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
COPIED = ["index.html", "page.css", "report.css", "link.js", "share.js", "offline.js",
          "manifest.webmanifest"]
# The Info window's four pictures and the end-marker sign, by size.
PICTURES = {"running": 48, "zoom": 48, "collision": 48, "stopped": 48, "marker": 14}
# The app's icons: the program's 32 x 32 icon, each pixel a square of pixels.
ICONS = {"icon-192": 6, "icon-512": 16}
# The QR code maker, as tools/setup.sh installs it from web/qrcode's lock file.
QRCODE = os.path.join(WEB, "qrcode", "node_modules", "qrcode-generator", "dist", "qrcode.js")
QRCODE_LICENCE = """The QR code maker qrcode.js, version 2.0.4 of the npm package
qrcode-generator, carries this licence (the MIT licence):

Copyright (c) 2009 Kazuhiko Arase

Permission is hereby granted, free of charge, to any person obtaining a copy
of this software and associated documentation files (the "Software"), to deal
in the Software without restriction, including without limitation the rights
to use, copy, modify, merge, publish, distribute, sublicense, and/or sell
copies of the Software, and to permit persons to whom the Software is
furnished to do so, subject to the following conditions:

The above copyright notice and this permission notice shall be included in
all copies or substantial portions of the Software.

THE SOFTWARE IS PROVIDED "AS IS", WITHOUT WARRANTY OF ANY KIND, EXPRESS OR
IMPLIED, INCLUDING BUT NOT LIMITED TO THE WARRANTIES OF MERCHANTABILITY,
FITNESS FOR A PARTICULAR PURPOSE AND NONINFRINGEMENT. IN NO EVENT SHALL THE
AUTHORS OR COPYRIGHT HOLDERS BE LIABLE FOR ANY CLAIM, DAMAGES OR OTHER
LIABILITY, WHETHER IN AN ACTION OF CONTRACT, TORT OR OTHERWISE, ARISING FROM,
OUT OF OR IN CONNECTION WITH THE SOFTWARE OR THE USE OR OTHER DEALINGS IN
THE SOFTWARE.
"""


def png(rows, palette):
    """An 8-bit PNG of rows of palette indices, RGB, or RGBA where a pixel is
    None (transparent)."""
    alpha = any(i is None for row in rows for i in row)
    colour = [c + (255,) for c in palette] if alpha else palette
    raw = b"".join(b"\0" + bytes(c for i in row for c in (colour[i] if i is not None else (0, 0, 0, 0)))
                   for row in rows)

    def chunk(kind, data):
        return (struct.pack(">I", len(data)) + kind + data
                + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))

    header = struct.pack(">IIBBBBB", len(rows[0]), len(rows), 8, 6 if alpha else 2, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header)
            + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def report_script_hash():
    """The CSP source of the report page's script: the C string script[] of
    trail/trail_report.cpp, written into the page after a line break."""
    with open(os.path.join(ROOT, "trail", "trail_report.cpp"), encoding="utf-8") as f:
        found = re.search(r"static const char script\[\] =\s*((?:\"(?:[^\"\\]|\\.)*\"\s*)+);", f.read())
    text = "\n" + "".join(ast.literal_eval(piece) for piece in re.findall(r'"(?:[^"\\]|\\.)*"', found.group(1)))
    return "'sha256-" + base64.b64encode(hashlib.sha256(text.encode("utf-8")).digest()).decode("ascii") + "'"


def service_worker(out):
    """sw.js with the folder's files and a version that changes with any of
    them, so that a browser takes a new folder whole at the next visit."""
    files, digest = [], hashlib.sha256()
    for folder, _, names in sorted(os.walk(out)):
        for name in sorted(names):
            path = os.path.join(folder, name)
            relative = os.path.relpath(path, out).replace(os.sep, "/")
            files.append(relative)
            with open(path, "rb") as f:
                digest.update(relative.encode("utf-8") + b"\0" + f.read())
    with open(os.path.join(WEB, "sw.js"), encoding="utf-8") as f:
        script = f.read()
    script = script.replace("@VERSION@", digest.hexdigest()[:16], 1)
    script = script.replace("@FILES@", ", ".join(f"'{name}'" for name in files), 1)
    with open(os.path.join(out, "sw.js"), "w", encoding="utf-8") as f:
        f.write(script)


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
    icon = make_pictures.read_picture(os.path.join(sources, "app32.txt"), 32, 32, index, transparent,
                                      icon=True)
    for name, scale in ICONS.items():
        rows = [[i for i in row for _ in range(scale)] for row in icon for _ in range(scale)]
        with open(os.path.join(out, "pictures", name + ".png"), "wb") as f:
            f.write(png(rows, palette))
    shutil.copyfile(QRCODE, os.path.join(out, "qrcode.js"))
    with open(os.path.join(out, "qrcode-LICENSE.txt"), "w", encoding="utf-8", newline="\n") as f:
        f.write(QRCODE_LICENCE)
    for name, marks in (("wegu.js", (("@WASM@", wasm), ("@SAMPLES@", samples))),
                        ("report.js", (("@REPORT_WASM@", report_wasm),))):
        with open(os.path.join(WEB, name), encoding="utf-8") as f:
            script = f.read()
        for mark, path in marks:
            with open(path, "rb") as f:
                script = script.replace(mark, base64.b64encode(f.read()).decode("ascii"), 1)
        with open(os.path.join(out, name), "w", encoding="utf-8") as f:
            f.write(script)
    service_worker(out)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
