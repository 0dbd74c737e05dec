#!/usr/bin/python3
"""Zephlow end to end: the Days Ahead window, read as a screen reader reads it.

On a private desktop (Xvfb, trayer, the fixture server on 127.0.0.1 as
run_e2e.py sets them up, and a session bus of its own for AT-SPI) it starts
a copy of the real zephlow with its companion, its conditions from the
sample site and a DaysHost of the test's own on the fixture server, which
serves the days.json files of tests/fixtures/days (linked into the site
under /days) as they are. Through
AT-SPI (pyatspi) it then

  1. sees the start-up place, Chicago, fetched;
  2. chooses Forecast > Days Ahead... and reads the seven tiles, the
     chart's description and the source in the status bar;
  3. switches the units to Metric in the settings file, as the
     Preferences window writes them;
  4. chooses the foreign station Banff from Get Stats: the open window
     follows the place and shows its days in the units now chosen.

Screenshots of each state go to --artifacts; everything started here is
stopped on the way out.

Exit status: 0 passed, 1 failed, 77 a needed tool or module is missing.
"""

import argparse
import importlib.util
import os
import select
import shutil
import subprocess
import sys
import time

# Imported from beside this file; no bytecode left in the source tree.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import run_e2e  # noqa: E402
from run_e2e import Failure, check, wait_until  # noqa: E402

MODULES = ("gi", "pyatspi")
# The session bus starts the AT-SPI bus on demand (at-spi2-core).
A11Y_BUS_SERVICE = "/usr/share/dbus-1/services/org.a11y.Bus.service"
CHICAGO = "Zephlow - Chicago, Illinois"
DAYS_CHICAGO = "Zephlow - Days Ahead for Chicago, Illinois"
DAYS_BANFF = "Zephlow - Days Ahead for Banff, Canada"
# The requests of the days, under the test's own DaysHost (its path /days).
CHICAGO_DAYS_REQUEST = "GET /days/US/IL/Chicago.html/days.json"
BANFF_DAYS_REQUEST = "GET /days/global/stations/71122.html/days.json"
# The tiles of tests/fixtures/days, worked by hand from the files' figures
# (F = C * 9/5 + 32, mph = km/h / 1.609344, halves away from zero).
CHICAGO_TILES = [
    "Monday 21 December: Partly Cloudy, high 45 F (7 C), low 30 F (-1 C), "
    "20% chance of precipitation, wind S 10 mph",
    "Tuesday 22 December: Light Rain, high 49 F (9 C), low 35 F (2 C), "
    "80% chance of precipitation, wind SW 15 mph",
    "Wednesday 23 December: Mostly Cloudy, high 38 F (3 C), low 25 F (-4 C), "
    "10% chance of precipitation, wind NW 20 mph",
    "Thursday 24 December: Light Snow, high 28 F (-2 C), low 17 F (-8 C), "
    "60% chance of precipitation, wind N 12 mph",
    "Friday 25 December: Clear, high 24 F (-4 C), low 10 F (-12 C), "
    "0% chance of precipitation, wind NNW 7 mph",
    "Saturday 26 December: Partly Cloudy, high 33 F (1 C), low 18 F (-8 C), "
    "10% chance of precipitation, wind W 9 mph",
    "Sunday 27 December: Thunderstorms, high 55 F (13 C), low 41 F (5 C), "
    "70% chance of precipitation, wind SSW 25 mph",
]
BANFF_TILES_METRIC = [
    "Wednesday 14 January: Light Snow, high -5 C (24 F), low -13 C (8 F), "
    "70% chance of precipitation, wind W 18 km/h",
    "Thursday 15 January: Snow, high -8 C (18 F), low -18 C (1 F), "
    "90% chance of precipitation, wind NW 27 km/h",
    "Friday 16 January: Partly Cloudy, high -11 C (12 F), low -22 C (-8 F), "
    "10% chance of precipitation, wind Variable 6 km/h",
    "Saturday 17 January: Clear, high -15 C (6 F), low -26 C (-15 F), "
    "0% chance of precipitation, wind Calm",
    "Sunday 18 January: Mostly Cloudy, low -19 C (-2 F), wind SW 12 km/h",
    "Monday 19 January: Light Snow, high -4 C (26 F), low -10 C (15 F), "
    "60% chance of precipitation, wind WSW 23 km/h",
    "Tuesday 20 January: Fog, high -1 C (30 F), low -7 C (20 F), "
    "20% chance of precipitation, wind S 8 km/h",
]
SECONDS = 120


