#!/usr/bin/python3
"""A key refused by a digits-only field shows a hint; a click into the control beneath it right
after must land in that control, and the digits typed next must go there, not into the field that
refused the key.

Runs the program on the X server in DISPLAY under a window manager, sends real pointer and key
events (xdotool), and reads the fields back through the accessibility tree (AT-SPI), which needs a
session bus (x11-hint-click.sh gives it one). Exit status 0 when every pair passes, 1 otherwise.

Usage: x11-hint-click.py PROGRAM PROBE
"""

import os
import signal
import subprocess
import sys
import time

import pyatspi
from gi.repository import Atspi, GLib

PROGRAM, PROBE = sys.argv[1:3]
CAPTION = "Шпаргалка для шахтёров от Quenvik"
HINT = "Здесь можно ввести только цифры"
# The window's pixels per designed pixel: Qt scales the window by QT_SCALE_FACTOR.
SCALE = float(os.environ.get("QT_SCALE_FACTOR", "1"))
TOOLTIP_BASE = "ffffdc"  # the tooltip background of Qt's own palette, used when no desktop theme
WHITE = "ffffff"

# Each control: its rectangle in the window (left, top, width, height), and how the
# accessibility tree names it: role, name, and the place among controls of that name from the
# left (the three date fields share one caption).
CONTROLS = {
    "RampartsE": ((143, 6, 40, 21), "text", "Кол-во сокровищниц:", 0),
    "DayMoneyE": ((143, 38, 56, 21), "text", "Дневной доход, $:", 0),
    "MonthE": ((143, 70, 32, 21), "text", "Текущая дата, m/w/d:", 0),
    "WeekE": ((180, 70, 24, 21), "text", "Текущая дата, m/w/d:", 1),
    "DayE": ((210, 70, 24, 21), "text", "Текущая дата, m/w/d:", 2),
    "MoneyE": ((178, 102, 81, 21), "text", "Текущая сумма на счёте, $:", 0),
    "SumE": ((143, 134, 81, 21), "text", "Скока надо бабок, $:", 0),
    "DaysB": ((5, 169, 199, 25), "push button", "Ну и сколько дней нам копать?", 0),
}

# Each digits-only field, and the control the hint at it lies over, which the user clicks next:
# the field below it; for the day field, the balance field below it (the week field beside it
# is left of the hint); for the goal field, the calculate button below it, which has no text to
# type into: its click must calculate, and the digits then go nowhere.
PAIRS = [
    ("RampartsE", "DayMoneyE"),
    ("DayMoneyE", "MonthE"),
    ("DayE", "MoneyE"),
    ("MoneyE", "SumE"),
    ("SumE", "DaysB"),
]

failures = []
# The accessible objects whose description changed, as the accessibility bus announced them.
described_events = []


def on_description(event):
    described_events.append(event.source)


def fail(message):
    print("FAIL: " + message, flush=True)
    failures.append(message)


def eventually(condition, seconds=10.0):
    """Polls condition until it holds, for up to seconds; its last value."""
    end = time.monotonic() + seconds
    while True:
        # Hands the announcements that came meanwhile to on_description.
        while GLib.MainContext.default().iteration(False):
            pass
        value = condition()
        if value or time.monotonic() > end:
            return value
        time.sleep(0.02)


def run(*command):
    return subprocess.run(command, check=True, capture_output=True, text=True).stdout


def seen(rect, colour):
    """How many pixels of the window's rectangle show colour on the screen."""
    x, y, w, h = rect
    out = subprocess.run([PROBE, CAPTION, "5", "seen", str(x), str(y), str(w), str(h), colour],
                         capture_output=True, text=True)
    return int(out.stdout) if out.returncode == 0 else 0


def scaled(rect):
    """A rectangle of the designed window in the window's pixels."""
    return tuple(round(v * SCALE) for v in rect)


def centre(rect):
    x, y, w, h = rect
    return x + w // 2, y + h // 2


def overlap(a, b):
    """The rectangle a and b share, or None."""
    left, top = max(a[0], b[0]), max(a[1], b[1])
    right, bottom = min(a[0] + a[2], b[0] + b[2]), min(a[1] + a[3], b[1] + b[3])
    return (left, top, right - left, bottom - top) if right > left and bottom > top else None


