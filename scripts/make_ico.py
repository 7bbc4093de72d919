#!/usr/bin/env python3
"""Writes the program's icons as Windows .ico files, drawn by scripts/make_icons.py.

Each icon holds the sizes Windows asks for at the common display scales: 16, 20, 24, 32,
40, 48, 64 and 256 px. The 16 and 32 px images are the program's own icon resources, in
16 colours with their transparency masks; the others are in 32-bit colour with an alpha
channel (and the mask the format requires), the 256 px one as a PNG, as Windows keeps
its large icons.

Usage: scripts/make_ico.py OUTPUT_DIR   (Python 3 standard library only)
Writes OUTPUT_DIR/Vantorel.ico (icon 128) and OUTPUT_DIR/VantorelDoc.ico (icon 129).
"""

import pathlib
import struct
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
import make_icons  # noqa: E402

SIZES = (16, 20, 24, 32, 40, 48, 64, 256)
RESOURCE_SIZES = (16, 32)  # where the 16-colour resource images are
PNG_SIZES = (256,)

# Per file: the 16-colour drawing and the full-colour one.
ICONS = {
    "Vantorel.ico": (make_icons.draw_sphere_icon, make_icons.draw_sphere_rgba),
    "VantorelDoc.ico": (make_icons.draw_document_icon, make_icons.draw_document_rgba),
}


def padded(data, stride):
    return data + b"\0" * (stride - len(data))


def mask_rows(clear):
    """The 1-bit AND mask, bottom-up: a set bit where the pixel is clear."""
    size = len(clear)
    stride = (size + 31) // 32 * 4
    mask = b""
    for row in reversed(clear):
        bits = bytearray((size + 7) // 8)
        for x, transparent in enumerate(row):
            if transparent:
                bits[x // 8] |= 0x80 >> (x % 8)
        mask += padded(bytes(bits), stride)
    return mask


def bitmap_header(size, bits, colours):
    # The height counts the colour rows and the mask rows.
    return struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, bits, 0, 0, 0, 0, colours, 0)


def palette_bitmap(rows):
    """BITMAPINFOHEADER, palette, 4-bit colour rows and the mask, bottom-up."""
    size = len(rows)
    colours = b"".join(struct.pack("<BBBB", c & 0xFF, (c >> 8) & 0xFF, c >> 16, 0)
                       for c in make_icons.PALETTE)
    stride = (size * 4 + 31) // 32 * 4
    pixels = b""
    for row in reversed(rows):
        indices = [0 if i is None else i for i in row]
        pixels += padded(bytes((indices[x] << 4) | indices[x + 1] for x in range(0, size, 2)),
                         stride)
    clear = [[i is None for i in row] for row in rows]
    return bitmap_header(size, 4, 16) + colours + pixels + mask_rows(clear)


def rgba_bitmap(rows):
    """BITMAPINFOHEADER, 32-bit BGRA rows and the mask, bottom-up."""
    pixels = b"".join(bytes((b, g, r, a)) for row in reversed(rows) for r, g, b, a in row)
    clear = [[pixel[3] == 0 for pixel in row] for row in rows]
    return bitmap_header(len(rows), 32, 0) + pixels + mask_rows(clear)


def image(size, draw_palette, draw_rgba):
    """(colour count, bits per pixel, data) of one image of the icon."""
    if size in RESOURCE_SIZES:
        return 16, 4, palette_bitmap(draw_palette(size))
    if size in PNG_SIZES:
        return 0, 32, make_icons.encode_png(draw_rgba(size))
    return 0, 32, rgba_bitmap(draw_rgba(size))


def ico(draw_palette, draw_rgba):
    images = [(size,) + image(size, draw_palette, draw_rgba) for size in SIZES]
    out = struct.pack("<HHH", 0, 1, len(images))
    offset = 6 + 16 * len(images)
    for size, colours, bits, data in images:
        # A side of 256 is written as 0.
        out += struct.pack("<BBBBHHII", size % 256, size % 256, colours, 0, 1, bits, len(data),
                           offset)
        offset += len(data)
    return out + b"".join(data for _, _, _, data in images)


def main():
    output = pathlib.Path(sys.argv[1])
    output.mkdir(parents=True, exist_ok=True)
    for file_name, drawings in ICONS.items():
        (output / file_name).write_bytes(ico(*drawings))


if __name__ == "__main__":
    main()