class Desktop(run_e2e.Desktop):
    """run_e2e's desktop with a session bus of its own, for AT-SPI."""

    def __init__(self, temp, artifacts):
        super().__init__(temp, artifacts)
        self.bus = None

    def env(self, **extra):
        env = super().env(**extra)
        env.pop("AT_SPI_BUS_ADDRESS", None)
        if self.bus:
            env["DBUS_SESSION_BUS_ADDRESS"] = self.bus
        return env

    def start_session_bus(self):
        read_end, write_end = os.pipe()
        self.start("dbus-daemon", ["dbus-daemon", "--session", "--nofork",
                                   "--nopidfile", f"--print-address={write_end}"],
                   env=self.env(), pass_fds=(write_end,))
        os.close(write_end)
        address = b""
        deadline = time.monotonic() + 20
        while not address.endswith(b"\n") and time.monotonic() < deadline:
            ready, _, _ = select.select([read_end], [], [], 0.5)
            if ready:
                chunk = os.read(read_end, 256)
                if not chunk:
                    break
                address += chunk
        os.close(read_end)
        if not address.strip():
            raise Failure("dbus-daemon did not say where it is")
        self.bus = address.strip().decode()


def write_settings(config, port):
    folder = os.path.join(config, "zephlow")
    os.makedirs(folder, exist_ok=True)
    lines = ["[Setting]", "Startup_loc=0", "[Hosts]",
             f"ConditionsHost=http://127.0.0.1:{port}",
             f"DaysHost=http://127.0.0.1:{port}/days"]
    with open(os.path.join(folder, "Zephlow.ini"), "w", newline="",
              encoding="latin-1") as ini:
        ini.write("\r\n".join(lines) + "\r\n")


def write_presets(config):
    with open(os.path.join(config, "zephlow", "user-store.ini"), "w",
              newline="", encoding="latin-1") as store:
        store.write("[Zephlow\\Locations]\r\nloc0=\"Chicago, IL\"\r\n"
                    "loc1=\"Banff, Canada (O)\"\r\n")


def set_units(config, units):
    """What the Preferences window writes: [Display] Units."""
    path = os.path.join(config, "zephlow", "Zephlow.ini")
    with open(path, encoding="latin-1") as ini:
        text = ini.read()
    text += f"[Display]\r\nUnits={units}\r\n"
    with open(path, "w", newline="", encoding="latin-1") as ini:
        ini.write(text)


def descendants(accessible, depth=0):
    if depth > 30:
        return
    for child in accessible:
        if child is None:
            continue
        yield child
        yield from descendants(child, depth + 1)


class Reader:
    """The program as AT-SPI shows it."""

    def __init__(self, pyatspi):
        self.pyatspi = pyatspi
        self.registry = pyatspi.Registry.getDesktop(0)

    def app(self):
        for app in self.registry:
            if app is not None and app.name == "Zephlow":
                return app
        return None

    def window(self, title):
        app = self.app()
        if app is None:
            return None
        return next((window for window in app if window and window.name == title),
                    None)

    def wait_window(self, title, seconds=30):
        return wait_until(lambda: self.window(title), seconds, 0.2)

    def item(self, window, name):
        """The menu item `name` of `window`'s menus."""
        return next((accessible for accessible in descendants(window)
                     if accessible.getRole() == self.pyatspi.ROLE_MENU_ITEM
                     and accessible.name == name), None)

    def choose(self, window, name):
        item = self.item(window, name)
        if item is None:
            raise Failure(f'no menu item "{name}"')
        action = item.queryAction()
        names = [action.getName(i) for i in range(action.nActions)]
        action.doAction(names.index("press") if "press" in names else 0)

    def tiles(self, window):
        return [accessible.name for accessible in descendants(window)
                if accessible.getRole() == self.pyatspi.ROLE_LIST_ITEM]

    def of_role(self, window, role):
        return [accessible for accessible in descendants(window)
                if accessible.getRole() == role]


