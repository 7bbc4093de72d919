#!/usr/bin/python3
"""Checks that the application's scalable icon, rendered by GTK's image loader (GdkPixbuf
with its SVG loader) at each size the icon theme has a PNG for, looks like that PNG: the
same disc (alpha) and, pixel by pixel, nearly the same colours. The SVG's gradients stand
in for the PNGs' per-pixel shading, so they differ a little everywhere; a missing layer, a
moved highlight or a flat fill differs by about twice as much.

Usage: check_scalable_icon.py HICOLOR_DIR   (exit 77 when GdkPixbuf cannot read SVG)
"""

import pathlib
import sys

try:
    import gi
    gi.require_version("GdkPixbuf", "2.0")
    from gi.repository import GdkPixbuf, GLib
except (ImportError, ValueError) as exc:
    print(f"GdkPixbuf is not available: {exc}")
    sys.exit(77)

SIZES = (16, 32, 48, 64, 128, 256)
MEAN_COLOUR_LIMIT = 14.0  # mean difference of premultiplied colour, of 255
MEAN_ALPHA_LIMIT = 3.0    # mean difference of alpha, of 255


def rgba(pixbuf):
    """Rows of (r, g, b, a) of a pixbuf with alpha."""
    data, stride, channels = pixbuf.get_pixels(), pixbuf.get_rowstride(), pixbuf.get_n_channels()
    if channels != 4:
        raise SystemExit(f"an image without alpha ({channels} channels)")
    return [[tuple(data[y * stride + x * 4:y * stride + x * 4 + 4])
             for x in range(pixbuf.get_width())] for y in range(pixbuf.get_height())]


def differences(a, b):
    """Mean differences of premultiplied colour and of alpha between two pictures."""
    colour = alpha = 0.0
    count = 0
    for row_a, row_b in zip(a, b):
        for pa, pb in zip(row_a, row_b):
            colour += sum(abs(pa[k] * pa[3] - pb[k] * pb[3]) for k in range(3)) / 255.0 / 3.0
            alpha += abs(pa[3] - pb[3])
            count += 1
    return colour / count, alpha / count


def main():
    hicolor = pathlib.Path(sys.argv[1])
    svg = hicolor / "scalable" / "apps" / "vantorel.svg"
    failures = []
    for size in SIZES:
        try:
            rendered = GdkPixbuf.Pixbuf.new_from_file_at_size(str(svg), size, size)
        except GLib.Error as exc:
            if "format" in str(exc).lower():
                print(f"GdkPixbuf has no SVG loader: {exc}")
                sys.exit(77)
            raise
        png = GdkPixbuf.Pixbuf.new_from_file(str(hicolor / f"{size}x{size}" / "apps" / "vantorel.png"))
        if (rendered.get_width(), rendered.get_height()) != (size, size):
            failures.append(f"{size}: the SVG renders at {rendered.get_width()}x{rendered.get_height()}")
            continue
        colour, alpha = differences(rgba(rendered), rgba(png))
        print(f"{size}x{size}: mean colour difference {colour:.1f}, alpha {alpha:.2f}")
        if colour > MEAN_COLOUR_LIMIT or alpha > MEAN_ALPHA_LIMIT:
            failures.append(f"{size}: colour {colour:.1f} (limit {MEAN_COLOUR_LIMIT}), "
                            f"alpha {alpha:.2f} (limit {MEAN_ALPHA_LIMIT})")
    if failures:
        print("the scalable icon does not look like the PNGs:\n  " + "\n  ".join(failures))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
