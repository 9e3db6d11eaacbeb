#!/usr/bin/python3
"""A GTK window that offers one file (as a file manager does: text/uri-list) or one text
for a drag, for the end-to-end tests to drag onto the board with the pointer. It ends when
the drag has ended, the drop's data handed over.

drag_source.py file PATH | drag_source.py text TEXT
"""
import sys

import gi

gi.require_version("Gdk", "3.0")
gi.require_version("Gtk", "3.0")
from gi.repository import Gdk, GLib, Gtk  # noqa: E402


def main():
    kind, value = sys.argv[1], sys.argv[2]
    window = Gtk.Window(title="Drag source")
    window.set_default_size(160, 80)
    window.move(900, 100)
    source = Gtk.Button(label="drag me")
    if kind == "file":
        source.drag_source_set(Gdk.ModifierType.BUTTON1_MASK, [], Gdk.DragAction.COPY)
        source.drag_source_add_uri_targets()
    else:
        source.drag_source_set(Gdk.ModifierType.BUTTON1_MASK, [], Gdk.DragAction.COPY)
        source.drag_source_add_text_targets()

    def give(_widget, _context, data, _info, _time):
        if kind == "file":
            data.set_uris([GLib.filename_to_uri(value, None)])
        else:
            data.set_text(value, -1)

    source.connect("drag-data-get", give)
    source.connect("drag-end", lambda *_: Gtk.main_quit())
    window.add(source)
    window.connect("destroy", Gtk.main_quit)
    window.show_all()
    Gtk.main()


main()
