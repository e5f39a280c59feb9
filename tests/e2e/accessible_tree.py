#!/usr/bin/python3
# SPDX-License-Identifier: MIT
# What a screen reader finds in a running program: walks the accessible tree
# of the program with the given process id over the accessibility bus and
# prints one line for each object that shows: its role, name, text (or
# value), description and the names of the labels that label it (a label's
# buddy), tab-separated ("combo box\tsimulated\tsimulated\t\tMarkets:").
# A table prints its size, its column titles and its first row, not every cell.
# Usage: accessible_tree.py PID [SECONDS to wait for the program, default 10]
import sys
import time

import pyatspi


def one_line(text):
    return " ".join((text or "").split())


def text_of(node):
    """The object's text, or its value where it has no text."""
    try:
        text = node.queryText()
        return text.getText(0, -1)
    except NotImplementedError:
        pass
    try:
        return str(node.queryValue().currentValue)
    except NotImplementedError:
        return ""


def labels_of(node):
    """The names of the labels that label the object (a label's buddy)."""
    names = []
    for relation in node.getRelationSet():
        if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY:
            names += [relation.getTarget(i).name for i in range(relation.getNTargets())]
    return ", ".join(names)


def show(role, name, text="", description="", labels=""):
    print("\t".join(one_line(field) for field in (role, name, text, description, labels)))


def walk(node):
    state = node.getState()
    if not state.contains(pyatspi.STATE_SHOWING) and node.getRole() != pyatspi.ROLE_FRAME:
        return
    show(node.getRoleName(), node.name, text_of(node), node.description, labels_of(node))
    if node.getRole() == pyatspi.ROLE_TABLE:
        table = node.queryTable()
        show("table size", node.name, f"{table.nRows} rows, {table.nColumns} columns")
        for column in range(table.nColumns):
            show("column header", table.getColumnDescription(column))
        if table.nRows > 0:
            for column in range(table.nColumns):
                cell = table.getAccessibleAt(0, column)
                show(cell.getRoleName(), cell.name, text_of(cell))
        return
    for child in node:
        if child is not None:
            walk(child)


def find(pid, seconds):
    deadline = time.monotonic() + seconds
    while True:
        for app in pyatspi.Registry.getDesktop(0):
            if app is not None and app.get_process_id() == pid and app.childCount > 0:
                return app
        if time.monotonic() > deadline:
            return None
        time.sleep(0.1)


def main():
    pid = int(sys.argv[1])
    app = find(pid, float(sys.argv[2]) if len(sys.argv) > 2 else 10)
    if app is None:
        print(f"no program with process id {pid} on the accessibility bus", file=sys.stderr)
        return 1
    for window in app:
        if window is not None:
            walk(window)
    return 0


if __name__ == "__main__":
    sys.exit(main())
