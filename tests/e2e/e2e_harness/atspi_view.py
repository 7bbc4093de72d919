"""Widget texts and states through AT-SPI: menus, the status bar and dialogs as the
accessible tree shows them. A mixin of VantorelTestCase: it uses the case's session and
app and the X input of XFacts."""

import json
import subprocess

from .accessible import DIALOG_ROLES, MENU_ITEM_ROLES, Node, label_text
from .config import ATSPI_TREE, PYTHON, TIMEOUT, TITLE_SUFFIX, HarnessError, wait_until


class AccessibleView:
    """The accessible tree of a test case's program."""

    def tree(self, program=None):
        """The program's accessible tree as it is now, or None if not registered."""
        p = program or self.app
        r = subprocess.run([PYTHON, ATSPI_TREE, str(p.pid)], env=self.session.env(),
                           capture_output=True, timeout=TIMEOUT)
        if r.returncode != 0:
            raise HarnessError("reading the accessible tree failed: "
                               + r.stderr.decode(errors="replace")[-2000:])
        raw = json.loads(r.stdout.decode() or "null")
        return self._place_tree(Node(raw)) if raw else None

    def do_action(self, role, name, program=None):
        """Does the first action of the program's first object with that role and name, as
        an assistive technology does (a menu item's chooses it, its menu left closed)."""
        p = program or self.app
        r = subprocess.run([PYTHON, ATSPI_TREE, str(p.pid), "--do-action", role, name],
                           env=self.session.env(), capture_output=True, timeout=TIMEOUT)
        if r.returncode != 0 or json.loads(r.stdout.decode() or "false") is not True:
            raise HarnessError(f"the action of the {role} {name!r} was not done: "
                               + r.stderr.decode(errors="replace")[-2000:])

    def wait_tree(self, predicate, what, timeout=TIMEOUT, program=None):
        """Waits until predicate(tree) returns something truthy; returns it."""
        def look():
            t = self.tree(program)
            return predicate(t) if t is not None else None
        return wait_until(look, timeout, interval=0.2, what=what)

    def frame(self, tree=None):
        """The main frame: the top-level frame whose name ends in " - Vantorel"."""
        t = tree or self.tree()
        if t is None:
            return None
        return t.find(role="frame", pred=lambda n: n.name.endswith(TITLE_SUFFIX))

    def menu_bar(self, tree=None):
        f = self.frame(tree)
        return f.find(role="menu bar") if f else None

    def top_menus(self, tree=None):
        """Names of the menu bar's menus, as the user reads them."""
        bar = self.menu_bar(tree)
        if bar is None:
            raise HarnessError("the main frame has no menu bar in the accessible tree")
        return [label_text(c.name) for c in bar.children if c.role in MENU_ITEM_ROLES]

    def _top_menu(self, tree, menu_label):
        bar = self.menu_bar(tree)
        if bar is None:
            return None
        for c in bar.children:
            if c.role in MENU_ITEM_ROLES and label_text(c.name) == label_text(menu_label):
                return c
        return None

    @staticmethod
    def _items(menu_node):
        # GTK puts the popup's items under the menu bar item (role "menu").
        items = []
        for c in menu_node.children:
            if c.role in MENU_ITEM_ROLES or c.role == "separator":
                items.append(c)
        return items

    def closed_menu_items(self, menu_label, tree=None):
        """The items of a menu as the tree holds them without opening it (separators
        skipped)."""
        top = self._top_menu(tree or self.tree(), menu_label)
        if top is None:
            raise HarnessError(f"no menu {menu_label!r} in the menu bar")
        return [i for i in self._items(top) if i.role != "separator"]

    def open_menu(self, menu_label):
        """Opens a menu of the menu bar and waits for its items to show; returns them."""
        top = self.wait_tree(lambda t: self._top_menu(t, menu_label),
                             what=f"the menu {menu_label!r} in the menu bar")
        self.pull_down(top, menu_label)

        def shown(t):
            m = self._top_menu(t, menu_label)
            items = self._items(m) if m else []
            real = [i for i in items if i.role != "separator"]
            return items if real and all(i.showing for i in real) else None
        return self.wait_tree(shown, what=f"the items of menu {menu_label!r} to show")

    def pull_down(self, top, menu_label):
        """Clicks the menu's entry `top` in the menu bar."""
        self.click_at(*top.centre())

    def close_menu(self, menu_label):
        self.key("Escape")

        def closed(t):
            m = self._top_menu(t, menu_label)
            return m is not None and not any(i.showing for i in self._items(m)
                                             if i.role != "separator")
        self.wait_tree(closed, what=f"the menu {menu_label!r} to close")

    def menu_items(self, menu_label):
        """Opens a menu, reads its items and closes it again.

        Returns a list of dicts: label, checked, sensitive (separators skipped)."""
        items = self.open_menu(menu_label)
        out = [{"label": label_text(i.name), "checked": i.checked, "sensitive": i.sensitive}
               for i in items if i.role != "separator"]
        self.close_menu(menu_label)
        return out

    def find_item(self, items, label):
        for i in items:
            if i.role != "separator" and label_text(i.name) == label_text(label):
                return i
        raise HarnessError(f"no item {label!r}; items: {[label_text(i.name) for i in items]}")

    def choose(self, menu_label, item_label):
        """Picks a menu item with the mouse, as a user does."""
        items = self.open_menu(menu_label)
        item = self.find_item(items, item_label)
        if not item.sensitive:
            raise HarnessError(f"{item_label!r} is not sensitive")
        self.hover(*item.centre())
        self.click_at(*item.centre())

    def checked(self, menu_label, item_label):
        return next(i["checked"] for i in self.menu_items(menu_label)
                    if i["label"] == label_text(item_label))

    def sensitive(self, menu_label, item_label):
        return next(i["sensitive"] for i in self.menu_items(menu_label)
                    if i["label"] == label_text(item_label))

    def status_bar(self, tree=None):
        f = self.frame(tree)
        return f.find(role="status bar") if f else None

    def status_texts(self, tree=None):
        """Texts of the status bar's panes, left to right; None if no bar shows."""
        bar = self.status_bar(tree)
        if bar is None or not bar.showing:
            return None
        # What a pane shows is its label's text; its name is what a screen reader says.
        panes = [n.name if n.text is None else n.text for n in bar.walk() if n.role == "label"]
        # A GtkStatusbar shows its message as the bar's own name.
        return panes or [bar.name]

    def status_pane_names(self, tree=None):
        """Accessible names of the status bar's panes, left to right."""
        bar = self.status_bar(tree)
        return [n.name for n in bar.walk() if n.role == "label"] if bar else None

    def status_text(self, tree=None):
        """The message pane (the first pane) of the status bar."""
        texts = self.status_texts(tree)
        return texts[0] if texts else None

    def wait_status_text(self, expected, timeout=TIMEOUT):
        try:
            return self.wait_tree(lambda t: self.status_text(t) == expected,
                                  what=f"status text {expected!r}", timeout=timeout)
        except HarnessError as exc:
            raise HarnessError(f"{exc}; status bar shows {self.status_texts()!r}") from None

    def dialogs(self, tree=None):
        """Dialogs and alerts of the program that are showing."""
        t = tree or self.tree()
        if t is None:
            return []
        return [n for n in t.children
                if (n.role in DIALOG_ROLES or (n.role in ("window", "frame")
                                              and not n.name.endswith(TITLE_SUFFIX)))
                and n.showing]

    def dialog_texts(self, tree=None):
        """[(title, [texts shown in it])] for every showing dialog."""
        return [(d.name, [t for t in d.texts() if t != d.name]) for d in self.dialogs(tree)]

    def wait_dialog(self, pred=None, what="a dialog", timeout=TIMEOUT):
        """Waits for a dialog that is on the screen (has a place there) and meets pred."""
        def look(t):
            for d in self.dialogs(t):
                if d.extents and (pred is None or pred(d)):
                    return d
            return None
        try:
            return self.wait_tree(look, what=what, timeout=timeout)
        except HarnessError as exc:
            raise HarnessError(f"{exc}; dialogs now: {self.dialog_texts()!r}"
                               f"{self._failure_context()}") from None

    def press_button(self, dialog, label="OK"):
        """Clicks a dialog's button with the mouse."""
        btn = dialog.find(role="push button", name=label)
        if btn is None:
            raise HarnessError(f"dialog {dialog.name!r} has no button {label!r}: "
                               f"{[b.name for b in dialog.find_all(role='push button')]}")
        self.click_at(*btn.centre())
