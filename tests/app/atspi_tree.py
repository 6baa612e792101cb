# Reads the running program's tree through AT-SPI, as a screen reader does, and checks what
# it is told of the controls. Exits non-zero naming the first thing missing.
import sys
import time
import warnings

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402

warnings.simplefilter("ignore", DeprecationWarning)


def find_app(name, wait=20):
    end = time.time() + wait
    while time.time() < end:
        desktop = Atspi.get_desktop(0)
        for i in range(desktop.get_child_count()):
            app = desktop.get_child_at_index(i)
            if app and app.get_name() == name and app.get_child_count() > 0:
                return app
        time.sleep(0.2)
    sys.exit(f"no application {name!r} on the accessibility bus")


def walk(node):
    yield node
    for i in range(node.get_child_count()):
        child = node.get_child_at_index(i)
        if child:
            yield from walk(child)


def actions(node):
    face = node.get_action_iface()
    return [face.get_action_name(i) for i in range(face.get_n_actions())] if face else []


def fail(message):
    sys.exit("AT-SPI: " + message)


nodes = list(walk(find_app("Plotwick")))
by_name = {}
for node in nodes:
    by_name.setdefault((node.get_role_name(), node.get_name()), node)

for name in ("Select", "Line", "Hollow ellipse", "Filled ellipse", "Hollow rectangle",
             "Filled rectangle", "Raise", "Lower"):
    button = by_name.get(("push button", name))
    if not button:
        fail(f"no push button {name!r}")
    if "Press" not in actions(button):
        fail(f"{name!r} has no press action")
    states = button.get_state_set()
    # Qt's bridge tells a toggle by its checked state alone (no checkable state).
    if states.contains(Atspi.StateType.CHECKED) != (name == "Select"):
        fail(f"{name!r} checked should be {name == 'Select'}")

grid = by_name.get(("list", "Colours"))
if not grid:
    fail("no list 'Colours'")
cells = [grid.get_child_at_index(i) for i in range(grid.get_child_count())]
names = [cell.get_name() for cell in cells]
expected = ["Black", "Maroon", "Green", "Olive", "Navy", "Purple", "Teal", "Silver", "Gray",
            "Red", "Lime", "Yellow", "Blue", "Fuchsia", "Aqua", "White"]
if names != expected:
    fail(f"grid cells {names}")
if any(cell.get_role_name() != "list item" for cell in cells):
    fail("a grid cell is not a list item")
if cells[0].get_description() != "outline and fill colour":
    fail(f"first cell described {cells[0].get_description()!r}")

area = by_name.get(("canvas", "Picture, 376 by 307 pixels"))
if not area:
    fail("no canvas 'Picture, 376 by 307 pixels'")
if area.get_description() != "0 shapes":
    fail(f"drawing area described {area.get_description()!r}")
print("AT-SPI tree as expected")
