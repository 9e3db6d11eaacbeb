#!/usr/bin/env python3
"""What a screen reader sees of a running program, read through AT-SPI.

  accessible_tree.py tree APP    prints one line per accessible object of the application
                                 named APP, "ROLE<TAB>NAME<TAB>DESCRIPTION", indented by
                                 depth; exits 1 when no such application is on the bus
  accessible_tree.py names       prints every accessible name change as it is announced,
                                 "ROLE<TAB>NAME", until it is ended
"""
import sys

import pyatspi


def walk(accessible, depth, out):
    try:
        role = accessible.getRoleName()
        name = accessible.name or ""
        description = accessible.description or ""
        count = accessible.childCount
    except Exception:  # an object that went away while it was read
        return
    out.append("%s%s\t%s\t%s" % ("  " * depth, role, name, description.replace("\n", " ")))
    for n in range(count):
        try:
            child = accessible.getChildAtIndex(n)
        except Exception:
            continue
        if child is not None:
            walk(child, depth + 1, out)


def tree(app_name):
    desktop = pyatspi.Registry.getDesktop(0)
    for n in range(desktop.childCount):
        app = desktop.getChildAtIndex(n)
        if app is not None and app.name == app_name:
            out = []
            walk(app, 0, out)
            print("\n".join(out), flush=True)
            return 0
    return 1


def names():
    def told(event):
        try:
            print("%s\t%s" % (event.source.getRoleName(), event.source.name), flush=True)
        except Exception:
            pass

    pyatspi.Registry.registerEventListener(told, "object:property-change:accessible-name")
    print("listening", flush=True)
    pyatspi.Registry.start()
    return 0


if __name__ == "__main__":
    sys.exit(tree(sys.argv[2]) if sys.argv[1] == "tree" else names())