def run(desktop, args):
    bin_dir = os.path.abspath(args.bin_dir)
    program_dir = os.path.join(desktop.temp, "program")
    os.makedirs(program_dir)
    for name in ("zephlow", "ZFETCH1.scr", "zephlow-build-tree"):
        shutil.copy2(os.path.join(bin_dir, name), program_dir)
    config = os.path.join(desktop.temp, "config")
    write_settings(config, desktop.port)
    write_presets(config)

    desktop.start_session_bus()
    os.environ["DBUS_SESSION_BUS_ADDRESS"] = desktop.bus
    os.environ["DISPLAY"] = desktop.display
    import pyatspi
    reader = Reader(pyatspi)

    desktop.start("zephlow", [os.path.join(program_dir, "zephlow")],
                  env=desktop.env(QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1",
                                  QT_ACCESSIBILITY="1"))
    main = reader.wait_window(CHICAGO)
    check(main is not None, f'the program shows "{CHICAGO}" on the AT-SPI bus')
    seen = len(desktop.requests())

    reader.choose(main, "Days Ahead...")
    days = reader.wait_window(DAYS_CHICAGO)
    check(days is not None, f'Forecast > Days Ahead... opens "{DAYS_CHICAGO}"')
    check(CHICAGO_DAYS_REQUEST in desktop.requests()[seen:],
          "it asked the DaysHost for Chicago's days")
    tiles = wait_until(lambda: reader.tiles(days) == CHICAGO_TILES and
                       reader.tiles(days), 10, 0.2)
    check(tiles == CHICAGO_TILES,
          f"the seven tiles are named in full ({reader.tiles(days)})")
    lists = [accessible for accessible in reader.of_role(days, pyatspi.ROLE_LIST)
             if accessible.name == "Days ahead"]
    check(len(lists) == 1 and lists[0].childCount == 7,
          "the tiles are a list of seven items")
    charts = reader.of_role(days, pyatspi.ROLE_CHART)
    check(len(charts) == 1 and charts[0].description.startswith(
        "The next ") and "hours from" in charts[0].description,
          f"the chart says what it shows ({charts and charts[0].description})")
    labels = [label.name for label in reader.of_role(days, pyatspi.ROLE_LABEL)]
    check("Source: National Weather Service" in labels,
          f"the status bar names the source ({labels})")
    check("Issued Monday 21 December at 9:15 AM local time" in labels,
          "and when it was issued, on the place's clock")
    desktop.screenshot("days ahead for Chicago", f'"{DAYS_CHICAGO}"')

    set_units(config, "Metric")
    seen = len(desktop.requests())
    reader.choose(main, "Banff, Canada (O)")
    days = reader.wait_window(DAYS_BANFF)
    check(days is not None,
          f'choosing Banff from Get Stats turns the window to "{DAYS_BANFF}"')
    check(BANFF_DAYS_REQUEST in desktop.requests()[seen:],
          "it asked the DaysHost for the station's days")
    tiles = wait_until(lambda: reader.tiles(days) == BANFF_TILES_METRIC and
                       reader.tiles(days), 10, 0.2)
    check(tiles == BANFF_TILES_METRIC,
          f"the tiles read Banff's days in Metric ({reader.tiles(days)})")
    labels = [label.name for label in reader.of_role(days, pyatspi.ROLE_LABEL)]
    check("Source: Weather data by Open-Meteo.com" in labels,
          "the status bar credits Open-Meteo.com")
    desktop.screenshot("days ahead for Banff in metric", f'"{DAYS_BANFF}"')


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--bin-dir", required=True,
                        help="the build's bin folder: zephlow, ZFETCH1.scr")
    parser.add_argument("--site", required=True,
                        help="tests/fixtures/site, with its days under /days")
    parser.add_argument("--server", required=True, help="fixture_server.py")
    parser.add_argument("--artifacts", required=True,
                        help="folder for the screenshots")
    parser.add_argument("--keep", action="store_true",
                        help="keep the temporary folder (its path is printed)")
    args = parser.parse_args()

    missing = [name for name in MODULES if importlib.util.find_spec(name) is None]
    if shutil.which("dbus-daemon") is None:
        missing.append("dbus-daemon")
    if not os.path.exists(A11Y_BUS_SERVICE):
        missing.append("at-spi2-core")
    if missing:
        print("skipped: not installed: " + " ".join(missing))
        return run_e2e.SKIPPED

    args.site = os.path.abspath(args.site)
    return run_e2e.run_on_desktop(args, lambda desktop: run(desktop, args),
                                  Desktop, "zephlow-e2e-days-")


if __name__ == "__main__":
    sys.exit(main())
