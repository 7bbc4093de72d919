#!/usr/bin/env python3
"""Checks the .ico files the Windows program is built with, reading them as Windows does:
each holds 16, 20, 24, 32, 40, 48, 64 and 256 px images; the 16 and 32 px ones are the
program's own icon resources (app/icons_data.cpp) in 16 colours with their masks; the
others are 32-bit with an alpha channel whose edges are soft and whose AND mask is clear
exactly where alpha is 0; the 256 px one is a PNG of 256x256 in 8-bit RGBA. Where icoutils'
icotool is given, it must list the same images.

Usage: check_ico.py ICO_DIR ICONS_DATA_CPP [ICOTOOL]
"""

import pathlib
import re
import struct
import subprocess
import sys
import zlib

SIZES = [16, 20, 24, 32, 40, 48, 64, 256]
FILES = {"Vantorel.ico": "App", "VantorelDoc.ico": "Document"}


class Fault(Exception):
    pass


def resource_images(cpp_text):
    """{name: (palette, rows of index or None)} from the program's icon data."""
    block = re.search(r"kIconPalette\[16\] = \{(.*?)\};", cpp_text, re.S).group(1)
    palette = [int(v, 16) for v in re.findall(r"0x([0-9A-Fa-f]{6})", block)]
    images = {}
    for name, body in re.findall(r"constexpr IconArt<\d+> (\w+)\((.*?)\);", cpp_text, re.S):
        images[name] = [[None if c == "." else int(c, 16) for c in row]
                        for row in re.findall(r'"([0-9A-F.]+)"', body)]
    return palette, images


def entries(data):
    reserved, kind, count = struct.unpack_from("<HHH", data, 0)
    if (reserved, kind) != (0, 1):
        raise Fault(f"not an icon file (header {reserved}, {kind})")
    out = []
    for i in range(count):
        w, h, colours, _, planes, bits, size, offset = struct.unpack_from("<BBBBHHII", data, 6 + 16 * i)
        out.append(dict(width=w or 256, height=h or 256, colours=colours, planes=planes,
                        bits=bits, blob=data[offset:offset + size]))
    return out


def mask_bits(blob, offset, size):
    stride = (size + 31) // 32 * 4
    rows = []
    for y in range(size):  # bottom-up
        line = blob[offset + y * stride:offset + (y + 1) * stride]
        rows.append([bool(line[x // 8] & (0x80 >> (x % 8))) for x in range(size)])
    return rows[::-1]


def check_palette_image(entry, size, palette, rows):
    blob = entry["blob"]
    header = struct.unpack_from("<IiiHHIIiiII", blob, 0)
    if header[:5] != (40, size, size * 2, 1, 4) or entry["colours"] != 16 or entry["bits"] != 4:
        raise Fault(f"{size} px: not a 16-colour bitmap ({header[:5]}, entry {entry['bits']} bits)")
    colours = [b | (g << 8) | (r << 16) for b, g, r, _ in struct.iter_unpack("<BBBB", blob[40:104])]
    if colours != palette:
        raise Fault(f"{size} px: its palette is not the resource's")
    stride = (size * 4 + 31) // 32 * 4
    pixels = []
    for y in range(size):
        line = blob[104 + y * stride:104 + (y + 1) * stride]
        pixels.append([(line[x // 2] >> (4 if x % 2 == 0 else 0)) & 0xF for x in range(size)])
    pixels = pixels[::-1]
    mask = mask_bits(blob, 104 + stride * size, size)
    shown = [[None if m else p for p, m in zip(prow, mrow)] for prow, mrow in zip(pixels, mask)]
    if shown != rows:
        raise Fault(f"{size} px: its pixels or mask differ from the resource image")


def check_rgba_image(entry, size):
    blob = entry["blob"]
    header = struct.unpack_from("<IiiHHIIiiII", blob, 0)
    if header[:5] != (40, size, size * 2, 1, 32) or entry["bits"] != 32:
        raise Fault(f"{size} px: not a 32-bit bitmap ({header[:5]})")
    alpha = [[blob[40 + (y * size + x) * 4 + 3] for x in range(size)] for y in range(size)][::-1]
    mask = mask_bits(blob, 40 + size * size * 4, size)
    check_alpha(size, alpha)
    if any(m != (a == 0) for arow, mrow in zip(alpha, mask) for a, m in zip(arow, mrow)):
        raise Fault(f"{size} px: its AND mask is not clear exactly where alpha is 0")


def check_alpha(size, alpha):
    values = {a for row in alpha for a in row}
    if alpha[0][0] != 0 or alpha[size - 1][size - 1] != 0 or alpha[size // 2][size // 2] != 255:
        raise Fault(f"{size} px: corners not clear or centre not opaque")
    if not values - {0, 255}:
        raise Fault(f"{size} px: no soft edge (alpha only 0 and 255)")


def png_alpha(blob, size):
    if blob[:8] != b"\x89PNG\r\n\x1a\n":
        raise Fault(f"{size} px: not a PNG")
    pos, idat, header = 8, b"", None
    while pos < len(blob):
        length, kind = struct.unpack_from(">I4s", blob, pos)
        body = blob[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    if header is None or header[:4] != (size, size, 8, 6) or header[6] != 0:
        raise Fault(f"{size} px: the PNG is not {size}x{size} 8-bit RGBA ({header})")
    raw = zlib.decompress(idat)
    stride = size * 4 + 1
    if any(raw[y * stride] != 0 for y in range(size)):
        raise Fault(f"{size} px: this reader knows only unfiltered PNG rows")
    return [[raw[y * stride + 1 + x * 4 + 3] for x in range(size)] for y in range(size)]


def check_file(path, prefix, palette, images):
    listed = entries(path.read_bytes())
    sizes = [(e["width"], e["height"]) for e in listed]
    if sizes != [(s, s) for s in SIZES]:
        raise Fault(f"sizes {sizes}, wanted {SIZES}")
    for entry, size in zip(listed, SIZES):
        if entry["planes"] != 1:
            raise Fault(f"{size} px: {entry['planes']} planes")
        if size in (16, 32):
            check_palette_image(entry, size, palette, images[f"k{prefix}{size}"])
        elif size == 256:
            if entry["bits"] != 32:
                raise Fault("256 px: not listed as 32-bit")
            check_alpha(size, png_alpha(entry["blob"], size))
        else:
            check_rgba_image(entry, size)


def check_with_icotool(icotool, path):
    listed = subprocess.run([icotool, "-l", str(path)], capture_output=True, text=True, check=True).stdout
    found = [(int(w), int(b)) for w, b in re.findall(r"--width=(\d+) --height=\d+ --bit-depth=(\d+)", listed)]
    wanted = [(s, 4 if s in (16, 32) else 32) for s in SIZES]
    if found != wanted:
        raise Fault(f"icotool lists {found}, wanted {wanted}")


def main():
    folder, cpp = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2])
    icotool = sys.argv[3] if len(sys.argv) > 3 and sys.argv[3] else None
    palette, images = resource_images(cpp.read_text(encoding="utf-8"))
    failed = False
    for name, prefix in FILES.items():
        try:
            check_file(folder / name, prefix, palette, images)
            if icotool:
                check_with_icotool(icotool, folder / name)
            print(f"{name}: {', '.join(map(str, SIZES))} px as Windows reads them")
        except (Fault, OSError, subprocess.CalledProcessError) as exc:
            print(f"{name}: {exc}")
            failed = True
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
