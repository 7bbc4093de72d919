#!/usr/bin/env python3
"""Draws the program's icons and writes them as C++ data, PNG files and an SVG file.

Icon 128 is a blue sphere lit from the upper left, shaded with a small Blinn-Phong
evaluation; icon 129 is a page carrying the same sphere. The art is drawn at any size:
- in 16 colours with a transparency mask, 32x32 and 16x16, for the program's own icon
  resources (in the window's title bar, the About box and message boxes);
- in full colour with soft edges (8-bit alpha) at any other size: the desktop's icon
  theme, and the larger images of the Windows .ico files (scripts/make_ico.py);
- as SVG for the application icon: a circle filled with a radial gradient whose colours
  are the same shading, averaged around the highlight.

Writes (paths relative to the repository root):
  app/icons_data.cpp                                  the resource images, one character per pixel
  data/icons/hicolor/NxN/apps/vantorel.png            icon 128 at 16, 32, 48, 64, 128 and 256 px
  data/icons/hicolor/scalable/apps/vantorel.svg       icon 128 as SVG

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


def shade(dx, dy):
    """Colour (0..1 floats) of the unit sphere at (dx, dy) of its disc, y up."""
    n = (dx, dy, math.sqrt(max(0.0, 1.0 - dx * dx - dy * dy)))
    light = normalize(LIGHT)
    half = normalize((light[0], light[1], light[2] + 1.0))  # viewer on +z
    diffuse = max(dot(n, light), 0.0)
    specular = max(dot(n, half), 0.0) ** SHININESS if diffuse > 0.0 else 0.0
    return tuple(min(1.0, c * (AMBIENT + DIFFUSE * diffuse) + SPECULAR * specular) for c in BASE)


def sphere_pixel(px, py, cx, cy, radius):
    """Palette index of a pixel centre (px, py) on a sphere, or None outside it."""
    dx, dy = (px - cx) / radius, (cy - py) / radius
    if dx * dx + dy * dy > 1.0:
        return None
    return nearest(shade(dx, dy), SPHERE_COLOURS)


# The sphere of icon 128 fills the square but for a margin of 1/32 of its side.
SPHERE_RADIUS = 15.0 / 32.0


def draw_sphere_icon(size):
    """Rows of palette indices (None = transparent) for icon 128."""
    centre = size / 2.0
    radius = size * SPHERE_RADIUS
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


# --- full colour at any size -------------------------------------------------------------
# An image is rows of (r, g, b, a) tuples, 0..255, alpha not premultiplied.

def byte(value):
    return max(0, min(255, round(value * 255.0)))


def draw_sphere_rgba(size):
    """Icon 128 in full colour: each pixel shaded at its centre (pulled inside the disc at
    the rim), its alpha the part of it the disc covers."""
    centre = size / 2.0
    radius = size * SPHERE_RADIUS
    rows = []
    for y in range(size):
        row = []
        for x in range(size):
            dx, dy = (x + 0.5 - centre) / radius, (centre - y - 0.5) / radius
            distance = math.hypot(dx, dy)
            cover = max(0.0, min(1.0, (1.0 - distance) * radius + 0.5))
            if cover == 0.0:
                row.append((0, 0, 0, 0))
                continue
            inside = min(1.0, 0.999 / distance) if distance > 0.0 else 1.0
            r, g, b = shade(dx * inside, dy * inside)
            row.append((byte(r), byte(g), byte(b), byte(cover)))
        rows.append(row)
    return rows


def rgb(colour):
    return (colour >> 16) / 255.0, ((colour >> 8) & 0xFF) / 255.0, (colour & 0xFF) / 255.0


# Icon 129's page in units of 1/32 of the side, as the 32x32 image draws it: the sheet,
# the corner folded down along a diagonal, three lines of text (row, from, to) and the
# sphere (centre and radius).
PAGE = dict(left=5, right=27, top=1, bottom=31, fold_left=19, fold_bottom=9,
            lines=[(5, 8, 17), (8, 8, 24), (11, 8, 24)], sphere=(16.0, 21.0, 6.5))


def page_in_pixels(size):
    """The page's geometry at a size, its edges on whole pixels so outlines stay sharp."""
    scale = size / 32.0
    g = {key: round(PAGE[key] * scale)
         for key in ("left", "right", "top", "bottom", "fold_left", "fold_bottom")}
    g["stroke"] = max(1, round(scale / 2.0))
    g["diagonal"] = g["fold_left"] - g["top"] + 0.5  # where u - v ends the sheet
    g["lines"] = [(round(row * scale), round(x0 * scale), round(x1 * scale), max(1, round(scale)))
                  for row, x0, x1 in PAGE["lines"]]
    cx, cy, radius = PAGE["sphere"]
    g["sphere"] = (cx * scale, cy * scale, radius * scale)
    return g


