#!/usr/bin/python3
"""Reads a program's windows through the desktop's accessibility registry, as a screen reader does.

Usage:
  atspi-reader.py APP WINDOW centre ROLE NAME   prints "X Y", the screen point at the middle of the
                                                first object of that role and name in the window
  atspi-reader.py APP WINDOW focus ROLE NAME    gives that object the keyboard focus, as a reader
                                                does when its user moves to it
  atspi-reader.py APP WINDOW read ROLE NAME     prints what a reader reads of that object: its
                                                name, its description and its text, one a line
  atspi-reader.py APP WINDOW walk               reads every object of the window (name, role,
                                                description, states, place, text and table size)
                                                and prints how many there were
APP is the application's accessible name; WINDOW the start of its window's name; ROLE * stands
for any role. Exit status 0 when done, 1 when the program, the window or the object is not there
or did not answer.
"""

import sys

import pyatspi

MOST_NODES = 20000


def find_window(app_name, window_name):
    desktop = pyatspi.Registry.getDesktop(0)
    for app in desktop:
        if app is None or app.name != app_name:
            continue
        for window in app:
            if window is not None and window.name.startswith(window_name):
                return window
    return None


def read(node):
    """What a reader asks of an object it comes to; returns a line that names it."""
    role = node.getRoleName()
    states = node.getState().getStates()
    line = f"{role} {node.name!r} {node.description!r} {len(states)} states"
    try:
        box = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        line += f" {box.x},{box.y} {box.width}x{box.height}"
    except NotImplementedError:
        pass
    try:
        text = node.queryText()
        line += f" text {text.getText(0, -1)!r}"
    except NotImplementedError:
        pass
    try:
        table = node.queryTable()
        line += f" table {table.nRows}x{table.nColumns}"
    except NotImplementedError:
        pass
    return line


def walk(node, lines):
    lines.append(read(node))
    if len(lines) > MOST_NODES:
        raise RuntimeError(f"more than {MOST_NODES} objects")
    for child in node:
        if child is None:
            raise RuntimeError(f"a missing child of {lines[-1]}")
        walk(child, lines)


def find(node, role, name):
    """The first object of that role and name at or below node, or None."""
    if role in ("*", node.getRoleName()) and node.name == name:
        return node
    for child in node:
        if child is not None:
            found = find(child, role, name)
            if found is not None:
                return found
    return None


def centre(node):
    box = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return box.x + box.width // 2, box.y + box.height // 2


def spoken(node):
    """The name, the description and the text, as a reader speaks them."""
    try:
        text = node.queryText()
        text = text.getText(0, -1)
    except NotImplementedError:
        text = ""
    return [node.name, node.description, text]


def main(argv):
    if len(argv) < 4:
        print(__doc__, file=sys.stderr)
        return 2
    app_name, window_name, command = argv[1:4]
    try:
        window = find_window(app_name, window_name)
        if window is None:
            print(f"no window {window_name!r} of {app_name!r}", file=sys.stderr)
            return 1
        if command == "walk":
            lines = []
            walk(window, lines)
            print(f"{len(lines)} objects")
            if len(argv) > 4:
                print("\n".join(lines))
            return 0
        if command in ("centre", "focus", "read") and len(argv) == 6:
            found = find(window, argv[4], argv[5])
            if found is None:
                print(f"no {argv[4]} {argv[5]!r} in {window_name!r}", file=sys.stderr)
                return 1
            if command == "centre":
                print(*centre(found))
            elif command == "focus":
                if not found.queryComponent().grabFocus():
                    print(f"{argv[5]!r} took no focus", file=sys.stderr)
                    return 1
            else:
                print("\n".join(spoken(found)))
            return 0
    except Exception as failure:  # a program that died mid-walk answers with D-Bus errors
        print(f"reading failed: {failure!r}", file=sys.stderr)
        return 1
    print(__doc__, file=sys.stderr)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv))
