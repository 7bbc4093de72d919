#!/usr/bin/env python3
"""Draws the program's icons and writes them as C++ data and as PNG files.

Icon 128 is a blue sphere lit from the upper left, shaded with a small Blinn-Phong
evaluation; icon 129 is a page carrying the same sphere. Each icon has a 32x32 and a
16x16 image in 16 colours with a transparency mask.

Writes (paths relative to the repository root):
  app/icons_data.cpp                             the images as one character per pixel
  data/icons/hicolor/{16x16,32x32}/apps/vantorel.png   icon 128 for desktop integration

Usage: scripts/make_icons.py [--output-root DIR]   (Python 3 standard library only)
--output-root writes the same tree under DIR instead, e.g. to compare it with the
committed files.
"""

import argparse
import math
import pathlib
import struct
import zlib

ROOT = pathlib.Path(__file__).resolve().parent.parent

# One palette for both icons: black, a blue ramp from dark to light for the sphere, white,
# and greys for the page.
PALETTE = [
    0x000000,  # 0 black: outlines, and the colour under transparent pixels
    0x081040,  # 1
    0x0C1C60,  # 2
    0x122C84,  # 3
    0x1A3EA8,  # 4
    0x2452C8,  # 5
    0x3468E0,  # 6
    0x4C84F0,  # 7
    0x74A4F8,  # 8
    0xA8C8FC,  # 9
    0xFFFFFF,  # 10 white: highlight and paper
    0xD8E6FE,  # 11 pale blue: rim of the highlight
    0xC0C0C0,  # 12 light grey: the page's folded corner
    0x909090,  # 13 grey: text lines on the page
    0x606060,  # 14 dark grey
    0x303030,  # 15 near black
]
SPHERE_COLOURS = list(range(1, 12))  # shading is matched against these entries only

# Lighting of the sphere, in eye space (x right, y up, z towards the viewer).
LIGHT = (-0.40, 0.50, 0.80)
BASE = (0.10, 0.30, 0.92)
AMBIENT = 0.18
DIFFUSE = 0.95
SPECULAR = 0.90
SHININESS = 24.0


def normalize(v):
    length = math.sqrt(sum(c * c for c in v))
    return tuple(c / length for c in v)


def dot(a, b):
    return sum(x * y for x, y in zip(a, b))


def nearest(rgb, candidates):
    """Palette index among candidates closest to rgb (0..1 floats), luminance-weighted."""
    def distance(index):
        p = PALETTE[index]
        pr, pg, pb = (p >> 16) / 255.0, ((p >> 8) & 0xFF) / 255.0, (p & 0xFF) / 255.0
        return 0.30 * (pr - rgb[0]) ** 2 + 0.59 * (pg - rgb[1]) ** 2 + 0.11 * (pb - rgb[2]) ** 2
    return min(candidates, key=distance)


def sphere_pixel(px, py, cx, cy, radius):
    """Palette index of a pixel centre (px, py) on a sphere, or None outside it."""
    dx, dy = (px - cx) / radius, (cy - py) / radius
    r2 = dx * dx + dy * dy
    if r2 > 1.0:
        return None
    n = (dx, dy, math.sqrt(1.0 - r2))
    light = normalize(LIGHT)
    half = normalize((light[0], light[1], light[2] + 1.0))  # viewer on +z
    diffuse = max(dot(n, light), 0.0)
    specular = max(dot(n, half), 0.0) ** SHININESS if diffuse > 0.0 else 0.0
    rgb = tuple(min(1.0, c * (AMBIENT + DIFFUSE * diffuse) + SPECULAR * specular) for c in BASE)
    return nearest(rgb, SPHERE_COLOURS)


def draw_sphere_icon(size):
    """Rows of palette indices (None = transparent) for icon 128."""
    centre = size / 2.0
    radius = size * 15.0 / 32.0
    return [[sphere_pixel(x + 0.5, y + 0.5, centre, centre, radius) for x in range(size)]
            for y in range(size)]


# Page geometry per image size: outline box, folded corner, text lines (y, x0, x1), sphere.
PAGES = {
    32: dict(left=5, right=26, top=1, bottom=30, fold=7,
             lines=[(5, 8, 16), (8, 8, 23), (11, 8, 23)], sphere=(16.0, 21.0, 6.5)),
    16: dict(left=2, right=13, top=0, bottom=15, fold=4,
             lines=[(3, 4, 8), (5, 4, 11)], sphere=(8.0, 10.0, 3.3)),
}


