#!/usr/bin/python3
# Starts /usr/bin/tmdemo and finds it on the accessibility bus by its process,
# presses «Пошагово» twice through the button's action, as a screen reader
# does, and reads what the windows then show: the state caption, the tape
# under the head and the marked command.
import os
import subprocess
import sys
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402


def wait_for(what, seconds=30):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        found = what()
        if found:
            return found
        time.sleep(0.2)
    return None


def walk(node):
    yield node
    for i in range(node.get_child_count()):
        child = node.get_child_at_index(i)
        if child is not None:
            yield from walk(child)


def find(root, role, name):
    for node in walk(root):
        if node.get_role() == role and node.get_name() == name:
            return node
    return None


def fail(message):
    print("FAIL:", message)
    sys.exit(1)


env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_QPA_PLATFORM="xcb")
program = subprocess.Popen(["/usr/bin/tmdemo"], env=env)
try:
    desktop = Atspi.get_desktop(0)

    def application():
        for i in range(desktop.get_child_count()):
            app = desktop.get_child_at_index(i)
            if app is not None and app.get_process_id() == program.pid:
                return app
        return None

    app = wait_for(application)
    if app is None:
        fail("tmdemo did not appear on the accessibility bus (exit status %s)" % program.poll())

    step = wait_for(lambda: find(app, Atspi.Role.PUSH_BUTTON, "Пошагово"))
    caption = wait_for(lambda: find(app, Atspi.Role.LABEL, "Текущее состояние:\nQ1"))
    tape = wait_for(lambda: find(app, Atspi.Role.TABLE, "Лента"))
    if not (step and caption and tape):
        fail("the button «Пошагово», the state caption with Q1 or the tape is not there")

    def cells():
        return "".join(Atspi.Table.get_accessible_at(tape, 0, c).get_name() or "_" for c in range(27))

    if wait_for(lambda: cells() == "____________0111___________") is None:
        fail("the tape does not start as 0111 around the head: " + cells())
    print("start:", cells(), "state Q1")

    for press in (1, 2):
        Atspi.Action.do_action(step, 0)
        print("pressed «Пошагово»", press)

    halted = "Текущее состояние:\nQ0 (Остановка)"
    if wait_for(lambda: caption.get_name() == halted, 10) is None:
        fail("the caption says %r, not the halt" % caption.get_name())
    if wait_for(lambda: cells() == "_____________1111__________", 10) is None:
        fail("the tape shows %s, not 1111 from the head on" % cells())
    mark = find(app, Atspi.Role.RADIO_BUTTON, "Команда q2 0 -> 1 H q0")
    if mark is None or not mark.get_state_set().contains(Atspi.StateType.CHECKED):
        fail("the halting command q2 0 -> 1 H q0 is not marked")
    if program.poll() is not None:
        fail("tmdemo ended with status %s" % program.returncode)
    print("halt:", cells(), "state Q0 (Остановка), command q2 0 -> 1 H q0 marked")
finally:
    program.terminate()
    program.wait(10)
