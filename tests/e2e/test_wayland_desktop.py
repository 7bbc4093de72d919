#!/usr/bin/python3
"""The program on native Wayland, what a Wayland desktop adds: the accessibility tree,
message boxes and a scaled output as on X11; the view's surface on the frame's; the
window minimised and restored through Weston; the compositor lost; no EGL driver; and
llvmpipe's threads chosen by the output's size."""

import os
import re
import sys
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import vantorel_e2e as e2e  # noqa: E402
from e2e_harness.weston import scene  # noqa: E402
import test_accessibility  # noqa: E402
import test_dialogs  # noqa: E402
import test_scaled_screen  # noqa: E402
import test_start_failures  # noqa: E402


class MenusOnWayland(e2e.WaylandFacts, test_accessibility.Menus):
    pass


class ViewOnWayland(e2e.WaylandFacts, test_accessibility.View):
    pass


class LockPanesOnWayland(e2e.WaylandFacts, test_accessibility.LockPanes):
    pass


class DialogsOnWayland(e2e.WaylandFacts, test_accessibility.Dialogs):
    pass


class MessageBoxesOnWayland(e2e.WaylandFacts, test_dialogs.MessageBoxes):

    @unittest.skip("Wayland has no window icons: the compositor takes them from the desktop entry")
    def test_dialogs_and_boxes_carry_the_program_icon(self):
        pass


class ScaledOutputOnWayland(e2e.WaylandFacts, test_scaled_screen.ScaledScreen):
    scale = test_scaled_screen.SCALE
    screen = "1024x768x24"


class ViewSurface(e2e.WaylandFacts, e2e.VantorelCase):
    """The view's pictures lie on a surface of the program's own over the drawing area."""

    def subsurface(self):
        return next(v for v in scene(self.session)
                    if v["pid"] == self.app.pid and v["role"] == "wl_subsurface")

    def test_the_subsurface_covers_the_drawing_area_and_is_opaque(self):
        self.start_main()
        self.wait_first_frame()
        area = self.frame().find(role="drawing area")
        x1, y1, x2, y2 = self.subsurface()["box"]
        self.assertEqual([x1, y1, x2 - x1, y2 - y1], area.extents)
        self.assertEqual(self.subsurface()["opaque"], (x1, y1, x2, y2), "no alpha in its format")
        self.choose("表示(V)", "ｽﾃｰﾀｽ ﾊﾞｰ(S)")
        self.wait_tree(lambda t: self.status_texts(t) is None, what="the status bar to hide")
        e2e.wait_until(lambda: self.subsurface()["box"][3] > y2,
                       what="the surface to take the status bar's rows")


class MinimiseAndRestore(e2e.WaylandFacts, e2e.VantorelCase):
    """Weston minimises a window on the client's request (GTK's titlebar button, here
    given by the settings' button layout) and its window switcher (Super+Tab) restores
    it. Meanwhile the compositor sends the window no frame callback."""

    def test_the_program_answers_while_minimised_and_draws_on_after_the_restore(self):
        config = os.path.join(self.session.dir, "minimise-config")
        os.makedirs(os.path.join(config, "glib-2.0", "settings"))
        with open(os.path.join(config, "glib-2.0", "settings", "keyfile"), "w") as f:
            f.write("[org/gnome/desktop/wm/preferences]\nbutton-layout=':minimize,close'\n")
        self.start_main(env={"XDG_CONFIG_HOME": config, "GSETTINGS_BACKEND": "keyfile"})
        box = self.wait_first_frame()
        bar = self.tree().children[0].titlebar
        minimise = bar.find_all(role="push button")[0]
        self.click_at(*minimise.centre())
        e2e.wait_until(lambda: not self.windows(), what="the window minimised")
        # Not hung: while no frame comes, the program's loop still answers a screen reader.
        for _ in range(3):
            time.sleep(0.5)
            self.assertEqual(self.status_text(), "ﾚﾃﾞｨ")
        self.assertTrue(self.app.running())
        self.x("xdotool", "keydown", "super", "key", "Tab", "sleep", "0.2", "keyup", "super")
        e2e.wait_until(lambda: self.windows() == [self.main], what="the window restored")
        before = self.view_shot(box)
        e2e.wait_until(lambda: e2e.differing_pixels(before, self.view_shot(box)) > 100,
                       what="the light moving after the restore", interval=0.3)
        self.close_window(self.main)
        self.assertEqual(self.wait_exit(), 0, self.app.stderr())


class LostCompositor(e2e.WaylandFacts, e2e.VantorelTestCase):
    """Ends the class's own Weston, so it holds this one test only."""

    def test_losing_the_compositor_ends_with_status_1_and_says_so_in_japanese(self):
        self.start_program()
        e2e.wait_until(lambda: self.windows(), what="the program's window")
        weston = self.session.procs[1]
        weston.terminate()
        weston.wait(timeout=e2e.TIMEOUT)
        self.assertEqual(self.wait_exit(), 1)
        lines = [line for line in self.app.stderr().splitlines() if line.strip()]
        self.assertEqual(lines, [f"Vantorel: Wayland ﾃﾞｨｽﾌﾟﾚｲ「{self.session.wayland_display}」"
                                 "との接続が切れました。"])


class StartWithoutEgl(e2e.WaylandFacts, test_start_failures.FailedStartCase):
    """No EGL driver means no pixel format: the view names that, as on an X server
    without GLX."""

    def test_the_pixel_format_failure_is_named_and_the_program_ends(self):
        self.start_program(env={"__EGL_VENDOR_LIBRARY_FILENAMES": "/nonexistent.json"})
        first = self.acknowledge(lambda t: "OpenGL" in t or t.startswith("Error"),
                                 "the pixel format message")
        self.assertIn("OpenGL のﾋﾟｸｾﾙ ﾌｫｰﾏｯﾄの設定に失敗しました。", first)
        second = self.acknowledge(lambda t: "空のﾄﾞｷｭﾒﾝﾄ" in t, "the failure message")
        self.assertIn("空のﾄﾞｷｭﾒﾝﾄの作成に失敗しました。", second)
        self.wait_failed_exit()


class RasterizerThreadsCase(e2e.WaylandFacts, e2e.VantorelCase):
    desktop = "wayland-headless"

    def rasterizer_threads(self):
        tasks = os.path.join("/proc", str(self.app.pid), "task")
        names = []
        for task in os.listdir(tasks):
            try:
                with open(os.path.join(tasks, task, "comm")) as f:
                    names.append(f.read().strip())
            except OSError:
                pass
        return sorted(n for n in names if re.fullmatch(r"llvmpipe-\d+", n))

    def expect_threads(self, count):
        self.start_main(env={"LP_NUM_THREADS": None})
        e2e.wait_until(lambda: self.rasterizer_threads() or count == 0, what="the driver's threads")
        time.sleep(0.5)
        self.assertEqual(len(self.rasterizer_threads()), count)


class RasterizerThreadsOnALargeOutput(RasterizerThreadsCase):
    screen = "1920x1080x24"

    def test_a_1920_by_1080_output_gets_the_rules_threads(self):
        self.expect_threads(min(3, max(0, os.cpu_count() - 1)))


class RasterizerThreadsOnASmallOutput(RasterizerThreadsCase):
    screen = "1280x1024x24"

    def test_a_1280_by_1024_output_gets_none(self):
        self.expect_threads(0)


if __name__ == "__main__":
    e2e.main()
