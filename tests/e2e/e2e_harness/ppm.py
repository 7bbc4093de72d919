"""Pictures as the tests compare them: a P6 PPM codec and pixel counts."""

from .config import HarnessError


class Image:
    """An RGB picture read from a PPM (P6, maxval 255)."""

    def __init__(self, width, height, data):
        self.width = width
        self.height = height
        self.data = data  # bytes, 3 per pixel, row-major

    @classmethod
    def from_ppm(cls, blob):
        pos = 0
        fields = []
        while len(fields) < 4:
            while blob[pos:pos + 1].isspace():
                pos += 1
            if blob[pos:pos + 1] == b"#":
                while blob[pos:pos + 1] not in (b"\n", b""):
                    pos += 1
                continue
            start = pos
            while not blob[pos:pos + 1].isspace():
                pos += 1
            fields.append(blob[start:pos])
        pos += 1  # the single whitespace byte before the raster
        magic, w, h, maxval = fields[0], int(fields[1]), int(fields[2]), int(fields[3])
        if magic != b"P6" or maxval != 255:
            raise HarnessError(f"unexpected picture format {magic!r}/{maxval}")
        data = blob[pos:pos + w * h * 3]
        if len(data) != w * h * 3:
            raise HarnessError("truncated picture")
        return cls(w, h, data)

    def pixel(self, x, y):
        i = (y * self.width + x) * 3
        return tuple(self.data[i:i + 3])

    def crop(self, x, y, w, h):
        rows = []
        for yy in range(y, y + h):
            i = (yy * self.width + x) * 3
            rows.append(self.data[i:i + w * 3])
        return Image(w, h, b"".join(rows))

    def row(self, y):
        i = y * self.width * 3
        return self.data[i:i + self.width * 3]

    def pixels(self):
        d = self.data
        for i in range(0, len(d), 3):
            yield (d[i], d[i + 1], d[i + 2])

    def save_ppm(self, path):
        with open(path, "wb") as f:
            f.write(b"P6\n%d %d\n255\n" % (self.width, self.height))
            f.write(self.data)

    def bbox(self, predicate):
        """Bounding box (x, y, w, h) of the pixels for which predicate holds."""
        x0 = y0 = None
        x1 = y1 = -1
        for y in range(self.height):
            row = self.row(y)
            for x in range(self.width):
                if predicate(row[3 * x], row[3 * x + 1], row[3 * x + 2]):
                    if x0 is None or x < x0:
                        x0 = x
                    if y0 is None:
                        y0 = y
                    if x > x1:
                        x1 = x
                    y1 = y
        if x0 is None:
            return None
        return (x0, y0, x1 - x0 + 1, y1 - y0 + 1)


def differing_pixels(a, b, mask=None, tolerance=0):
    """Number of pixels whose channels differ by more than tolerance.

    mask, if given, is a predicate (r, g, b) applied to both pictures' pixels:
    only pixels where it holds in either picture are compared."""
    if (a.width, a.height) != (b.width, b.height):
        raise HarnessError(f"pictures differ in size: {a.width}x{a.height} vs {b.width}x{b.height}")
    da, db = a.data, b.data
    count = 0
    for i in range(0, len(da), 3):
        pa = (da[i], da[i + 1], da[i + 2])
        pb = (db[i], db[i + 1], db[i + 2])
        if mask is not None and not (mask(*pa) or mask(*pb)):
            continue
        if max(abs(pa[0] - pb[0]), abs(pa[1] - pb[1]), abs(pa[2] - pb[2])) > tolerance:
            count += 1
    return count


def distinct_colours(img, mask=None):
    seen = set()
    for p in img.pixels():
        if mask is None or mask(*p):
            seen.add(p)
    return len(seen)
