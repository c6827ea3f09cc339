#!/usr/bin/python3
"""Starts the program and reads its windows through AT-SPI, as a screen reader does.

Fails when an element a person acts on (a button, a check box, a list item, a text field, ...)
has no name, when an element that does not show is exposed, or when the entry list is not a
list of items. Run it inside a D-Bus session of its
own (dbus-run-session) on an X server.
"""

import os
import subprocess
import sys
import tempfile
import time

try:
    import gi

    gi.require_version("Atspi", "2.0")
    from gi.repository import Atspi
except (ImportError, ValueError):
    print("no AT-SPI bindings for Python (gir1.2-atspi-2.0, python3-gi): skipped")
    sys.exit(77)

INTERACTIVE = {
    "push button", "toggle button", "check box", "radio button", "combo box", "text",
    "entry", "password text", "spin button", "slider", "list", "list item", "menu item",
    "check menu item", "radio menu item", "page tab", "link", "menu", "table cell",
}


def find_application(name, timeout):
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        desktop = Atspi.get_desktop(0)
        for i in range(desktop.get_child_count()):
            application = desktop.get_child_at_index(i)
            if application is not None and application.get_name().lower() == name:
                if application.get_child_count() > 0:
                    return application
        time.sleep(0.2)
    return None


# Closed menus stay under their menu bar, and Qt's text editors list their inner parts whether
# they show or not: what lies inside either may be hidden.
MAY_HOLD_HIDDEN = {"menu", "popup menu", "text", "entry", "password text"}


def walk(element, path, found, depth=0, may_hide=False):
    if element is None or depth > 64:
        return
    role = element.get_role_name()
    name = element.get_name() or ""
    here = f"{path} / {role} \"{name}\""
    states = element.get_state_set()
    hidden = not may_hide and role not in ("menu", "popup menu") and not states.contains(Atspi.StateType.VISIBLE)
    found.append((role, name, hidden, here))
    inner = may_hide or role in MAY_HOLD_HIDDEN
    for i in range(element.get_child_count()):
        walk(element.get_child_at_index(i), here, found, depth + 1, inner)


def main():
    program = sys.argv[1]
    with tempfile.TemporaryDirectory() as home:
        environment = dict(os.environ)
        for variable in ("XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"):
            environment[variable] = os.path.join(home, variable)
        environment.update({
            "QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1",
            "QT_QPA_PLATFORM": "xcb",
            "LANG": "C.UTF-8",
            "LC_ALL": "C.UTF-8",
        })
        shown = subprocess.Popen([program], env=environment)
        try:
            application = find_application("kestrelpad", 30)
            if application is None:
                print("the program never showed on the accessibility bus", file=sys.stderr)
                return 1
            # The window fills in once the event loop runs; read it when it stops changing.
            elements = []
            for _ in range(50):
                found = []
                walk(application, "", found)
                if found and len(found) == len(elements):
                    break
                elements = found
                time.sleep(0.2)
            elements = found
        finally:
            shown.terminate()
            shown.wait(10)

    unnamed = [path for role, name, _, path in elements
               if role in INTERACTIVE and not name.strip()]
    hidden = [path for _, _, is_hidden, path in elements if is_hidden]
    lists = [(name, path) for role, name, _, path in elements if role == "list"]
    items = [name for role, name, _, path in elements if role == "list item"]
    print(f"{len(elements)} elements, lists {[name for name, _ in lists]}, items {items}")
    failed = False
    for path in unnamed:
        print(f"unnamed: {path}", file=sys.stderr)
        failed = True
    for path in hidden:
        print(f"hidden but exposed: {path}", file=sys.stderr)
        failed = True
    if not any(name == "Entries" for name, _ in lists):
        print("no list named Entries", file=sys.stderr)
        failed = True
    if not items:
        print("the entry list shows no items", file=sys.stderr)
        failed = True
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
