#!/usr/bin/python3
"""The program on native Wayland: Weston's X11 backend shows the session on a private
Xvfb, and the program gets only the compositor's socket (no X display, no Xwayland), so it
cannot fall back to X. The cases of the X11 modules that matter run here again, with
menus used by keyboard."""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import vantorel_e2e as e2e  # noqa: E402
import test_about  # noqa: E402
import test_animation  # noqa: E402
import test_smoke  # noqa: E402
import test_startup  # noqa: E402


class ShortSessionOnWayland(e2e.WaylandFacts, test_smoke.ShortSession):
    pass


class StartOnWayland(e2e.WaylandFacts, test_startup.StartWithoutArguments):
    pass


class CloseBoxOnWayland(e2e.WaylandFacts, test_startup.CloseBox):
    pass


class AnimationOnWayland(e2e.WaylandFacts, test_animation.Animation):
    pass


class ShadingModesOnWayland(e2e.WaylandFacts, test_animation.ShadingModes):
    pass


class AboutBoxOnWayland(e2e.WaylandFacts, test_about.AboutBox):
    pass


if __name__ == "__main__":
    e2e.main()
