#!/usr/bin/python3
"""What the system's accessibility tells a screen reader on Windows: through MSAA
(AccessibleObjectFromWindow) the view pane's name follows the shading mode, and the About
box and a message box are dialogs whose name is their caption and whose texts are
readable; through UI Automation the view is an image with its name and description.

Wine 8's standard objects give every window's client the role ROLE_SYSTEM_CLIENT and no
STATE_SYSTEM_DEFAULT, where Windows gives a "#32770" window ROLE_SYSTEM_DIALOG, its
statics ROLE_SYSTEM_STATICTEXT and a default push button STATE_SYSTEM_DEFAULT: the dialog
role is checked here through the window class that Windows derives it from."""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import wine_e2e as e2e  # noqa: E402

ABOUT = "Vantorelのﾊﾞｰｼﾞｮﾝ情報"
ID_VIEW_FLAT, ID_VIEW_GOURAUD, ID_VIEW_PHONG, ID_APP_ABOUT = 32771, 32772, 32773, 57664
IMAGE_CONTROL_TYPE = "50006"  # UIA_ImageControlTypeId


class Accessible(e2e.WineCase):

    def accessible(self, window):
        """(name of the window, [names of its child windows]) through MSAA."""
        answer = self.inspect("accessible", window)
        rows = answer.rows_of("object")
        self.assertNotEqual(rows[0][0], "unavailable", f"no accessible object for {window!r}")
        return rows[0][2], [row[2] for row in answer.rows_of("child") if len(row) > 2]

    def view_name(self):
        return self.accessible("view")[0]

    def dialog_class(self, title):
        return [w[0] for w in self.windows() if w[2] == title]

    def test_view_pane_is_named_after_its_shading(self):
        self.start_and_wait()
        e2e.wait_until(lambda: self.view_name() == "3D ビュー (フォンシェーディング)",
                       what="the view named for Phong shading")
        for command, shading in ((ID_VIEW_FLAT, "フラットシェーディング"),
                                 (ID_VIEW_GOURAUD, "グーロシェーディング"),
                                 (ID_VIEW_PHONG, "フォンシェーディング")):
            with self.subTest(shading=shading):
                self.command(command)
                e2e.wait_until(lambda: self.view_name() == f"3D ビュー ({shading})",
                               what=f"the view named for {shading}; it is {self.view_name()!r}")
        self.assertEqual(self.exit_by_menu(), 0)

    def automation(self):
        """The view's name, help text and control type through UI Automation."""
        rows = self.inspect("automation", "view").rows
        self.assertNotEqual(rows[0][0], "unavailable", f"no UI Automation element: {rows}")
        return {row[0]: row[1] for row in rows if row[0] in ("name", "help", "type")}

    def test_ui_automation_tells_the_views_name_description_and_type(self):
        """An image (UIA_ImageControlTypeId) named by its shading, its description as help
        text. Wine 8 reads these from the program's provider; what Windows takes from the
        window itself (class name, window handle, keyboard focus) and the localized control
        type Wine 8 answers as not supported."""
        self.start_and_wait()
        common = "青い大きな球と赤い小さな球を、周りを回る光源が照らしています。"
        for command, shading, detail in (
                (ID_VIEW_FLAT, "フラットシェーディング", "面ごとに一色で塗っています。"),
                (ID_VIEW_GOURAUD, "グーロシェーディング", "頂点ごとの明るさをなめらかにつないでいます。"),
                (ID_VIEW_PHONG, "フォンシェーディング", "画素ごとに光を計算し、つやのある光り方をしています。")):
            with self.subTest(shading=shading):
                self.command(command)
                wanted = {"name": f"3D ビュー ({shading})", "help": f"{common}{shading}: {detail}",
                          "type": IMAGE_CONTROL_TYPE}
                e2e.wait_until(lambda: self.automation() == wanted,
                               what=f"the view's element for {shading}; it is {self.automation()!r}")
        self.assertEqual(self.exit_by_menu(), 0)

    def test_about_box_is_a_dialog_named_by_its_caption(self):
        self.start_and_wait()
        self.command(ID_APP_ABOUT)
        self.wait_dialog(ABOUT)
        self.assertEqual(self.dialog_class(ABOUT), ["#32770"])
        name, children = self.accessible(ABOUT)
        self.assertEqual(name, ABOUT)
        self.assertIn(e2e.config.ABOUT_VERSION_TEXT, children)
        self.assertIn("OK", children)
        self.inspect("click", ABOUT, "OK")
        self.wait_dialog_gone(ABOUT)

    def test_message_box_is_a_dialog_with_its_text_readable(self):
        missing = self.session.unix_to_windows(os.path.join(self.session.dir, "fehlt.vant"))
        self.start_program([missing])
        self.wait_dialog("Vantorel", what="the message about the missing file")
        self.assertEqual(self.dialog_class("Vantorel"), ["#32770"])
        name, children = self.accessible("Vantorel")
        self.assertEqual(name, "Vantorel")
        self.assertTrue(any("fehlt.vant" in c and "開けませんでした" in c for c in children), children)
        self.assertIn("OK", children)
        texts = [row for row in self.inspect("dialog", "Vantorel").rows_of("control")
                 if row[1] == "Static" and "fehlt.vant" in row[3]]
        self.assertEqual([row[0] for row in texts], ["65535"],
                         "the text is the static control 0xFFFF, as in the system's boxes")
        self.inspect("click", "Vantorel", "OK")
        self.assertNotEqual(self.app.wait_exit(e2e.TIMEOUT), 0, "a failed start-up ends with a non-zero status")


if __name__ == "__main__":
    e2e.main()