def page_colour(u, v, g):
    """(r, g, b) of icon 129 at the point (u, v) in pixels (y down), or None where it is
    clear."""
    if not (g["left"] <= u < g["right"] and g["top"] <= v < g["bottom"]):
        return None
    along = u - v  # the fold's diagonal runs where this is constant
    if along > g["diagonal"]:
        return None
    stroke = g["stroke"]
    if u >= g["fold_left"] and v < g["fold_bottom"]:
        edge = (along > g["diagonal"] - stroke * math.sqrt(2.0) or u < g["fold_left"] + stroke
                or v >= g["fold_bottom"] - stroke)
        return rgb(PALETTE[0] if edge else PALETTE[12])
    if (u < g["left"] + stroke or u >= g["right"] - stroke or v < g["top"] + stroke
            or v >= g["bottom"] - stroke):
        return rgb(PALETTE[0])
    cx, cy, radius = g["sphere"]
    dx, dy = (u - cx) / radius, (cy - v) / radius
    if dx * dx + dy * dy <= 1.0:
        return shade(dx, dy)
    for row, x0, x1, height in g["lines"]:
        if row <= v < row + height and x0 <= u < x1:
            return rgb(PALETTE[13])
    return rgb(PALETTE[10])


def draw_document_rgba(size):
    """Icon 129 in full colour: the mean of a grid of samples per pixel."""
    samples = 4 if size <= 64 else 2
    g = page_in_pixels(size)
    rows = []
    for y in range(size):
        row = []
        for x in range(size):
            total, count = [0.0, 0.0, 0.0], 0
            for j in range(samples):
                for i in range(samples):
                    colour = page_colour(x + (i + 0.5) / samples, y + (j + 0.5) / samples, g)
                    if colour is not None:
                        count += 1
                        for k in range(3):
                            total[k] += colour[k]
            if count == 0:
                row.append((0, 0, 0, 0))
            else:
                row.append(tuple(byte(c / count) for c in total) + (byte(count / samples ** 2),))
        rows.append(row)
    return rows


# --- SVG -------------------------------------------------------------------------------------
# A radial gradient around the highlight gives the sphere its shine, but it has one colour
# all along the rim; a linear gradient of black across the disc, along the light's
# direction, darkens the side turned away from the light, so the rim goes from light to
# dark as in the shaded images. Both are fitted to the shading on the unit disc (y up).

def highlight():
    """Where on the unit disc the specular highlight peaks."""
    light = normalize(LIGHT)
    half = normalize((light[0], light[1], light[2] + 1.0))
    return half[0], half[1]


def luminance(colour):
    return 0.30 * colour[0] + 0.59 * colour[1] + 0.11 * colour[2]


def radial_offset(x, y, focus):
    """SVG's offset t of the point for a gradient on the unit disc with that focus: the
    point lies on the circle of radius t around the focus moved t of the way to the centre."""
    fx, fy = focus
    dx, dy = x - fx, y - fy
    a = fx * fx + fy * fy - 1.0
    b = 2.0 * (dx * fx + dy * fy)
    c = dx * dx + dy * dy
    return (-b - math.sqrt(max(0.0, b * b - 4.0 * a * c))) / (2.0 * a)


def interpolate(stops, t):
    t = max(0.0, min(1.0, t))
    for (t0, c0), (t1, c1) in zip(stops, stops[1:]):
        if t <= t1:
            w = (t - t0) / (t1 - t0)
            return tuple(a + (b - a) * w for a, b in zip(c0, c1))
    return stops[-1][1]


def radial_stops(count=16, angles=64):
    """(offset, colour): the shading averaged around each of the gradient's circles."""
    fx, fy = highlight()
    stops = []
    for n in range(count + 1):
        t = n / count
        cx, cy = fx * (1.0 - t), fy * (1.0 - t)
        samples = [shade(cx + t * math.cos(2.0 * math.pi * a / angles),
                         cy + t * math.sin(2.0 * math.pi * a / angles)) for a in range(angles)]
        stops.append((t, tuple(sum(c[k] for c in samples) / angles for k in range(3))))
    return stops


def light_axis():
    """Unit vector across the disc from its lit side to its shadowed side."""
    fx, fy = highlight()
    length = math.hypot(fx, fy)
    return -fx / length, -fy / length


