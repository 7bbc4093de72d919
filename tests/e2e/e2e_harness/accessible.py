"""The program's accessible tree as dumped by atspi_tree.py, and how labels read."""

import re

from .config import HarnessError


class Node:
    """One accessible object from a dump of the program's tree."""

    def __init__(self, raw, parent=None):
        self.role = raw["role"]
        self.name = raw["name"]
        self.states = frozenset(raw["states"])
        self.extents = raw["extents"]
        self.text = raw.get("text")
        self.caret = raw.get("caret")
        self.description = raw.get("description", "")
        self.key_binding = raw.get("key_binding")
        self.group = raw.get("group")
        self.parent = parent
        self.children = [Node(c, self) for c in raw["children"]]

    def walk(self):
        yield self
        for c in self.children:
            yield from c.walk()

    def find_all(self, role=None, name=None, pred=None):
        out = []
        for n in self.walk():
            if role is not None and n.role not in ((role,) if isinstance(role, str) else role):
                continue
            if name is not None:
                if isinstance(name, re.Pattern):
                    if not name.search(n.name):
                        continue
                elif label_text(n.name) != label_text(name):
                    continue
            if pred is not None and not pred(n):
                continue
            out.append(n)
        return out

    def find(self, role=None, name=None, pred=None):
        found = self.find_all(role, name, pred)
        return found[0] if found else None

    @property
    def showing(self):
        return "showing" in self.states

    @property
    def focused(self):
        return "focused" in self.states

    @property
    def checked(self):
        return "checked" in self.states

    @property
    def sensitive(self):
        return "sensitive" in self.states and "enabled" in self.states

    def centre(self):
        if not self.extents:
            raise HarnessError(f"{self.role} {self.name!r} has no position on the screen")
        x, y, w, h = self.extents
        if w <= 0 or h <= 0:
            raise HarnessError(f"{self.role} {self.name!r} has no area on the screen")
        return x + w // 2, y + h // 2

    def texts(self):
        """Every text shown under this node: names of labels and text contents."""
        out = []
        for n in self.walk():
            if n.role in ("label", "text", "static", "paragraph") or n is self:
                for t in (n.name, n.text):
                    if t and t not in out:
                        out.append(t)
        return out

    def __repr__(self):
        return f"<{self.role} {self.name!r} {sorted(self.states)}>"


def label_text(s):
    """A label as the user reads it: GTK mnemonic underscores and the
    accelerator column dropped ("新規作成(_N)\tCtrl+N" -> "新規作成(N)")."""
    s = s.split("\t", 1)[0]
    s = re.sub(r"_(.)", r"\1", s)
    return s.strip()


DIALOG_ROLES = ("dialog", "alert", "file chooser")
MENU_ITEM_ROLES = ("menu item", "check menu item", "radio menu item", "menu", "tearoff menu item")
