#!/usr/bin/python3
"""The program on a scaled screen (GDK_SCALE=2, as on a HiDPI laptop): the window keeps
its size in the desktop's units, and the view's pixels are the scene at full device
resolution, from the first device row below the menu bar to the last above the status
bar, with nothing of it in the menu bar or the status bar.

Where the spheres must be is computed here from the scene's own figures (camera at
(0, 0, 5), 60 degrees vertical field of view, the view's aspect), not taken from the
program: a centre's pixel by projection, a silhouette by casting each pixel's ray."""

import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import vantorel_e2e as e2e  # noqa: E402

SCALE = 2
CLEAR_GREY = (173, 173, 173)  # 0.68 of 255, as at scale 1
EYE = (0.0, 0.0, 5.0)
FOCAL = 1 / math.tan(math.radians(30))  # cot of half the 60 degree vertical field of view
BLUE = ((-1.0, 0.0, 0.0), 2.0)  # centre, radius
RED = ((2.0, 0.0, -1.0), 1.0)
# The silhouettes are polygons of the tessellated spheres: within a few device pixels of
# the true spheres. A view drawn at logical size would be hundreds of pixels off.
EDGE_TOLERANCE = 3


def project(point, width, height):
    """Pixel (x from the left, y from the top) of a world point in a view of that size."""
    e = [p - q for p, q in zip(point, EYE)]
    aspect = width / height
    return ((FOCAL / aspect * e[0] / -e[2] + 1) * width / 2,
            (1 - FOCAL * e[1] / -e[2]) * height / 2)


def ray_hits(sphere, x, y, width, height):
    """Whether the ray through pixel (x, y)'s centre meets the sphere."""
    centre, radius = sphere
    aspect = width / height
    d = [((x + 0.5) / width * 2 - 1) * aspect / FOCAL, (1 - (y + 0.5) / height * 2) / FOCAL, -1.0]
    length = math.sqrt(sum(v * v for v in d))
    d = [v / length for v in d]
    oc = [p - q for p, q in zip(EYE, centre)]
    b = sum(p * q for p, q in zip(oc, d))
    return b * b - (sum(v * v for v in oc) - radius * radius) >= 0


def span(hit, count):
    """First and last index in range(count) for which hit holds."""
    inside = [i for i in range(count) if hit(i)]
    return (inside[0], inside[-1]) if inside else None


# The light's specular highlight can pass over a centre and whiten it, so a sphere's colour
# is told by which channel leads, not by how far.
def is_blue(r, g, b):
    return b > r + 10 and b >= g


def is_red(r, g, b):
    return r > b + 10 and r >= g


# The centre and four points around it, off any one highlight.
CENTRE_PROBES = ((0, 0), (-12, 0), (12, 0), (0, -12), (0, 12))


def drawn_by_gl(r, g, b):
    """The clear colour or the spheres' colours (widgets are near-white and grey)."""
    return e2e.is_clear_grey(r, g, b) or b > r + 40 or r > g + 40


