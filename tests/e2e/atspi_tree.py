#!/usr/bin/python3
"""Prints the accessible tree of one running application as JSON, or does the first
action of one of its objects, as an assistive technology does (a menu item's "click"
chooses it without opening its menu).

Usage: atspi_tree.py PID
       atspi_tree.py PID --do-action ROLE NAME    prints true when the action was done

Runs in its own process for every query so that no cached state of the
accessibility library survives between two looks at the program. The
environment must carry the DISPLAY and DBUS_SESSION_BUS_ADDRESS of the
program's session. Prints "null" when no application with that process id
is registered on the accessibility bus (yet).
"""

import json
import sys

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402

# Deep enough for dialogs inside frames inside boxes; the file chooser is the
# deepest tree the program shows.
MAX_DEPTH = 40


def _states(acc):
    states = acc.get_state_set()
    return sorted(
        Atspi.StateType(s).value_nick
        for s in range(Atspi.StateType.LAST_DEFINED)
        if states.contains(Atspi.StateType(s))
    )


def _extents(acc):
    try:
        comp = acc.get_component_iface()
        if comp is None:
            return None
        r = comp.get_extents(Atspi.CoordType.SCREEN)
        return [r.x, r.y, r.width, r.height]
    except Exception:  # noqa: BLE001 - a vanished widget has no extents
        return None


def _text(acc):
    try:
        t = acc.get_text_iface()
        if t is None:
            return None
        return t.get_text(0, t.get_character_count())
    except Exception:  # noqa: BLE001
        return None


def _caret(acc):
    """The caret's character offset in the object's text, or None."""
    try:
        t = acc.get_text_iface()
        return t.get_caret_offset() if t is not None else None
    except Exception:  # noqa: BLE001
        return None


def _key_binding(acc):
    try:
        action = acc.get_action_iface()
        if action is None or action.get_n_actions() == 0:
            return None
        return action.get_key_binding(0) or None
    except Exception:  # noqa: BLE001
        return None


def _group(acc):
    """Names of the members of the object's group (radio items), or None."""
    try:
        for relation in acc.get_relation_set():
            if relation.get_relation_type() == Atspi.RelationType.MEMBER_OF:
                return [relation.get_target(i).get_name()
                        for i in range(relation.get_n_targets())]
    except Exception:  # noqa: BLE001
        pass
    return None


def node(acc, depth=0):
    try:
        out = {
            "role": acc.get_role_name(),
            "name": acc.get_name() or "",
            "states": _states(acc),
            "extents": _extents(acc),
            "text": _text(acc),
            "caret": _caret(acc),
            "description": acc.get_description() or "",
            "key_binding": _key_binding(acc),
            "group": _group(acc),
            "children": [],
        }
    except Exception as exc:  # noqa: BLE001 - widget destroyed while walking
        return {"role": "defunct", "name": "", "states": [], "extents": None,
                "text": None, "error": str(exc), "children": []}
    if depth < MAX_DEPTH:
        try:
            n = acc.get_child_count()
        except Exception:  # noqa: BLE001
            n = 0
        for i in range(n):
            try:
                child = acc.get_child_at_index(i)
            except Exception:  # noqa: BLE001
                child = None
            if child is not None:
                out["children"].append(node(child, depth + 1))
    return out


def application(pid):
    desktop = Atspi.get_desktop(0)
    for i in range(desktop.get_child_count()):
        app = desktop.get_child_at_index(i)
        if app is None:
            continue
        try:
            if app.get_process_id() == pid:
                return app
        except Exception:  # noqa: BLE001
            continue
    return None


def find(acc, role, name, depth=0):
    """The first object under acc with that role name and accessible name, or None."""
    try:
        if acc.get_role_name() == role and acc.get_name() == name:
            return acc
        children = [acc.get_child_at_index(i) for i in range(acc.get_child_count())]
    except Exception:  # noqa: BLE001
        return None
    for child in children if depth < MAX_DEPTH else []:
        found = find(child, role, name, depth + 1) if child is not None else None
        if found is not None:
            return found
    return None


def do_action(app, role, name):
    target = find(app, role, name) if app is not None else None
    action = target.get_action_iface() if target is not None else None
    return bool(action and action.get_n_actions() > 0 and action.do_action(0))


def main():
    pid = int(sys.argv[1])
    app = application(pid)
    if sys.argv[2:3] == ["--do-action"]:
        json.dump(do_action(app, sys.argv[3], sys.argv[4]), sys.stdout)
    else:
        json.dump(node(app) if app is not None else None, sys.stdout, ensure_ascii=False)
    return 0


if __name__ == "__main__":
    sys.exit(main())
