"""Driving the program's open and save dialogs as a user does: the File menu, a typed
path and Return. Mixed into test cases derived from vantorel_e2e.VantorelCase."""

import vantorel_e2e as e2e


class FileDialogs:

    def wait_chooser(self):
        """Waits for the file dialog (a second top-level window) and focuses it."""
        wid = self.wait_other_window("the file dialog")
        self.wait_dialog(what="the file dialog in the accessible tree")
        self.focus(wid)
        return wid

    def path_typed(self, path):
        """True once the dialog's name or location field holds exactly `path`."""
        def shown(tree):
            return any(node.role == "text" and node.text == path
                       for dialog in self.dialogs(tree) for node in dialog.walk())
        try:
            self.wait_tree(shown, what=f"{path!r} in the file dialog", timeout=5)
            return True
        except e2e.HarnessError:
            return False

    def enter_path(self, wid, path, save):
        if not save:
            self.key("ctrl+l", wid=wid)  # opens the location field
        # Under load the first keys may reach the dialog before its field has the focus:
        # type again until the field shows the whole path.
        for _ in range(3):
            self.key("ctrl+a", wid=wid)
            self.type_text(path, wid=wid)
            if self.path_typed(path):
                break
        # The first Return may only accept the name field's completion popup.
        for attempt in range(3):
            self.key("Return", wid=wid)
            try:
                self.wait_window_gone(wid, timeout=5 if attempt < 2 else e2e.TIMEOUT)
                return
            except e2e.HarnessError:
                if attempt == 2:
                    raise

    def save_as(self, path):
        self.choose("ﾌｧｲﾙ(F)", "名前を付けて保存(A)...")
        self.enter_path(self.wait_chooser(), path, save=True)

    def open_file(self, path):
        self.choose("ﾌｧｲﾙ(F)", "開く(O)...")
        self.enter_path(self.wait_chooser(), path, save=False)