def shadow_stops(radial, count=16, chord_samples=32):
    """(offset, opacity) of black along the light axis: along each chord across it, the
    opacity that brings the radial gradient's mean brightness down to the shading's, where
    the shading is the darker."""
    ux, uy = light_axis()
    focus = highlight()
    stops = []
    for n in range(count + 1):
        s = -1.0 + 2.0 * n / count
        half = math.sqrt(max(0.0, 1.0 - s * s)) * 0.999
        points = [(s * ux - w * uy, s * uy + w * ux)
                  for w in (half * (2.0 * i / (chord_samples - 1) - 1.0) for i in range(chord_samples))]
        true = sum(luminance(shade(x, y)) for x, y in points)
        base = sum(luminance(interpolate(radial, radial_offset(x, y, focus))) for x, y in points)
        stops.append(((s + 1.0) / 2.0, max(0.0, 1.0 - true / base) if base > 0.0 else 0.0))
    return stops


def write_svg(path, side=256):
    centre = side / 2.0
    radius = side * SPHERE_RADIUS
    fx, fy = highlight()
    ux, uy = light_axis()
    radial = radial_stops()
    out = [
        '<?xml version="1.0" encoding="UTF-8"?>',
        "<!-- Generated by scripts/make_icons.py; edit the script and run it again instead. -->",
        f'<svg xmlns="http://www.w3.org/2000/svg" width="{side}" height="{side}" '
        f'viewBox="0 0 {side} {side}">',
        "  <title>Vantorel</title>",
        "  <defs>",
        f'    <radialGradient id="shine" gradientUnits="userSpaceOnUse" cx="{centre:g}" '
        f'cy="{centre:g}" r="{radius:g}" fx="{centre + fx * radius:.2f}" '
        f'fy="{centre - fy * radius:.2f}">',
    ]
    for offset, colour in radial:
        hex_colour = "".join(f"{byte(c):02x}" for c in colour)
        out.append(f'      <stop offset="{offset:.4g}" stop-color="#{hex_colour}"/>')
    out += [
        "    </radialGradient>",
        f'    <linearGradient id="shadow" gradientUnits="userSpaceOnUse" '
        f'x1="{centre - ux * radius:.2f}" y1="{centre + uy * radius:.2f}" '
        f'x2="{centre + ux * radius:.2f}" y2="{centre - uy * radius:.2f}">',
    ]
    for offset, opacity in shadow_stops(radial):
        out.append(f'      <stop offset="{offset:.4g}" stop-color="#000000" '
                   f'stop-opacity="{opacity:.3f}"/>')
    out += [
        "    </linearGradient>",
        "  </defs>",
        f'  <circle cx="{centre:g}" cy="{centre:g}" r="{radius:g}" fill="url(#shine)"/>',
        f'  <circle cx="{centre:g}" cy="{centre:g}" r="{radius:g}" fill="url(#shadow)"/>',
        "</svg>",
    ]
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_text("\n".join(out) + "\n", encoding="utf-8")


# --- C++ data and PNG files ------------------------------------------------------------------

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


def encode_png(rows):
    """An 8-bit RGBA PNG of RGBA rows."""
    raw = bytearray()
    for row in rows:
        raw.append(0)  # filter: none
        for pixel in row:
            raw += bytes(pixel)
    header = struct.pack(">IIBBBBB", len(rows[0]), len(rows), 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + png_chunk(b"IHDR", header)
            + png_chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + png_chunk(b"IEND", b""))


def write_png(path, rows):
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_bytes(encode_png(rows))


# The icon theme's sizes: a software centre lists an application with an icon of 64 px
# or more.
THEME_SIZES = (16, 32, 48, 64, 128, 256)


def main():
    parser = argparse.ArgumentParser(description="Draws the program's icons.")
    parser.add_argument("--output-root", type=pathlib.Path, default=ROOT)
    root = parser.parse_args().output_root
    (root / "app").mkdir(parents=True, exist_ok=True)
    app32, app16 = draw_sphere_icon(32), draw_sphere_icon(16)
    doc32, doc16 = draw_document_icon(32), draw_document_icon(16)
    images = [("kApp32", app32), ("kApp16", app16), ("kDocument32", doc32), ("kDocument16", doc16)]
    write_cpp(root / "app" / "icons_data.cpp", images)
    theme = root / "data" / "icons" / "hicolor"
    for size in THEME_SIZES:
        write_png(theme / f"{size}x{size}" / "apps" / "vantorel.png", draw_sphere_rgba(size))
    write_svg(theme / "scalable" / "apps" / "vantorel.svg")


if __name__ == "__main__":
    main()
