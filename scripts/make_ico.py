#!/usr/bin/env python3
"""Writes the program's icons as Windows .ico files from app/icons_data.cpp.

The C++ data (written by scripts/make_icons.py) is the one source of the icons; this
reads its palette and images and writes each icon with its 32x32 and 16x16 images as
16-colour bitmaps with their transparency masks, as icon resources hold them.

Usage: scripts/make_ico.py ICONS_DATA_CPP OUTPUT_DIR   (Python 3 standard library only)
Writes OUTPUT_DIR/Vantorel.ico (icon 128) and OUTPUT_DIR/VantorelDoc.ico (icon 129).
"""

import pathlib
import re
import struct
import sys

ICONS = {"Vantorel.ico": ("kApp32", "kApp16"), "VantorelDoc.ico": ("kDocument32", "kDocument16")}


def parse(text):
    palette_block = re.search(r"kIconPalette\[16\] = \{(.*?)\};", text, re.S).group(1)
    palette = [int(v, 16) for v in re.findall(r"0x([0-9A-Fa-f]{6})", palette_block)]
    images = {}
    for name, body in re.findall(r"constexpr IconArt<\d+> (\w+)\((.*?)\);", text, re.S):
        rows = re.findall(r'"([0-9A-F.]+)"', body)
        images[name] = [[None if c == "." else int(c, 16) for c in row] for row in rows]
    return palette, images


def padded(data, stride):
    return data + b"\0" * (stride - len(data))


def bitmap(rows, palette):
    """BITMAPINFOHEADER, palette, 4-bit colour rows and 1-bit mask rows, bottom-up."""
    size = len(rows)
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 4, 0, 0, 0, 0, 16, 0)
    colours = b"".join(struct.pack("<BBBB", c & 0xFF, (c >> 8) & 0xFF, c >> 16, 0) for c in palette)
    colour_stride = (size * 4 + 31) // 32 * 4
    mask_stride = (size + 31) // 32 * 4
    pixels = b""
    mask = b""
    for row in reversed(rows):
        indices = [0 if i is None else i for i in row]
        pixels += padded(bytes((indices[x] << 4) | indices[x + 1] for x in range(0, size, 2)), colour_stride)
        bits = bytearray((size + 7) // 8)
        for x, index in enumerate(row):
            if index is None:
                bits[x // 8] |= 0x80 >> (x % 8)
        mask += padded(bytes(bits), mask_stride)
    return header + colours + pixels + mask


def ico(images, palette):
    blobs = [bitmap(rows, palette) for rows in images]
    out = struct.pack("<HHH", 0, 1, len(blobs))
    offset = 6 + 16 * len(blobs)
    for rows, blob in zip(images, blobs):
        size = len(rows)
        out += struct.pack("<BBBBHHII", size % 256, size % 256, 16, 0, 1, 4, len(blob), offset)
        offset += len(blob)
    return out + b"".join(blobs)


def main():
    source, output = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2])
    palette, images = parse(source.read_text(encoding="utf-8"))
    output.mkdir(parents=True, exist_ok=True)
    for file_name, names in ICONS.items():
        (output / file_name).write_bytes(ico([images[n] for n in names], palette))


if __name__ == "__main__":
    main()
