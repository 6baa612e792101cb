# Reads the running program's tree through AT-SPI, as a screen reader does, and checks what
# it is told of the controls. Exits non-zero naming the first thing missing.
import sys
import time
import warnings

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402

warnings.simplefilter("ignore", DeprecationWarning)


CONTROL_MASK = 1 << 2  # X's ControlMask


def keysym(name):
    # X keysyms of the keys used: a Latin letter is its own code; Return's is fixed by X.
    return {"Return": 0xFF0D, "Delete": 0xFFFF}.get(name) or ord(name)


def find_app(name, wait=40):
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


app = find_app("Plotwick")
nodes = list(walk(app))
by_name = {}
for node in nodes:
    by_name.setdefault((node.get_role_name(), node.get_name()), node)

TOOLS = ("Select", "Line", "Hollow ellipse", "Filled ellipse", "Hollow rectangle",
         "Filled rectangle")
# Qt 6.4's bridge maps every QAccessible::Button to "push button" (none of its roles maps to
# a toggle button) and passes no checkable state on, only checked: a tool button reaches a
# screen reader as a push button that is checked while it is down.
buttons = {}
for name in TOOLS + ("Raise", "Lower"):
    button = by_name.get(("push button", name))
    if not button:
        fail(f"no push button {name!r}")
    if "Press" not in actions(button):
        fail(f"{name!r} has no press action")
    buttons[name] = button


def check_tool(chosen):
    for name, button in buttons.items():
        states = button.get_state_set()
        if states.contains(Atspi.StateType.CHECKED) != (name == chosen):
            fail(f"{name!r} checked should be {name == chosen} with {chosen!r} chosen")


check_tool("Select")

# What the bridge sends, as a screen reader hears it.
heard = []


def hear(event):
    heard.append((event.type, event.source.get_name() if event.source else None,
                  event.detail1))


listener = Atspi.EventListener.new(hear)
for kind in ("object:state-changed:checked", "object:state-changed:selected",
             "object:children-changed", "object:property-change:accessible-name"):
    listener.register(kind)


def pump(seconds=1.0):
    end = time.time() + seconds
    context = GLib.MainContext.default()
    while time.time() < end:
        while context.iteration(False):
            pass
        time.sleep(0.02)


def key(keysym, control=False):
    # Control is held as a locked modifier around the key, as AT-SPI synthesizes a chord.
    if control:
        Atspi.generate_keyboard_event(CONTROL_MASK, None, Atspi.KeySynthType.LOCKMODIFIERS)
    Atspi.generate_keyboard_event(keysym, None, Atspi.KeySynthType.SYM)
    if control:
        Atspi.generate_keyboard_event(CONTROL_MASK, None, Atspi.KeySynthType.UNLOCKMODIFIERS)
    pump(0.5)


# Keys go to the active window: wait until the main window is.
frame = app.get_child_at_index(0)
end = time.time() + 10
while not frame.get_state_set().contains(Atspi.StateType.ACTIVE) and time.time() < end:
    pump(0.2)
if not frame.get_state_set().contains(Atspi.StateType.ACTIVE):
    fail("the main window never became active")

# The Line tool by its key, L.
key(keysym("l"))
end = time.time() + 5
while not buttons["Line"].get_state_set().contains(Atspi.StateType.CHECKED) and time.time() < end:
    pump(0.2)
check_tool("Line")
pump(0.5)
for name, value in (("Select", 0), ("Line", 1)):
    if ("object:state-changed:checked", name, value) not in heard:
        fail(f"no checked state change to {value} heard of {name!r}: {heard}")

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

# Ctrl+Enter inserts a line: the canvas tells of its new child, which is selected.
heard.clear()
key(keysym("Return"), control=True)
end = time.time() + 5
while area.get_child_count() < 1 and time.time() < end:
    pump(0.2)
pump(0.5)
if area.get_child_count() != 1:
    fail(f"the canvas has {area.get_child_count()} children after Ctrl+Enter")
shape = area.get_child_at_index(0)
if not shape.get_name().startswith("Line from") or shape.get_role_name() != "image":
    fail(f"the inserted shape is {shape.get_role_name()} {shape.get_name()!r}")
if not shape.get_state_set().contains(Atspi.StateType.SELECTED):
    fail("the inserted shape is not selected")
if not any(t.startswith("object:children-changed:add") and n == area.get_name()
           for t, n, _ in heard):
    fail(f"no children-changed:add heard of the canvas: {heard}")

# Delete takes it away: the canvas tells of the child gone (told while it still answers; an
# item already invalid is dropped by the bridge).
heard.clear()
key(keysym("Delete"))
end = time.time() + 5
while area.get_child_count() > 0 and time.time() < end:
    pump(0.2)
pump(0.5)
if area.get_child_count() != 0:
    fail(f"the canvas has {area.get_child_count()} children after Delete")
if not any(t.startswith("object:children-changed:remove") and n == area.get_name()
           for t, n, _ in heard):
    fail(f"no children-changed:remove heard of the canvas: {heard}")
print("AT-SPI tree as expected")
