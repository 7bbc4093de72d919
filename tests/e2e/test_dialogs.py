#!/usr/bin/python3
"""Dialogs and message boxes as a user meets them: the file dialogs propose the
document's name and start in its folder, GTK's own texts are Japanese under any
locale, Yes/No boxes answer their letters, every dialog carries the program's icon,
and greyed menu items show their prompts."""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import vantorel_e2e as e2e  # noqa: E402

# GTK's own texts in the file chooser, in English and as its Japanese catalogue has them.
ENGLISH_CHOOSER_TEXTS = {"Name:", "Recent", "Home", "Desktop", "Other Locations", "Name",
                         "Size", "Modified", "Cancel", "Create Folder"}
JAPANESE_CHOOSER_TEXTS = {"ホーム", "他の場所", "更新日時"}


class FileDialogs(e2e.VantorelCase):

    def chooser(self):
        return self.wait_dialog(lambda d: d.role == "file chooser", what="the file dialog")

    def wait_chooser(self, pred, what):
        """Waits until the file dialog satisfies pred (its folder loads asynchronously)."""
        try:
            return self.wait_dialog(lambda d: d.role == "file chooser" and pred(d), what=what)
        except e2e.HarnessError as exc:
            raise e2e.HarnessError(f"{exc}; it shows {self.dialog_texts()!r}") from None

    @staticmethod
    def name_field(chooser):
        fields = chooser.find_all(role="text", pred=lambda n: "editable" in n.states)
        return fields[0].text if fields else None

    @staticmethod
    def current_folder(chooser):
        """The folder the path bar marks as the current one."""
        button = chooser.find(role="toggle button", pred=lambda n: n.checked)
        return button.name if button else None

    @staticmethod
    def all_texts(dialog):
        """Names and texts of everything in the dialog, as the user reads them."""
        return ({e2e.label_text(t) for t in dialog.texts()}
                | {e2e.label_text(n.name) for n in dialog.walk()})

    def cancel(self, chooser):
        self.press_button(chooser, "キャンセル")
        e2e.wait_until(lambda: not self.dialogs(), what="the file dialog to close")

    def test_save_as_proposes_the_name_and_folder_of_the_document(self):
        folder = os.path.join(self.session.dir, "Ablage")
        os.makedirs(folder)
        path = os.path.join(folder, "kugel.txt")
        open(path, "wb").close()
        self.start_with_file(path)
        self.choose("ﾌｧｲﾙ(F)", "名前を付けて保存(A)...")
        chooser = self.wait_chooser(
            lambda d: self.name_field(d) == "kugel.txt" and self.current_folder(d) == "Ablage",
            what="Save As proposing kugel.txt in Ablage")
        self.cancel(chooser)

    def test_an_untitled_document_is_proposed_by_its_title_in_the_current_folder(self):
        self.start_main()
        here = os.path.basename(self.app.dir)  # the program's working folder
        self.choose("ﾌｧｲﾙ(F)", "名前を付けて保存(A)...")
        self.cancel(self.wait_chooser(
            lambda d: self.name_field(d) == "無題" and self.current_folder(d) == here,
            what="Save As proposing 無題 in the current folder"))
        self.choose("ﾌｧｲﾙ(F)", "開く(O)...")
        self.cancel(self.wait_chooser(lambda d: self.current_folder(d) == here,
                                      what="Open starting in the current folder"))

    def test_gtk_texts_are_japanese_under_any_locale(self):
        for lang in ("C.UTF-8", "en_US.UTF-8", "C"):
            with self.subTest(LANG=lang):
                self.start_main(env={"LANG": lang, "LC_ALL": lang if lang == "C" else None})
                self.choose("ﾌｧｲﾙ(F)", "名前を付けて保存(A)...")
                chooser = self.wait_chooser(lambda d: JAPANESE_CHOOSER_TEXTS <= self.all_texts(d),
                                            what="GTK's Japanese texts")
                texts = self.all_texts(chooser)
                self.assertEqual(texts & ENGLISH_CHOOSER_TEXTS, set())
                self.assertIn("名前(N):", texts)
                self.cancel(chooser)
                self.app.kill()


