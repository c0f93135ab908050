#!/usr/bin/env python3
"""What a screen reader sees of the running program, read through AT-SPI.

    screen_reader.py steps N      the step list is a list of N items, the last selected
    screen_reader.py item-at I    prints the screen middle of item I: x y
    screen_reader.py selected I   item I is the one selected
    screen_reader.py names FILE   the controls carry their names, and nothing in a
                                  design window reads the design's file FILE

Waits by asking, for at most 30 seconds, until what it reads is so.
"""
import sys
import time

import pyatspi


def program():
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.name == "quobrint":
            return app
    return None


def find(root, predicate):
    return pyatspi.findDescendant(root, predicate) if root is not None else None


def step_list():
    return find(program(), lambda a: a.getRole() == pyatspi.ROLE_LIST and a.name == "ステップの一覧")


def items(lst):
    return [lst.getChildAtIndex(i) for i in range(lst.childCount)]


def selected(lst):
    return [i for i, item in enumerate(items(lst)) if item.getState().contains(pyatspi.STATE_SELECTED)]


def until(what, read, patience=30.0):
    """read() until it gives (True, text); fails with the last text."""
    end = time.monotonic() + patience
    text = "nothing read"
    while time.monotonic() < end:
        try:
            ok, text = read()
            if ok:
                return text
        except Exception as e:  # the tree changes under a read now and then
            text = "read failed: %s" % e
        time.sleep(0.1)
    print("FAIL: %s: %s" % (what, text))
    sys.exit(1)


def check_steps(n):
    def read():
        lst = step_list()
        if lst is None:
            return False, "no list named ステップの一覧"
        names = [(item.getRole(), item.name) for item in items(lst)]
        text = "items %s, selected %s" % ([name for _, name in names], selected(lst))
        ok = (len(names) == n and all(role == pyatspi.ROLE_LIST_ITEM for role, _ in names)
              and selected(lst) == [n - 1])
        return ok, text

    print("step list: " + until("the step list", read))


def item_at(i):
    def read():
        lst = step_list()
        if lst is None or lst.childCount <= i:
            return False, "no item %d" % i
        x, y, w, h = lst.getChildAtIndex(i).queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        return w > 0 and h > 0, "%d %d" % (x + w // 2, y + h // 2)

    print(until("item %d's place" % i, read))


def check_selected(i):
    def read():
        lst = step_list()
        return lst is not None and selected(lst) == [i], "selected %s" % (selected(lst) if lst else None)

    print("after the click: " + until("item %d selected" % i, read))


def check_names(path):
    wanted = {
        (pyatspi.ROLE_PUSH_BUTTON, "ハックルの設定"),
        (pyatspi.ROLE_PUSH_BUTTON, "ボディーの設定"),
        (pyatspi.ROLE_PUSH_BUTTON, "テールの設定"),
        (pyatspi.ROLE_CANVAS, "ボード"),
        (pyatspi.ROLE_SCROLL_BAR, "赤"),
        (pyatspi.ROLE_TEXT, "デザインの名前"),
    }

    def read():
        app = program()
        seen = set()
        for a in pyatspi.findAllDescendants(app, lambda a: True) if app else []:
            seen.add((a.getRole(), a.name))
        missing = wanted - seen
        return not missing, "missing %s" % sorted(name for _, name in missing)

    until("the controls' names", read)
    # The design window: the frame that holds the board. Its hidden labels
    # (the file, the slot) are not there to be read.
    board = find(program(), lambda a: a.getRole() == pyatspi.ROLE_CANVAS and a.name == "ボード")
    window = board.parent
    leaked = [a.name for a in pyatspi.findAllDescendants(window, lambda a: path in (a.name or ""))]
    labels = [a.name for a in pyatspi.findAllDescendants(window, lambda a: a.getRole() == pyatspi.ROLE_LABEL)]
    if leaked:
        print("FAIL: the design window reads its file: %s" % leaked)
        sys.exit(1)
    print("names read; the design window's labels: %s" % labels)


def main():
    what, arg = sys.argv[1], sys.argv[2]
    {"steps": lambda: check_steps(int(arg)), "item-at": lambda: item_at(int(arg)),
     "selected": lambda: check_selected(int(arg)), "names": lambda: check_names(arg)}[what]()


if __name__ == "__main__":
    main()
