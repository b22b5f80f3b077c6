#!/usr/bin/env python3
"""Builds Wegu's bitmaps and icons from the pixel-art text sources.

    python3 tools/make_pictures.py res/pictures OUTDIR

Each source is a grid of characters, one per pixel, with the colours named
in legend.txt. Lines starting with '#' and empty lines are ignored. The
output is 16-colour (4 bits per pixel) BMP and ICO files for windres; the
same sources always give the same bytes.
"""

import os
import struct
import sys

# Output name -> (source, width, height).
BITMAPS = {
    "running.bmp": ("running.txt", 48, 48),
    "zoom.bmp": ("zoom.txt", 48, 48),
    "collision.bmp": ("collision.txt", 48, 48),
    "stopped.bmp": ("stopped.txt", 48, 48),
    "marker.bmp": ("marker.txt", 14, 14),
}

# Output name -> list of (source, size) images, largest first.
ICONS = {
    "app.ico": [("app32.txt", 32), ("app16.txt", 16)],
    "small.ico": [("small16.txt", 16)],
}


class SourceError(Exception):
    pass


def content_lines(path):
    """Yields (line number, text) for the lines that are not comments."""
    try:
        with open(path, encoding="ascii") as f:
            lines = f.read().splitlines()
    except (OSError, UnicodeDecodeError) as e:
        raise SourceError(f"{path}: cannot read: {e}")
    for number, line in enumerate(lines, 1):
        line = line.rstrip()
        if line and not line.startswith("#"):
            yield number, line


def read_legend(path):
    """Returns (palette, char -> palette index, transparent char).

    Each line is 'C R G B name' (a colour, in palette order) or
    'C transparent'. There must be exactly 16 colours and one transparent.
    """
    palette, index, transparent = [], {}, None
    for number, line in content_lines(path):
        fields = line.split()
        char = fields[0]
        where = f"{path}:{number}"
        if len(char) != 1:
            raise SourceError(f"{where}: legend key '{char}' is not one character")
        if char in index or char == transparent:
            raise SourceError(f"{where}: legend key '{char}' is defined twice")
        if len(fields) == 2 and fields[1] == "transparent":
            if transparent is not None:
                raise SourceError(f"{where}: second transparent key")
            transparent = char
            continue
        try:
            rgb = tuple(int(v) for v in fields[1:4])
        except ValueError:
            rgb = ()
        if len(fields) < 5 or len(rgb) != 3 or not all(0 <= v <= 255 for v in rgb):
            raise SourceError(f"{where}: expected 'C R G B name' or 'C transparent'")
        index[char] = len(palette)
        palette.append(rgb)
    if len(palette) != 16 or transparent is None:
        raise SourceError(f"{path}: need 16 colours and one transparent key, "
                          f"found {len(palette)} colours")
    return palette, index, transparent


def read_picture(path, width, height, index, transparent, icon):
    """Returns rows of palette indices; None marks a transparent pixel."""
    rows = []
    for number, line in content_lines(path):
        where = f"{path}:{number}"
        if len(line) != width:
            raise SourceError(f"{where}: row is {len(line)} pixels wide, expected {width}")
        row = []
        for column, char in enumerate(line, 1):
            if char == transparent and icon:
                row.append(None)
            elif char == transparent:
                raise SourceError(f"{where}:{column}: transparent '{char}' only works in icons")
            elif char in index:
                row.append(index[char])
            else:
                raise SourceError(f"{where}:{column}: unknown character '{char}'")
        rows.append(row)
    if len(rows) != height:
        raise SourceError(f"{path}: {len(rows)} rows, expected {height}")
    return rows


def padded(data):
    return data + b"\0" * (-len(data) % 4)


def pixels_4bpp(rows):
    """Bottom-up 4-bit rows, leftmost pixel in the high nibble; transparent is black."""
    out = b""
    for row in reversed(rows):
        values = [0 if v is None else v for v in row] + [0]
        out += padded(bytes(values[i] << 4 | values[i + 1]
                            for i in range(0, len(row), 2)))
    return out


def mask_1bpp(rows):
    """Bottom-up AND mask: a set bit lets the background show through."""
    out = b""
    for row in reversed(rows):
        bits = [1 if v is None else 0 for v in row] + [0] * 7
        out += padded(bytes(sum(bits[i + k] << (7 - k) for k in range(8))
                            for i in range(0, len(row), 8)))
    return out


def info_header(width, height, image_size):
    # BITMAPINFOHEADER, BI_RGB, 4 bits per pixel, all 16 colours used.
    return struct.pack("<IiiHHIIiiII", 40, width, height, 1, 4, 0,
                       image_size, 0, 0, 16, 0)


def palette_bytes(palette):
    return b"".join(bytes((b, g, r, 0)) for r, g, b in palette)


def make_bmp(rows, palette):
    pixels = pixels_4bpp(rows)
    offset = 14 + 40 + 64
    head = b"BM" + struct.pack("<IHHI", offset + len(pixels), 0, 0, offset)
    return (head + info_header(len(rows[0]), len(rows), len(pixels))
            + palette_bytes(palette) + pixels)


def make_ico(images, palette):
    entries, bodies = b"", b""
    offset = 6 + 16 * len(images)
    for rows in images:
        size = len(rows)
        xor, mask = pixels_4bpp(rows), mask_1bpp(rows)
        body = (info_header(size, 2 * size, len(xor) + len(mask))
                + palette_bytes(palette) + xor + mask)
        entries += struct.pack("<BBBBHHII", size, size, 16, 0, 1, 4,
                               len(body), offset + len(bodies))
        bodies += body
    return struct.pack("<HHH", 0, 1, len(images)) + entries + bodies


def build(source_dir, out_dir):
    palette, index, transparent = read_legend(os.path.join(source_dir, "legend.txt"))
    outputs = {}
    for name, (source, width, height) in BITMAPS.items():
        rows = read_picture(os.path.join(source_dir, source), width, height,
                            index, transparent, icon=False)
        outputs[name] = make_bmp(rows, palette)
    for name, images in ICONS.items():
        outputs[name] = make_ico(
            [read_picture(os.path.join(source_dir, source), size, size,
                          index, transparent, icon=True)
             for source, size in images], palette)
    # Everything is checked before anything is written.
    os.makedirs(out_dir, exist_ok=True)
    for name, data in outputs.items():
        with open(os.path.join(out_dir, name), "wb") as f:
            f.write(data)


def main(argv):
    if len(argv) != 3:
        print(f"usage: {argv[0]} SOURCE_DIR OUT_DIR", file=sys.stderr)
        return 2
    try:
        build(argv[1], argv[2])
    except SourceError as e:
        print(f"make_pictures: error: {e}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
