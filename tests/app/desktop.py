#!/usr/bin/python3
"""Looks at the running program from outside, through the accessibility bus and the X server.

  desktop.py at NAME [WINDOW]  the centre "X Y" on screen of the showing control whose accessible name is NAME,
                               inside the window captioned WINDOW when given; exit 1 when there is none
  desktop.py windows           the captions of the program's showing windows, one a line
  desktop.py text NAME WINDOW  the text that the control of that name holds (a box's text, a list's choice)
  desktop.py tree WINDOW       the showing controls of that window, indented, as "role 'name'"
  desktop.py close WINDOW_ID   asks the window to close, as a window manager's close button does
"""
import ctypes
import sys

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402


# A busy machine answers slowly; the library's own limit is under a second.
Atspi.set_timeout(10000, 20000)


def applications():
    desktop = Atspi.get_desktop(0)
    for i in range(desktop.get_child_count()):
        app = desktop.get_child_at_index(i)
        if app is not None and app.get_name() == "Tamsel":
            yield app


def showing(node):
    try:
        return node.get_state_set().contains(Atspi.StateType.SHOWING)
    except Exception:
        return False


def windows():
    for app in applications():
        for i in range(app.get_child_count()):
            try:
                window = app.get_child_at_index(i)
                if window is not None and showing(window):
                    window.get_name()
                    yield window
            except Exception as error:
                print("window %d: %s" % (i, error), file=sys.stderr)


def find(node, name):
    try:
        if node.get_name() == name and showing(node):
            return node
        for i in range(node.get_child_count()):
            found = find(node.get_child_at_index(i), name)
            if found is not None:
                return found
    except Exception as error:
        print("%s: %s" % (name, error), file=sys.stderr)
    return None


def labelled(node):
    """A label stands for the control it names: a box is found by the caption beside it."""
    try:
        if node.get_role() != Atspi.Role.LABEL:
            return node
        for relation in node.get_relation_set():
            if relation.get_relation_type() == Atspi.RelationType.LABEL_FOR and relation.get_n_targets() > 0:
                target = relation.get_target(0)
                if showing(target):
                    return target
    except Exception as error:
        print("relation: %s" % error, file=sys.stderr)
    return node


def control(name, window):
    for w in windows():
        if window is not None and w.get_name() != window:
            continue
        node = find(w, name)
        if node is not None:
            return labelled(node)
    return None


def text(name, window):
    node = control(name, window)
    if node is None:
        return 1
    try:
        value = Atspi.Text.get_text(node, 0, -1)
    except Exception:
        value = node.get_name()
    print(value)
    return 0


def at(name, window=None):
    for w in windows():
        if window is not None and w.get_name() != window:
            continue
        node = find(w, name)
        if node is not None:
            node = labelled(node)
            e = node.get_extents(Atspi.CoordType.SCREEN)
            if e.width > 0 and e.height > 0:
                print(e.x + e.width // 2, e.y + e.height // 2)
                return 0
    return 1


def tree(window):
    def walk(node, depth):
        try:
            if not showing(node):
                return
            print("%s%s '%s'" % ("  " * depth, node.get_role_name(), node.get_name()))
            for i in range(node.get_child_count()):
                walk(node.get_child_at_index(i), depth + 1)
        except Exception as error:
            print("%s(%s)" % ("  " * depth, error))

    for w in windows():
        if w.get_name() == window:
            walk(w, 0)
            return 0
    return 1


class ClientMessage(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", ctypes.c_ulong), ("message_type", ctypes.c_ulong),
                ("format", ctypes.c_int), ("data", ctypes.c_long * 5)]


class Event(ctypes.Union):
    _fields_ = [("xclient", ClientMessage), ("pad", ctypes.c_long * 24)]


def close(window_id):
    x = ctypes.CDLL("libX11.so.6")
    x.XOpenDisplay.restype = ctypes.c_void_p
    x.XInternAtom.restype = ctypes.c_ulong
    x.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
    x.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long, ctypes.c_void_p]
    x.XFlush.argtypes = [ctypes.c_void_p]
    x.XCloseDisplay.argtypes = [ctypes.c_void_p]
    display = x.XOpenDisplay(None)
    if not display:
        return 1
    event = Event()
    event.xclient.type = 33  # ClientMessage
    event.xclient.window = window_id
    event.xclient.message_type = x.XInternAtom(display, b"WM_PROTOCOLS", 0)
    event.xclient.format = 32
    event.xclient.data[0] = x.XInternAtom(display, b"WM_DELETE_WINDOW", 0)
    event.xclient.data[1] = 0  # CurrentTime
    sent = x.XSendEvent(display, window_id, 0, 0, ctypes.byref(event))
    x.XFlush(display)
    x.XCloseDisplay(display)
    return 0 if sent else 1


def main(args):
    if len(args) >= 2 and args[0] == "at":
        return at(args[1], args[2] if len(args) > 2 else None)
    if args == ["windows"]:
        for w in windows():
            print(w.get_name())
        return 0
    if len(args) == 3 and args[0] == "text":
        return text(args[1], args[2])
    if len(args) == 2 and args[0] == "tree":
        return tree(args[1])
    if len(args) == 2 and args[0] == "close":
        return close(int(args[1], 0))
    print(__doc__, file=sys.stderr)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
