#!/usr/bin/python3
"""What a screen reader finds, through a real AT-SPI client (pyatspi).

The program object runs on a private X server and session bus with Qt's
accessibility bridge on, shows the recorded page of Chicago, and opens its
four dialogs. The main window's every value must be heard with what it is
("Temperature: 72 F (22 C)") and be labelled by its caption; the status
panels and the observation line too; and the dialogs must be dialogs.

Usage: accessibility_test.py PROBE PAGE   (shell_probe, Chicago.dat)
Exit status: 0 passed, 1 failed, 77 a needed tool is missing.
"""

import os
import re
import subprocess
import sys

# No compiled copy of the helper left in the source tree.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import probe_desktop  # noqa: E402
from probe_desktop import Checks, Desktop, Failure, wait_until  # noqa: E402

TOOLS = ("Xvfb", "dbus-daemon")
MODULES = ("gi", "pyatspi")
# The session bus starts the AT-SPI bus on demand (at-spi2-core).
A11Y_BUS_SERVICE = "/usr/share/dbus-1/services/org.a11y.Bus.service"
MAIN_WINDOW = "Zephlow - Chicago, Illinois"
# The page's values (tests/fixtures/conditions/Chicago.dat), each as its
# label shows it, and the caption that labels it.
VALUES = [
    ("Sky Conditions:", "Sky Conditions: Partly Cloudy"),
    ("Temperature:", "Temperature: 72 F (22 C)"),
    ("Humidity:", "Humidity: 45%"),
    ("Pressure:", "Pressure: 30.02 in"),
    ("Wind:", "Wind: NW at 12 mph"),
    ("Visibility:", "Visibility: 10 miles"),
    ("Sunrise:", "Sunrise: 5:15 AM (CDT)"),
    ("Sunset:", "Sunset: 8:27 PM (CDT)"),
    ("Moonrise:", "Moonrise: 10:48 PM (CDT)"),
    ("Moonset:", "Moonset: 8:31 AM (CDT)"),
]
# Computed from the page; their figures are the indices tests' business.
INDICES = [("Wind Chill", re.compile(r"^Wind Chill: \S.* F$")),
           ("Heat Index", re.compile(r"^Heat Index: \S.* F$"))]
OTHER_LABELS = ["Observation: Conditions at 3:50 PM CDT",
                "Status: Thank you for using Zephlow...",
                "Credit: NWS, Open-Meteo.com"]  # the default, bridged hosts
DIALOGS = ["Zephlow - Location Preference", "Preferences", "About Zephlow",
           "Zephlow - County Forecast"]
OPEN = ["mnuLocation", "mnuPref", "mnuAbout", "mnuForecastText"]


def descendants(accessible):
    for child in accessible:
        if child is None:
            continue
        yield child
        yield from descendants(child)


def main():
    if len(sys.argv) != 3:
        print(__doc__)
        return 2
    missing = (probe_desktop.missing_tools(TOOLS) +
               probe_desktop.missing_modules(MODULES))
    if not os.path.exists(A11Y_BUS_SERVICE):
        missing.append("at-spi2-core")
    if missing:
        print("skipped: not installed: " + " ".join(missing))
        return probe_desktop.SKIPPED
    probe, page = (os.path.abspath(path) for path in sys.argv[1:])
    check = Checks()
    desktop = Desktop()
    try:
        desktop.start_x_server()
        desktop.start_session_bus()
        # The client finds the AT-SPI bus through the session bus.
        os.environ["DBUS_SESSION_BUS_ADDRESS"] = desktop.bus
        os.environ["DISPLAY"] = desktop.display
        import pyatspi

        opens = [argument for name in OPEN for argument in ("--open", name)]
        desktop.start_probe(probe, "--page", page, "--place", "IL/Chicago",
                            *opens, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1",
                            QT_ACCESSIBILITY="1")
        registry = pyatspi.Registry.getDesktop(0)

        def application():
            for app in registry:
                if app is not None and app.name == "Zephlow":
                    windows = {window.name for window in app if window}
                    if MAIN_WINDOW in windows and set(DIALOGS) <= windows:
                        return app
            return None
        app = wait_until(application, 15, 0.2)
        if app is None:
            raise Failure("the program and its dialogs did not show up "
                          "on the AT-SPI bus")

        windows = {window.name: window for window in app if window}
        main_window = windows[MAIN_WINDOW]
        labels = {}
        for accessible in descendants(main_window):
            if accessible.getRole() == pyatspi.ROLE_LABEL:
                labels[accessible.name] = accessible

        def labelled_by(accessible):
            names = []
            for relation in accessible.getRelationSet():
                if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY:
                    names += [relation.getTarget(i).name
                              for i in range(relation.getNTargets())]
            return names

        for caption, heard in VALUES:
            label = labels.get(heard)
            if check(label is not None, f'a label reads "{heard}"'):
                check(labelled_by(label) == [caption],
                      f'  and is labelled by "{caption}"')
        for caption, pattern in INDICES:
            found = [name for name in labels if pattern.match(name)]
            if check(len(found) == 1, f'a label reads "{caption}: ... F" '
                     f"({found})"):
                check(labelled_by(labels[found[0]]) == [caption],
                      f'  and is labelled by "{caption}"')
        for heard in OTHER_LABELS:
            check(heard in labels, f'a label reads "{heard}"')

        for title in DIALOGS:
            role = windows[title].getRoleName()
            check(role == "dialog", f'"{title}" is a dialog ({role})')
    except (Failure, OSError, subprocess.SubprocessError) as problem:
        check(False, str(problem))
    finally:
        desktop.close()
    return 1 if check.failed else 0


if __name__ == "__main__":
    sys.exit(main())