def draw_document_icon(size):
    """Rows of palette indices (None = transparent) for icon 129."""
    g = PAGES[size]
    left, right, top, bottom, fold = g["left"], g["right"], g["top"], g["bottom"], g["fold"]
    fold_x, fold_y = right - fold, top + fold
    rows = []
    for y in range(size):
        row = []
        for x in range(size):
            if not (left <= x <= right and top <= y <= bottom):
                row.append(None)
                continue
            corner = x >= fold_x and y <= fold_y
            beyond_fold = x - fold_x > y - top
            if corner and beyond_fold:
                row.append(None)  # cut-off corner
            elif corner and (x - fold_x == y - top or x == fold_x or y == fold_y):
                row.append(0)  # edges of the folded flap
            elif corner:
                row.append(12)  # the flap itself
            elif x in (left, right) or y in (top, bottom):
                row.append(0)
            else:
                row.append(10)
        rows.append(row)
    for y, x0, x1 in g["lines"]:
        for x in range(x0, x1 + 1):
            if rows[y][x] == 10:
                rows[y][x] = 13
    cx, cy, radius = g["sphere"]
    for y in range(size):
        for x in range(size):
            index = sphere_pixel(x + 0.5, y + 0.5, cx, cy, radius)
            if index is not None and rows[y][x] == 10:
                rows[y][x] = index
    return rows


DIGITS = "0123456789ABCDEF"


def art_lines(rows):
    return ['    "' + "".join("." if i is None else DIGITS[i] for i in row) + '"' for row in rows]


def write_cpp(path, images):
    out = [
        "// Generated by scripts/make_icons.py; edit the script and run it again instead.",
        "// Icon 128: a blue sphere lit from the upper left (application and main frame).",
        "// Icon 129: a page carrying the sphere (document type).",
        "// One character per pixel, rows from the top: '.' is transparent, '0'..'F' index",
        "// the palette.",
        '#include "app/icon_art.h"',
        '#include "app/resource.h"',
        '#include "app/resource_tables.h"',
        "",
        "namespace vantorel::res {",
        "namespace {",
        "",
        "constexpr std::uint32_t kIconPalette[16] = {",
    ]
    for i in range(0, 16, 4):
        out.append("    " + " ".join(f"0x{c:06X}," for c in PALETTE[i:i + 4]))
    out += ["};", ""]
    for name, rows in images:
        out.append(f"constexpr IconArt<{len(rows)}> {name}(")
        out += art_lines(rows)
        out[-1] += ");"
        out.append("")
    out += [
        "constexpr platform::IconImage kAppImages[] = {",
        "    kApp32.Image(kIconPalette),",
        "    kApp16.Image(kIconPalette),",
        "};",
        "constexpr platform::IconImage kDocumentImages[] = {",
        "    kDocument32.Image(kIconPalette),",
        "    kDocument16.Image(kIconPalette),",
        "};",
        "",
        "constexpr platform::IconResource kIcons[] = {",
        "    {IDR_MAINFRAME, kAppImages},",
        "    {IDR_VANTORTYPE, kDocumentImages},",
        "};",
        "",
        "}  // namespace",
        "",
        "std::span<const platform::IconResource> Icons() { return kIcons; }",
        "",
        "}  // namespace vantorel::res",
    ]
    path.write_text("\n".join(out) + "\n", encoding="utf-8")


def png_chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)


def write_png(path, rows):
    """An 8-bit RGBA PNG of the rows; transparent pixels get alpha 0."""
    size = len(rows)
    raw = bytearray()
    for row in rows:
        raw.append(0)  # filter: none
        for index in row:
            if index is None:
                raw += b"\0\0\0\0"
            else:
                c = PALETTE[index]
                raw += bytes((c >> 16, (c >> 8) & 0xFF, c & 0xFF, 0xFF))
    header = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)
    png = (b"\x89PNG\r\n\x1a\n" + png_chunk(b"IHDR", header)
           + png_chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + png_chunk(b"IEND", b""))
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_bytes(png)


def main():
    parser = argparse.ArgumentParser(description="Draws the program's icons.")
    parser.add_argument("--output-root", type=pathlib.Path, default=ROOT)
    root = parser.parse_args().output_root
    (root / "app").mkdir(parents=True, exist_ok=True)
    app32, app16 = draw_sphere_icon(32), draw_sphere_icon(16)
    doc32, doc16 = draw_document_icon(32), draw_document_icon(16)
    images = [("kApp32", app32), ("kApp16", app16), ("kDocument32", doc32), ("kDocument16", doc16)]
    write_cpp(root / "app" / "icons_data.cpp", images)
    for rows in (app16, app32):
        size = f"{len(rows)}x{len(rows)}"
        write_png(root / "data" / "icons" / "hicolor" / size / "apps" / "vantorel.png", rows)


if __name__ == "__main__":
    main()