class MessageBoxes(e2e.VantorelCase):

    def question(self):
        return self.wait_dialog(lambda d: any("上書き保存しますか" in t for t in d.texts()),
                                what="the question before replacing the file")

    def test_yes_no_box_answers_y_and_n_without_alt(self):
        path = os.path.join(self.session.dir, "inhalt.txt")
        with open(path, "wb") as f:
            f.write(b"keep me\n")
        self.start_with_file(path)
        for key, kept in (("n", True), ("y", False)):
            with self.subTest(key=key):
                self.key("ctrl+s", wid=self.main)
                box = self.question()
                self.focus(self.wait_other_window("the question's window"))
                self.x("xdotool", "key", key)  # the bare letter, no Alt
                e2e.wait_until(lambda: not self.dialogs(), what=f"{key!r} to answer the box")
                with open(path, "rb") as f:
                    self.assertEqual(f.read() == b"keep me\n", kept)
                del box

    def test_dialogs_and_boxes_carry_the_program_icon(self):
        # Before any main window: the refused command line.
        self.start_program(["--unbekannt"])
        box = self.wait_dialog(what="the refusal")
        wid = e2e.wait_until(lambda: next(iter(self.windows()), None), what="the box's window")
        self.assertIn("Icon (32 x 32)", self.icon_property(wid))
        self.press_button(box, "OK")
        self.wait_exit()
        # With the main window: the About box and the file dialog.
        self.start_main()
        for menu, item in (("ﾍﾙﾌﾟ(H)", "Vantorel のﾊﾞｰｼﾞｮﾝ情報(A)..."),
                           ("ﾌｧｲﾙ(F)", "開く(O)...")):
            with self.subTest(item=item):
                self.choose(menu, item)
                dialog = self.wait_dialog(what=item)
                wid = self.wait_other_window(f"the window of {item}")
                self.assertIn("Icon (32 x 32)", self.icon_property(wid))
                self.key("Escape", wid=wid)
                e2e.wait_until(lambda: not self.dialogs(), what=f"{item} to close")
                del dialog

    def icon_property(self, wid):
        return self.x("xprop", "-id", str(wid), "_NET_WM_ICON").decode(errors="replace")


class GreyedMenuItems(e2e.VantorelCase):

    PROMPTS = [("元に戻す(U)", "直前に行った動作を元に戻す"),
               ("切り取り(T)", "選択範囲を切り取ってｸﾘｯﾌﾟﾎﾞｰﾄﾞに保存"),
               ("ｺﾋﾟｰ(C)", "選択範囲をｺﾋﾟｰしてｸﾘｯﾌﾟﾎﾞｰﾄﾞに保存"),
               ("貼り付け(P)", "ｸﾘｯﾌﾟﾎﾞｰﾄﾞの内容を貼り付け")]

    def test_greyed_items_show_their_prompts_and_do_nothing(self):
        self.start_main()
        self.wait_status_text("ﾚﾃﾞｨ")
        items = self.open_menu("編集(E)")
        for label, prompt in self.PROMPTS:
            with self.subTest(item=label, by="mouse"):
                item = self.find_item(items, label)
                self.assertFalse(item.sensitive, f"{label} is greyed")
                self.hover(*item.centre())
                self.wait_status_text(prompt)
        # The keyboard walks through them too, from the last back to the first.
        for label, prompt in reversed(self.PROMPTS[:-1]):
            with self.subTest(item=label, by="keyboard"):
                self.key("Up")
                self.wait_status_text(prompt)
        # Choosing a greyed item does nothing: the menu stays open, no dialog, same title.
        self.key("Return")
        self.click_at(*self.find_item(items, "ｺﾋﾟｰ(C)").centre())
        self.wait_status_text("選択範囲をｺﾋﾟｰしてｸﾘｯﾌﾟﾎﾞｰﾄﾞに保存")
        self.assertTrue(all(i.showing for i in self.open_items("編集(E)")), "the menu is open")
        self.close_menu("編集(E)")
        self.wait_status_text("ﾚﾃﾞｨ")
        self.assert_no_dialog()
        self.assertEqual(self.title(self.main), e2e.UNTITLED_TITLE)

    def open_items(self, menu_label):
        return [i for i in self._items(self._top_menu(self.tree(), menu_label))
                if i.role != "separator"]


if __name__ == "__main__":
    e2e.main()