class ScaledScreen(e2e.VantorelCase):

    def start_scaled(self):
        """The program on a desktop of that scale (on X11, through GDK_SCALE)."""
        wid = self.start_main(env=None if self.session.wayland else {"GDK_SCALE": str(SCALE)})
        self.wait_first_frame()
        return wid

    def layout(self):
        """Device boxes in the main window of the view (the drawing area), the menu bar
        and the status bar. AT-SPI gives widgets' extents in logical units."""
        frame = self.frame(self.tree())
        fx, fy = frame.extents[:2]

        def device_box(node):
            self.assertIsNotNone(node, "the frame's widgets are in the accessible tree")
            x, y, w, h = node.extents
            return ((x - fx) * SCALE, (y - fy) * SCALE, w * SCALE, h * SCALE)
        return tuple(device_box(frame.find(role=role))
                     for role in ("drawing area", "menu bar", "status bar"))

    def wait_view_filled(self, width=None):
        """Waits until the grey of a drawn frame spans the view's whole device area (and
        the view has that width); returns the view's box and the window's picture."""
        def filled():
            view = self.layout()[0]
            if width is not None and view[2] != width:
                return None
            img = self.screenshot(self.main)
            return (view, img) if img.bbox(e2e.is_clear_grey) == view else None
        try:
            return e2e.wait_until(filled, what="the scene to fill the view")
        except e2e.HarnessError as exc:
            img = self.screenshot(self.main)
            raise e2e.HarnessError(f"{exc}; view {self.layout()[0]}, grey spans "
                                   f"{img.bbox(e2e.is_clear_grey)} "
                                   f"(saved as {self.keep(img, 'not-filled')})") from None

    @staticmethod
    def scene_faults(view):
        """What in the view's pixels differs from the scene drawn for its device size."""
        w, h = view.width, view.height
        faults = []
        for x, y in ((0, 0), (w - 1, 0), (0, h - 1), (w - 1, h - 1), (w // 2, 0)):
            if view.pixel(x, y) != CLEAR_GREY:
                faults.append(f"background at {x},{y} is {view.pixel(x, y)}")

        blue = [round(c) for c in project(BLUE[0], w, h)]
        red = [round(c) for c in project(RED[0], w, h)]
        for name, centre, colour_of in (("blue", blue, is_blue), ("red", red, is_red)):
            if not any(colour_of(*view.pixel(centre[0] + dx, centre[1] + dy))
                       for dx, dy in CENTRE_PROBES):
                faults.append(f"the {name} sphere's centre {centre} is {view.pixel(*centre)}")

        def scene(x, y):
            return e2e.is_scene(*view.pixel(x, y))

        def either(x, y):
            return ray_hits(BLUE, x, y, w, h) or ray_hits(RED, x, y, w, h)
        row = blue[1]  # both centres lie at the camera's height
        edges = (
            ("the spheres' row", span(lambda x: scene(x, row), w),
             span(lambda x: either(x, row), w)),
            ("the blue sphere's column", span(lambda y: scene(blue[0], y), h),
             span(lambda y: ray_hits(BLUE, blue[0], y, w, h), h)),
            ("the red sphere's column", span(lambda y: scene(red[0], y), h),
             span(lambda y: ray_hits(RED, red[0], y, w, h), h)),
        )
        for what, seen, expected in edges:
            if seen is None or any(abs(s - e) > EDGE_TOLERANCE for s, e in zip(seen, expected)):
                faults.append(f"on {what} the scene spans {seen}, the spheres {expected}")
        return faults

    @staticmethod
    def bar_faults(img, bars):
        """GL pixels in a bar, or a bar that shows no text."""
        faults = []
        for name, box in bars:
            strip = img.crop(*box)
            gl = strip.bbox(drawn_by_gl)
            if gl is not None:
                faults.append(f"GL pixels in the {name} at {gl}")
            if strip.bbox(lambda r, g, b: max(r, g, b) < 100) is None:
                faults.append(f"the {name} shows no text")
        return faults

    def assert_scene_and_bars(self, box, img):
        _, menu_bar, status_bar = self.layout()
        faults = self.scene_faults(img.crop(*box)) + self.bar_faults(
            img, (("menu bar", menu_bar), ("status bar", status_bar)))
        if faults:
            self.fail(f"in a {box[2]}x{box[3]} view at {box[:2]}: " + "; ".join(faults)
                      + f" (saved as {self.keep(img, 'window')})")

    def test_outer_size_is_logical_and_the_view_is_the_scene_in_device_pixels(self):
        wid = self.start_scaled()
        _, _, width, height = self.geometry(wid)
        self.assertEqual((width, height), (640 * SCALE, 480 * SCALE))
        box, img = self.wait_view_filled()
        _, menu_bar, status_bar = self.layout()
        self.assertEqual(box[0], 0)
        self.assertEqual(box[2], width, "the view spans the window's width")
        self.assertEqual(box[1], menu_bar[1] + menu_bar[3], "the view starts below the menu bar")
        self.assertLessEqual(box[1] + box[3], status_bar[1], "the view ends above the status bar")
        self.assert_scene_and_bars(box, img)

    def test_the_view_fills_again_after_a_resize(self):
        wid = self.start_scaled()
        self.resize_window(wid, 1000, 700)
        self.assert_scene_and_bars(*self.wait_view_filled(width=1000))


if __name__ == "__main__":
    e2e.main()
