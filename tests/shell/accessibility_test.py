#!/usr/bin/python3
"""What a screen reader finds, through a real AT-SPI client (pyatspi).

The program object runs on a private X server and session bus with Qt's
accessibility bridge on, shows the recorded page of Chicago, opens its
four dialogs, the forecast and warnings windows, an image window with a
picture and one without, and the weather cams showing a cam. The main
window's every value must be heard with what it is ("Temperature: 72 F
(22 C)") and be labelled by its caption; the status panels and the
observation line too; the dialogs must be dialogs and the other windows
frames named by their captions; every drop-down list is named and
labelled by its caption; the about box's link is a link; a picture is
described with its time, or as none; the menu bar's titles are heard
without their blanks and the Get Stats menu without its hidden items.

Usage: accessibility_test.py PROBE PAGE PICTURE
       (shell_probe, Chicago.dat, a GIF)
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
OPEN = ["mnuLocation", "mnuPref", "mnuAbout", "mnuForecastText",
        "mnuWeatherCam"]
# Windows that are neither dialogs nor the main window, by their captions.
FRAMES = ["Zephlow - Text Forecast", "Zephlow - NWS Warnings and Advisories",
          "Zephlow - Current Infrared Satellite Image",
          "Radar Image - retrieving latest radar image...", "Weather Cam"]
# Each drop-down list by the caption that labels it.
LISTS = {
    "Zephlow - Location Preference": ["Select Country:",
                                      "Select state/province:",
                                      "Then select a city near you:"],
    "Preferences": ["Wallpaper to update:", "Start-up location:", "Units:"],
    "Weather Cam": ["Please select from the following locations: "
                    "(more to come)"],
}
LINK = "Click here to go to "
# What a screen reader hears of each picture: what it is and the time it
# came (the probe runs on Chicago's clock), or that there is none.
CLOCK = r", \d{1,2}:\d{2} [AP]M C[SD]T$"
PICTURES = {
    "Zephlow - Current Infrared Satellite Image":
        re.compile(r"^US infrared satellite image" + CLOCK),
    "Radar Image - retrieving latest radar image...":
        re.compile(r"^US radar image, none shown$"),
    "Weather Cam":
        re.compile(r"^Weather cam picture of Alaska - Anchorage" + CLOCK),
}
MENU_TITLES = ["Options", "Get Stats", "Images", "Forecast", "Warnings",
               "Help"]
# At start-up with no places: the placeholder, the separator, the command.
GET_STATS = ["(none selected)", "", "Clear all locations"]


def descendants(accessible):
    for child in accessible:
        if child is None:
            continue
        yield child
        yield from descendants(child)


def main():
    if len(sys.argv) != 4:
        print(__doc__)
        return 2
    missing = (probe_desktop.missing_tools(TOOLS) +
               probe_desktop.missing_modules(MODULES))
    if not os.path.exists(A11Y_BUS_SERVICE):
        missing.append("at-spi2-core")
    if missing:
        print("skipped: not installed: " + " ".join(missing))
        return probe_desktop.SKIPPED
    probe, page, picture = (os.path.abspath(path) for path in sys.argv[1:])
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
        report = os.path.join(desktop.temp, "report.txt")
        with open(report, "w") as text:
            text.write("ZONE FORECAST\nTONIGHT...CLEAR. LOW 58.\n")
        desktop.start_probe(probe, "--page", page, "--place", "IL/Chicago",
                            *opens, "--report", report, "--image", picture,
                            "--cam-picture", picture,
                            QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1",
                            QT_ACCESSIBILITY="1", TZ="America/Chicago")
        registry = pyatspi.Registry.getDesktop(0)

        def application():
            for app in registry:
                if app is not None and app.name == "Zephlow":
                    windows = {window.name for window in app if window}
                    if (MAIN_WINDOW in windows and set(DIALOGS) <= windows
                            and set(FRAMES) <= windows):
                        return app
            return None
        app = wait_until(application, 15, 0.2)
        if app is None:
            raise Failure("the program and its windows did not show up "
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
        for title in FRAMES:
            role = windows[title].getRoleName()
            check(role == "frame", f'"{title}" is a frame ({role})')

        for title, captions in LISTS.items():
            lists = [accessible for accessible in descendants(windows[title])
                     if accessible.getRoleName() == "combo box"]
            check([item.name for item in lists] == captions,
                  f'"{title}": its lists are named {captions} '
                  f"({[item.name for item in lists]})")
            for item in lists:
                check(labelled_by(item) == [item.name],
                      f'  "{item.name}" is labelled by its caption '
                      f"({labelled_by(item)})")

        links = [accessible for accessible in descendants(
                     windows["About Zephlow"])
                 if accessible.getRoleName() == "link"]
        if check(len(links) == 1 and links[0].name.startswith(LINK),
                 f'"About Zephlow" has a link "{LINK}..." '
                 f"({[link.name for link in links]})"):
            action = links[0].queryAction()
            names = [action.getName(i) for i in range(action.nActions)]
            check("Press" in names, f"  that can be pressed ({names})")
            check(links[0].getState().contains(pyatspi.STATE_FOCUSABLE),
                  "  and reached by the keyboard")

        for title, pattern in PICTURES.items():
            window = windows[title]
            images = [accessible for accessible in descendants(window)
                      if accessible.getRoleName() == "image"]
            described = [image.description for image in images]
            check(len(images) == 1 and pattern.match(described[0]),
                  f'"{title}": its picture is described as '
                  f"{pattern.pattern} ({described})")
            check(pattern.match(window.description) is not None,
                  f'  and so is the window ("{window.description}")')

        bars = [accessible for accessible in descendants(main_window)
                if accessible.getRoleName() == "menu bar"]
        if check(len(bars) == 1, "the main window has a menu bar"):
            titles = [title for title in bars[0] if title is not None]
            check([title.name for title in titles] == MENU_TITLES,
                  f"its titles are heard as {MENU_TITLES} "
                  f"({[title.name for title in titles]})")
            stats = [title for title in titles if title.name == "Get Stats"]
            items = [item.name for menu in stats[:1] for popup in menu
                     for item in popup if item is not None]
            check(items == GET_STATS,
                  f"Get Stats lists {GET_STATS} ({items})")
    except (Failure, OSError, subprocess.SubprocessError) as problem:
        check(False, str(problem))
    finally:
        desktop.close()
    return 1 if check.failed else 0


if __name__ == "__main__":
    sys.exit(main())