class Program:
    """The program, started afresh, its window and its controls in the accessibility tree."""

    def __init__(self):
        env = dict(os.environ, QT_QPA_PLATFORM="xcb", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
        # Qt's own palette and tooltip colours, whatever desktop the test runs on.
        for name in ("QT_QPA_PLATFORMTHEME", "QT_STYLE_OVERRIDE", "XDG_CURRENT_DESKTOP"):
            env.pop(name, None)
        self.process = subprocess.Popen([PROGRAM], env=env)
        self.controls = eventually(self._controls, 30)
        if not self.controls:
            raise RuntimeError("the window's controls did not appear in the accessibility tree")
        self.window = eventually(self._window, 10)
        if not self.window:
            raise RuntimeError("the window did not appear")
        # Painted once the treasury field's white shows on the screen.
        if not eventually(lambda: seen(scaled(CONTROLS["RampartsE"][0]), WHITE) > 0):
            raise RuntimeError("the window was not painted")

    def _controls(self):
        app = next((a for a in pyatspi.Registry.getDesktop(0)
                    if a is not None and a.get_process_id() == self.process.pid), None)
        if app is None:
            return None
        found = {}
        for name, (_, role, accessible_name, place) in CONTROLS.items():
            matches = pyatspi.findAllDescendants(
                app, lambda o: o.getRoleName() == role and o.name == accessible_name)
            matches.sort(key=lambda o: o.queryComponent().getExtents(pyatspi.DESKTOP_COORDS).x)
            if len(matches) <= place:
                return None
            found[name] = matches[place]
        days = pyatspi.findDescendant(
            app, lambda o: o.getRoleName() == "label"
            and o.description == "День, когда наберётся нужная сумма")
        if days is None:
            return None
        found["DaysST"] = days
        return found

    def _window(self):
        out = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid",
                              str(self.process.pid), "--name", "Quenvik"],
                             capture_output=True, text=True)
        return out.stdout.split()[0] if out.stdout.split() else None

    def other_windows(self):
        """The rectangles of the program's other windows on the screen, in the window's
        coordinates."""
        out = run(PROBE, CAPTION, "5", "window")
        left, top = map(int, next(line for line in out.splitlines()
                                  if line.startswith("geometry")).split()[1:3])
        found = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid",
                                str(self.process.pid)], capture_output=True, text=True)
        rects = []
        for window in found.stdout.split():
            if window == self.window:
                continue
            shell = dict(line.split("=", 1) for line in
                         run("xdotool", "getwindowgeometry", "--shell", window).split())
            rects.append((int(shell["X"]) - left, int(shell["Y"]) - top,
                          int(shell["WIDTH"]), int(shell["HEIGHT"])))
        return rects

    def text(self, name):
        accessible = self.controls[name]
        if accessible.getRoleName() == "label":
            accessible.clear_cache()
            return accessible.name
        return accessible.queryText().getText(0, -1)

    def description(self, name):
        self.controls[name].clear_cache()
        return self.controls[name].description

    def click(self, x, y):
        run("xdotool", "mousemove", "--window", self.window, str(x), str(y), "click", "1")

    def type(self, keys):
        run("xdotool", "type", "--delay", "30", keys)

    def stop(self):
        self.process.send_signal(signal.SIGTERM)
        if self.process.wait(30) != 0:
            fail("the program ended with status %d" % self.process.returncode)


def check_pair(field, below):
    program = Program()
    try:
        field_rect = scaled(CONTROLS[field][0])
        below_rect = scaled(CONTROLS[below][0])
        before = program.text(field)
        before_below = program.text(below) if below != "DaysB" else None
        own_description = program.description(field)

        # Into the field right of its text, so that what is typed goes to its end.
        x, y, w, h = field_rect
        program.click(x + w - 4, y + h // 2)
        described_events.clear()
        program.type("1a-2")
        window = scaled((0, 0, 304, 263))
        if not eventually(lambda: seen(window, TOOLTIP_BASE) > 0):
            fail(f"{field}: no hint for the refused keys")
        described = program.description(field)
        path = program.controls[field].path
        announced = eventually(lambda: any(a.path == path for a in described_events), 5)
        # At once into the control below, and the digits: where the hint lies over it, if it
        # does, else in the middle.
        x, y, w, h = below_rect
        margin = round(3 * SCALE)
        inside = (x + margin, y + margin, w - 2 * margin, h - 2 * margin)
        covered = [o for o in map(lambda r: overlap(r, inside), program.other_windows()) if o]
        program.click(*centre(covered[0] if covered else below_rect))
        program.type("77")

        if below == "DaysB":
            if not eventually(lambda: program.text("DaysST") != ""):
                fail(f"{field}: the click on {below} did not calculate")
        else:
            wanted = before_below + "77"
            if not eventually(lambda: program.text(below) == wanted, 5):
                fail(f"{field}: {below} reads {program.text(below)!r}, not {wanted!r}")
        got = program.text(field)
        if got != before + "12":
            fail(f"{field}: reads {got!r}, not {before + '12'!r}")
        if not eventually(lambda: seen(window, TOOLTIP_BASE) == 0, 5):
            fail(f"{field}: the hint stayed after the click into {below}")

        if HINT not in (described or ""):
            fail(f"{field}: the screen reader does not get the hint (description {described!r})")
        if not announced:
            fail(f"{field}: the change of its description was not announced")
        if program.description(field) != own_description:
            fail(f"{field}: the description {program.description(field)!r} was not given back")
        shown = "DaysST" if below == "DaysB" else below
        print(f"{field} -> {below}: {field} {program.text(field)!r}, "
              f"{shown} {program.text(shown)!r}, clicked {'through the hint' if covered else 'beside the hint'}, "
              f"described {described!r}", flush=True)
    finally:
        program.stop()


def main():
    openbox = subprocess.Popen(["openbox"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        if not eventually(lambda: "window id" in subprocess.run(
                ["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"],
                capture_output=True, text=True).stdout):
            fail("the window manager did not start")
            return 1
        # Starts the accessibility bus, which the program looks for when it starts.
        pyatspi.Registry.getDesktop(0)
        listener = Atspi.EventListener.new(on_description)
        listener.register("object:property-change:accessible-description")
        for field, below in PAIRS:
            check_pair(field, below)
    finally:
        openbox.terminate()
        openbox.wait()
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
