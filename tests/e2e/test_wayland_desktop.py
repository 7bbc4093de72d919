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
from e2e_harness.weston import ProtocolLog, scene  # noqa: E402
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

    def test_the_subsurface_covers_the_drawing_area_and_is_opaque(self):
        self.start_main()
        self.wait_first_frame()
        area = self.frame().find(role="drawing area")
        x1, y1, x2, y2 = self.view_surface()["box"]
        self.assertEqual([x1, y1, x2 - x1, y2 - y1], area.extents)
        self.assertEqual(self.view_surface()["opaque"], (x1, y1, x2, y2), "no alpha in its format")
        self.choose("表示(V)", "ｽﾃｰﾀｽ ﾊﾞｰ(S)")
        self.wait_tree(lambda t: self.status_texts(t) is None, what="the status bar to hide")
        e2e.wait_until(lambda: self.view_surface()["box"][3] > y2,
                       what="the surface to take the status bar's rows")

    def test_the_pointer_over_the_view_is_on_the_frames_surface(self):
        """The subsurface's input region is empty, so Weston gives the pointer over the
        view to the frame's surface, where GTK's widgets get it: GTK ignores the pointer
        on a surface it did not make."""
        with ProtocolLog(self.session) as log:
            self.start_main()
            self.wait_first_frame()
            program = e2e.wait_until(lambda: log.client_of_toplevel(e2e.UNTITLED_TITLE),
                                     what="the program's client in the protocol dump")
            self.hover(2, 2)
            e2e.wait_until(lambda: log.pointer_focus()[0] not in (None, program),
                           what="the pointer on the desktop's background")
            self.hover(*self.frame().find(role="drawing area").centre())
            surface = e2e.wait_until(lambda: log.pointer_focus()[0] == program and log.pointer_focus()[1],
                                     what="the pointer on the program's window")
        self.assertEqual(surface, self.main, "the pointer is on the frame's surface, not the view's")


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


class ViewOffTheOutput(e2e.WaylandFacts, e2e.VantorelCase):
    """Weston sends no frame callback to a surface on no output. With the window dragged
    down until its view lies below the output's edge, its titlebar still on the output
    (so GDK's frame clock goes on), the view swaps on: with a swap interval of 1 Mesa
    would wait in the second swap for the first one's frame callback, and the program
    would hang."""

    def test_the_view_swaps_on_and_the_program_answers_while_the_view_is_off_the_output(self):
        with ProtocolLog(self.session) as log:
            self.start_main()
            box = self.wait_first_frame()
            program = e2e.wait_until(lambda: log.client_of_toplevel(e2e.UNTITLED_TITLE),
                                     what="the program's client in the protocol dump")
            view = self.view_surface()["sid"]
            down = (int(self.screen.split("x")[1]) + 20 - self.view_surface()["box"][1]) * self.scale
            self.move_window(self.main, 0, down)
            e2e.wait_until(lambda: not self.view_surface()["on_output"], what="the view off the output")
            self.assertTrue(self.windows(), "the frame's top stays on the output")
            off = len(log.text())
            e2e.wait_until(lambda: log.requests(program, f"wl_surface@{view}.commit()", since=off) >= 3,
                           what="three swaps of the view off the output")
            self.assertEqual(self.status_text(), "ﾚﾃﾞｨ")
        self.move_window(self.main, 0, -down)
        before = self.view_shot(box)
        e2e.wait_until(lambda: e2e.differing_pixels(before, self.view_shot(box)) > 100,
                       what="the light moving back on the output", interval=0.3)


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
