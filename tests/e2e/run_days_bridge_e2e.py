#!/usr/bin/python3
"""Zephlow end to end: Days Ahead on the bridge, read through AT-SPI.

On run_days_e2e.py's desktop (Xvfb, trayer, a session bus for AT-SPI, the
fixture server on 127.0.0.1) it starts a copy of the real zephlow with its
companion. The conditions come from the sample site; the days come from
the default DaysHost, days.bridge.invalid, which the companion answers
itself from the recorded answers of tests/fixtures/days-e2e (the weather
service's grid forecast and Open-Meteo), every [Sources] base at the
fixture server. [Companion] BridgeClock is set to each recording's own
time before its place is shown, as the bridge tests do. Then, as a user:

  1. Chicago (Get Stats, fetched at the start): reads the main window's
     values and hovers the tray icon for its tip;
  2. Forecast > Days Ahead...: the seven tiles, worked out by hand from
     the weather service's recorded week;
  3. Banff, a foreign station, from Get Stats: the open window follows
     with Open-Meteo's days;
  4. Options > Preferences, the Units box set to Metric with the mouse and
     keyboard, Done: the main window, the tray tip and the tiles change;
     Chicago again, now in Metric;
  5. the window again on a dark desktop (a KDE colour scheme) and at 2x.

Screenshots of each state go to --artifacts.

Exit status: 0 passed, 1 failed, 77 a needed tool or module is missing.
"""

import argparse
import importlib.util
import os
import shutil
import sys
import time

# Imported from beside this file; no bytecode left in the source tree.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import run_days_e2e  # noqa: E402
import run_e2e  # noqa: E402
from run_days_e2e import Desktop, Reader, descendants  # noqa: E402
from run_e2e import check, wait_until  # noqa: E402

CHICAGO = "Zephlow - Chicago, Illinois"
BANFF = "Zephlow - Banff, Canada"
DAYS_CHICAGO = "Zephlow - Days Ahead for Chicago, Illinois"
DAYS_BANFF = "Zephlow - Days Ahead for Banff, Canada"
# The recordings' own times: the weather service's week generated at
# 17:13:08 UTC on 1 January 2023 (11:13 AM in Chicago), Open-Meteo's
# answer at 13:15 UTC on 9 May 2025 (7:15 AM in Banff).
CHICAGO_CLOCK = "2023-01-01T17:13:08Z"
BANFF_CLOCK = "2025-05-09T13:15:00Z"
# What the companion asks of the sources (Chicago's point, 41.85,-87.65,
# is in grid LOT 75,72; Banff's station stands at 51.1934,-115.5522).
CHICAGO_CALLS = ["GET /nws/points/41.85,-87.65",
                 "GET /nws/gridpoints/LOT/75,72/forecast?units=us",
                 "GET /nws/gridpoints/LOT/75,72/forecast/hourly?units=us"]
BANFF_CALL = "GET /open-meteo/v1/forecast?latitude=51.1934&longitude=-115.5522"

# Chicago's tiles, by hand from the 14 periods of the recorded week
# (nws-forecast-LWX-97,71-washington-2023-01-01.json, Washington's week
# served for Chicago's grid): each period on Chicago's clock (-06:00, an
# hour behind the periods' own -05:00, so on the same dates); the day's
# high is its daytime period's, the low its night's; the wind the
# stronger of the two ("3 to 12 mph" counts as 12); no chance of
# precipitation is given. C = (F - 32) * 5/9, km/h = mph * 1.609344,
# rounded half away from zero. The sky words are the service's, not
# checked here.
#                 date, US figures, Metric figures
CHICAGO_DAYS = [
    ("Sunday 1 January", "high 65 F (18 C), low 41 F (5 C), wind W 6 mph",
     "high 18 C (65 F), low 5 C (41 F), wind W 10 km/h"),
    ("Monday 2 January", "high 59 F (15 C), low 45 F (7 C), wind SW 3 mph",
     "high 15 C (59 F), low 7 C (45 F), wind SW 5 km/h"),
    ("Tuesday 3 January", "high 63 F (17 C), low 55 F (13 C), wind S 12 mph",
     "high 17 C (63 F), low 13 C (55 F), wind S 19 km/h"),
    ("Wednesday 4 January",
     "high 67 F (19 C), low 45 F (7 C), wind SW 12 mph",
     "high 19 C (67 F), low 7 C (45 F), wind SW 19 km/h"),
    ("Thursday 5 January", "high 52 F (11 C), low 34 F (1 C), wind NW 9 mph",
     "high 11 C (52 F), low 1 C (34 F), wind NW 14 km/h"),
    ("Friday 6 January", "high 44 F (7 C), low 29 F (-2 C), wind N 7 mph",
     "high 7 C (44 F), low -2 C (29 F), wind N 11 km/h"),
    ("Saturday 7 January", "high 46 F (8 C), low 31 F (-1 C), wind NW 7 mph",
     "high 8 C (46 F), low -1 C (31 F), wind NW 11 km/h"),
]
# Banff's tiles, by hand from the 168 hours of the recorded answer
# (open-meteo-melbourne-2025-05-09-daily-hourly-GMT.json, Melbourne's
# hours served for Banff): asked in GMT, its daily values are UTC days,
# so each day is made from the hours that fall in Banff's day (-06:00,
# 06:00 UTC to 06:00 UTC): the highest and lowest temperature, the
# highest chance, the strongest wind (no direction is given). Friday's
# hours run from 06:00 UTC on the 9th (20.1, 7.0 C, 6.1 km/h); Thursday
# the 15th ends with the answer's last hour, 17:00 local.
BANFF_DAYS = [
    ("Friday 9 May", "high 68 F (20 C), low 45 F (7 C), "
     "0% chance of precipitation, wind 4 mph",
     "high 20 C (68 F), low 7 C (45 F), "
     "0% chance of precipitation, wind 6 km/h"),
    ("Saturday 10 May", "high 74 F (23 C), low 49 F (10 C), "
     "0% chance of precipitation, wind 8 mph",
     "high 23 C (74 F), low 10 C (49 F), "
     "0% chance of precipitation, wind 13 km/h"),
    ("Sunday 11 May", "high 73 F (23 C), low 51 F (10 C), "
     "0% chance of precipitation, wind 6 mph",
     "high 23 C (73 F), low 10 C (51 F), "
     "0% chance of precipitation, wind 10 km/h"),
    ("Monday 12 May", "high 70 F (21 C), low 48 F (9 C), "
     "0% chance of precipitation, wind 6 mph",
     "high 21 C (70 F), low 9 C (48 F), "
     "0% chance of precipitation, wind 9 km/h"),
    ("Tuesday 13 May", "high 68 F (20 C), low 48 F (9 C), "
     "2% chance of precipitation, wind 7 mph",
     "high 20 C (68 F), low 9 C (48 F), "
     "2% chance of precipitation, wind 11 km/h"),
    ("Wednesday 14 May", "high 63 F (17 C), low 51 F (11 C), "
     "5% chance of precipitation, wind 7 mph",
     "high 17 C (63 F), low 11 C (51 F), "
     "5% chance of precipitation, wind 12 km/h"),
    ("Thursday 15 May", "high 63 F (17 C), low 50 F (10 C), "
     "3% chance of precipitation, wind 6 mph",
     "high 17 C (63 F), low 10 C (50 F), "
     "3% chance of precipitation, wind 10 km/h"),
]
US, METRIC = 1, 2  # the columns of the tables above

# The main window as a screen reader hears it, and the tray tip, from the
# sample site's pages: Chicago 72 F (22 C), NW at 12 mph, 30.02 in,
# 10 miles; Banff 48 F (9 C), SW at 7 mph, 30.12 in, 25 miles.
CHICAGO_US = ["Temperature: 72 F (22 C)", "Wind: NW at 12 mph",
              "Pressure: 30.02 in", "Visibility: 10 miles"]
CHICAGO_METRIC = ["Temperature: 22 C (72 F)", "Wind: NW at 19 km/h",
                  "Pressure: 1017 hPa", "Visibility: 16 km"]
BANFF_US = ["Temperature: 48 F (9 C)", "Wind: SW at 7 mph",
            "Pressure: 30.12 in", "Visibility: 25 miles"]
BANFF_METRIC = ["Temperature: 9 C (48 F)", "Wind: SW at 11 km/h",
                "Pressure: 1020 hPa", "Visibility: 40 km"]
VALUE_CAPTIONS = ("Temperature", "Wind", "Pressure", "Visibility")
# The tip: the temperature's first five characters, "&&", the sky.
CHICAGO_TIP_US = "72 F  && Partly Cloudy "
CHICAGO_TIP_METRIC = "22 C  && Partly Cloudy "
BANFF_TIP_US = "48 F  && Scattered Clouds "
BANFF_TIP_METRIC = "9 C   && Scattered Clouds "
METRIC_CHOICE = "Metric (C, km/h, hPa, km)"

# Breeze Dark's colours, as a KDE desktop writes them to kdeglobals: what
# Qt's KDE theme reads for the palette.
KDE_DARK = """[General]
ColorScheme=BreezeDark

[Colors:Window]
BackgroundNormal=32,35,38
ForegroundNormal=234,234,234
ForegroundInactive=161,169,177

[Colors:View]
BackgroundNormal=27,30,32
BackgroundAlternate=35,38,41
ForegroundNormal=234,234,234
ForegroundInactive=161,169,177
ForegroundLink=29,153,243
ForegroundVisited=155,89,182

[Colors:Button]
BackgroundNormal=41,44,48
ForegroundNormal=234,234,234

[Colors:Selection]
BackgroundNormal=61,174,233
ForegroundNormal=255,255,255

[Colors:Tooltip]
BackgroundNormal=41,44,48
ForegroundNormal=234,234,234

[WM]
activeBackground=39,44,49
activeForeground=234,234,234
"""


def ini_path(config):
    return os.path.join(config, "zephlow", "Zephlow.ini")


def write_settings(config, port):
    os.makedirs(os.path.join(config, "zephlow"), exist_ok=True)
    base = f"http://127.0.0.1:{port}"
    # DaysHost is left at its default; the sources are the fixture server.
    lines = ["[Setting]", "Startup_loc=0", "[Hosts]",
             f"ConditionsHost={base}", "[Sources]", f"NwsApi={base}/nws",
             f"OpenMeteoApi={base}/open-meteo",
             f"AviationWeatherApi={base}/aviationweather",
             "[Companion]", f"BridgeClock={CHICAGO_CLOCK}"]
    with open(ini_path(config), "w", newline="", encoding="latin-1") as ini:
        ini.write("\r\n".join(lines) + "\r\n")


def set_bridge_clock(config, clock):
    """A test's knob, not the program's: the time the bridge takes as now."""
    with open(ini_path(config), encoding="latin-1", newline="") as ini:
        lines = ini.read().split("\r\n")
    lines = [f"BridgeClock={clock}" if line.startswith("BridgeClock=")
             else line for line in lines]
    with open(ini_path(config) + ".new", "w", newline="",
              encoding="latin-1") as ini:
        ini.write("\r\n".join(lines))
    os.replace(ini_path(config) + ".new", ini_path(config))


def units_written(config):
    with open(ini_path(config), encoding="latin-1") as ini:
        lines = ini.read().splitlines()
    return "[Display]" in lines and "Units=Metric" in lines


def served_tree(temp, site, answers):
    """The sample site and the recorded answers side by side, linked."""
    tree = os.path.join(temp, "served")
    os.makedirs(tree)
    for name in os.listdir(site):
        os.symlink(os.path.join(site, name), os.path.join(tree, name))
    # Only the sources' folders: the sample site has a README of its own.
    for name in ("nws", "open-meteo"):
        os.symlink(os.path.join(answers, name), os.path.join(tree, name))
    return tree


class BridgeReader(Reader):
    """What a user sees and reaches: the values, the tip, the preferences."""

    def values(self, window):
        """The main window's values as a screen reader names them."""
        named = [accessible.name for accessible in descendants(window)
                 if accessible.getRole() == self.pyatspi.ROLE_LABEL]
        # Each value is named by its caption ("Wind: NW at 12 mph"); the
        # captions themselves end at the colon.
        return sorted(name for name in named
                      if name.partition(": ")[0] in VALUE_CAPTIONS
                      and name.partition(": ")[2])

    def tip(self):
        app = self.app()
        if app is None:
            return None
        for window in app:
            if window is not None and \
                    window.getRole() == self.pyatspi.ROLE_TOOL_TIP and \
                    window.getState().contains(self.pyatspi.STATE_SHOWING):
                return window.name
        return None

    def extents(self, accessible):
        box = accessible.queryComponent().getExtents(self.pyatspi.DESKTOP_COORDS)
        return box.x, box.y, box.width, box.height

    def labelled(self, window, role, label):
        """The `role` that the label `label` names (a screen reader reads
        a box's label through this relation, its name is its choice)."""
        for accessible in descendants(window):
            if accessible.getRole() != role:
                continue
            for relation in accessible.getRelationSet():
                if relation.getRelationType() != \
                        self.pyatspi.RELATION_LABELLED_BY:
                    continue
                if any(relation.getTarget(i).name == label
                       for i in range(relation.getNTargets())):
                    return accessible
        return None

    def named(self, window, role, name):
        return next((accessible for accessible in descendants(window)
                     if accessible.getRole() == role
                     and accessible.name == name), None)


def pointer_away(desktop):
    # Without --sync: xdotool waits for ever on a move to where it is.
    desktop.x("xdotool", "mousemove", "640", "1000")
    time.sleep(0.2)


def hovered_tip(desktop, reader):
    """The tip that comes up with the pointer on the tray icon."""
    icons = wait_until(desktop.tray_icons, 10)
    check(len(icons) == 1, "the icon sits in the tray host")
    icon = icons[0]
    x, y = icon["x"] + icon["w"] // 2, icon["y"] + icon["h"] // 2
    tip = None
    # Off the icon and back: each arrival brings the tip anew; a pointer
    # that comes to rest at once may bring none, so it rests a little
    # further on and tries again.
    for step in range(3):
        pointer_away(desktop)
        wait_until(lambda: reader.tip() is None, 3, 0.1)
        desktop.x("xdotool", "mousemove", str(x - 4 + 3 * step), str(y))
        time.sleep(0.1)
        desktop.x("xdotool", "mousemove", str(x - 3 + 3 * step), str(y))
        tip = wait_until(reader.tip, 2.5, 0.1)
        if tip:
            break
    return tip


def figures(names):
    """(date, figures) of each tile name "<date>: [sky, ]high ..."."""
    out = []
    for name in names:
        date, _, rest = name.partition(": ")
        at = rest.find("high ")
        out.append((date, rest[at:] if at >= 0 else rest))
    return out


def expect_tiles(reader, window, table, column, what):
    expected = [(row[0], row[column]) for row in table]
    shown = wait_until(lambda: figures(reader.tiles(window)) == expected and
                       reader.tiles(window), 15, 0.2)
    check(bool(shown), f"{what} ({reader.tiles(window)})")
    return shown


def choose_metric(desktop, reader, main):
    reader.choose(main, "Preferences")
    preferences = reader.wait_window("Preferences", 10)
    check(preferences is not None, "Options > Preferences opens its window")
    combo = reader.labelled(preferences, reader.pyatspi.ROLE_COMBO_BOX,
                            "Units:")
    check(combo is not None and
          units_shown(reader, preferences) == "US (F, mph, inches, miles)",
          'its box labelled "Units:" reads US '
          f"({units_shown(reader, preferences)})")
    desktop.screenshot("preferences", '"Preferences", units US')
    x, y, w, h = reader.extents(combo)
    # A click opens the list, a click on Metric chooses it.
    desktop.click(x + w // 2, y + h // 2)

    def metric_item():
        item = next((child for child in descendants(combo)
                     if child.getRole() == reader.pyatspi.ROLE_LIST_ITEM
                     and child.name == METRIC_CHOICE), None)
        if item is None or not item.getState().contains(
                reader.pyatspi.STATE_SHOWING):
            return None
        return item if reader.extents(item)[1] > y + h // 2 else None
    item = wait_until(metric_item, 5, 0.1)
    check(item is not None, "a click on the box opens its list")
    desktop.screenshot("preferences units list", '"Preferences", the list open')
    x, y, w, h = reader.extents(item)
    desktop.click(x + w // 2, y + h // 2)
    check(wait_until(lambda: units_shown(reader, preferences) == METRIC_CHOICE,
                     5, 0.2),
          f'the box reads "{METRIC_CHOICE}" '
          f'({units_shown(reader, preferences)})')
    desktop.screenshot("preferences metric", '"Preferences", units Metric')
    done = reader.named(preferences, reader.pyatspi.ROLE_PUSH_BUTTON, "Done")
    check(done is not None, 'and a "Done" button')
    x, y, w, h = reader.extents(done)
    desktop.click(x + w // 2, y + h // 2)
    check(wait_until(lambda: reader.window("Preferences") is None or
                     not reader.window("Preferences").getState().contains(
                         reader.pyatspi.STATE_SHOWING), 5, 0.2),
          "Done closes the preferences")


def units_shown(reader, preferences):
    """The choice the units box shows: the selected item of its list (its
    name is its caption, as a screen reader reads it)."""
    combo = reader.labelled(preferences, reader.pyatspi.ROLE_COMBO_BOX,
                            "Units:")
    if combo is None:
        return None
    for child in descendants(combo):
        if child.getRole() == reader.pyatspi.ROLE_LIST_ITEM and \
                child.getState().contains(reader.pyatspi.STATE_SELECTED):
            return child.name
    return None


def start_program(desktop, program_dir, **env):
    return desktop.start("zephlow", [os.path.join(program_dir, "zephlow")],
                         env=desktop.env(QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1",
                                         QT_ACCESSIBILITY="1", **env))


def shot_days(desktop, reader, program_dir, config, look, **env):
    """A new start in another look, Days Ahead opened, its screenshot."""
    program = start_program(desktop, program_dir, **env)
    main = reader.wait_window(CHICAGO)
    check(main is not None, f"the program starts again, {look}")
    reader.choose(main, "Days Ahead...")
    days = reader.wait_window(DAYS_CHICAGO)
    check(days is not None, "and opens Days Ahead")
    expect_tiles(reader, days, CHICAGO_DAYS, METRIC,
                 f"its tiles read Chicago's days in Metric, {look}")
    time.sleep(0.3)  # the chart's first paint
    desktop.screenshot(f"days ahead {look}", f'"{DAYS_CHICAGO}", {look}')
    desktop.stop(program)
    wait_until(lambda: reader.app() is None, 10, 0.2)


def run(desktop, args):
    bin_dir = os.path.abspath(args.bin_dir)
    program_dir = os.path.join(desktop.temp, "program")
    os.makedirs(program_dir)
    for name in ("zephlow", "ZFETCH1.scr", "zephlow-build-tree"):
        shutil.copy2(os.path.join(bin_dir, name), program_dir)
    config = os.path.join(desktop.temp, "config")
    write_settings(config, desktop.port)
    run_days_e2e.write_presets(config)

    desktop.start_session_bus()
    os.environ["DBUS_SESSION_BUS_ADDRESS"] = desktop.bus
    os.environ["DISPLAY"] = desktop.display
    import pyatspi
    reader = BridgeReader(pyatspi)

    program = start_program(desktop, program_dir)
    main = reader.wait_window(CHICAGO)
    check(main is not None, f'the program shows "{CHICAGO}" on the AT-SPI bus')
    check(reader.values(main) == sorted(CHICAGO_US),
          f"its values read Chicago's in US units ({reader.values(main)})")
    tip = hovered_tip(desktop, reader)
    check(tip == CHICAGO_TIP_US, f'the tray tip reads "{tip}"')
    desktop.screenshot("chicago us", f'"{CHICAGO}", tip "{tip}"')

    seen = len(desktop.requests())
    reader.choose(main, "Days Ahead...")
    days = reader.wait_window(DAYS_CHICAGO)
    check(days is not None, f'Forecast > Days Ahead... opens "{DAYS_CHICAGO}"')
    check(days.getRoleName() == "frame",
          f"a frame named by its caption ({days.getRoleName()})")
    tiles = expect_tiles(reader, days, CHICAGO_DAYS, US,
                         "the tiles read the weather service's week")
    check(all(": high" not in name for name in tiles),
          "each tile names its sky")
    calls = [line for line in desktop.requests()[seen:]
             if line.startswith("GET /nws") or line.startswith("GET /days")]
    check(calls == CHICAGO_CALLS,
          f"the companion asked the weather service for the grid ({calls})")
    labels = [label.name for label in reader.of_role(days, pyatspi.ROLE_LABEL)]
    check("Source: National Weather Service" in labels,
          f"the status bar names the source ({labels})")
    # updateTime 16:46:57 UTC: 10:46 AM in Chicago.
    check("Issued Sunday 1 January at 10:46 AM local time" in labels,
          "and when it was issued, on the place's clock")
    charts = reader.of_role(days, pyatspi.ROLE_CHART)
    check(len(charts) == 1 and "hours from" in charts[0].description,
          f"the chart says what it shows ({charts and charts[0].description})")
    desktop.screenshot("days ahead chicago us", f'"{DAYS_CHICAGO}", US')

    set_bridge_clock(config, BANFF_CLOCK)
    seen = len(desktop.requests())
    reader.choose(main, "Banff, Canada (O)")
    days = reader.wait_window(DAYS_BANFF)
    check(days is not None, f'choosing Banff turns the window to "{DAYS_BANFF}"')
    expect_tiles(reader, days, BANFF_DAYS, US,
                 "the tiles read Open-Meteo's days on Banff's clock")
    check(any(line.startswith(BANFF_CALL) for line in desktop.requests()[seen:]),
          "the companion asked Open-Meteo for the station's days")
    labels = [label.name for label in reader.of_role(days, pyatspi.ROLE_LABEL)]
    check("Source: Weather data by Open-Meteo.com" in labels,
          f"the status bar credits Open-Meteo.com ({labels})")
    main = reader.wait_window(BANFF)
    check(main is not None and reader.values(main) == sorted(BANFF_US),
          f"the main window reads Banff's values ({main and reader.values(main)})")
    desktop.screenshot("days ahead banff us", f'"{DAYS_BANFF}", US')

    choose_metric(desktop, reader, main)
    check(units_written(config), "[Display] Units=Metric is written ")
    check(wait_until(lambda: reader.values(main) == sorted(BANFF_METRIC), 5, 0.2),
          f"the main window's values turn Metric ({reader.values(main)})")
    tiles = expect_tiles(reader, days, BANFF_DAYS, METRIC,
                         "the tiles turn Metric")
    tip = hovered_tip(desktop, reader)
    check(tip == BANFF_TIP_METRIC, f'the tray tip turns Metric: "{tip}"')
    desktop.screenshot("banff metric", f'"{BANFF}", tip "{tip}"')
    pointer_away(desktop)

    set_bridge_clock(config, CHICAGO_CLOCK)
    reader.choose(main, "Chicago, IL")
    days = reader.wait_window(DAYS_CHICAGO)
    check(days is not None, "Chicago again: the window follows")
    expect_tiles(reader, days, CHICAGO_DAYS, METRIC,
                 "its tiles read the week in Metric")
    main = reader.wait_window(CHICAGO)
    check(main is not None and reader.values(main) == sorted(CHICAGO_METRIC),
          f"the main window reads Chicago's in Metric "
          f"({main and reader.values(main)})")
    tip = hovered_tip(desktop, reader)
    check(tip == CHICAGO_TIP_METRIC, f'the tray tip reads "{tip}"')
    pointer_away(desktop)
    desktop.screenshot("days ahead chicago metric", f'"{DAYS_CHICAGO}", Metric')
    desktop.stop(program)
    wait_until(lambda: reader.app() is None, 10, 0.2)

    # The window in the other looks: a dark desktop, and twice the size.
    with open(os.path.join(config, "kdeglobals"), "w", encoding="utf-8") as kde:
        kde.write(KDE_DARK)
    dark = {"XDG_CURRENT_DESKTOP": "KDE", "KDE_SESSION_VERSION": "5"}
    shot_days(desktop, reader, program_dir, config, "dark", **dark)
    shot_days(desktop, reader, program_dir, config, "dark 2x",
              QT_SCALE_FACTOR="2", **dark)
    shot_days(desktop, reader, program_dir, config, "light 2x",
              QT_SCALE_FACTOR="2")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--bin-dir", required=True,
                        help="the build's bin folder: zephlow, ZFETCH1.scr")
    parser.add_argument("--site", required=True,
                        help="tests/fixtures/site, for the conditions")
    parser.add_argument("--answers", required=True,
                        help="tests/fixtures/days-e2e, the sources' answers")
    parser.add_argument("--server", required=True, help="fixture_server.py")
    parser.add_argument("--artifacts", required=True,
                        help="folder for the screenshots")
    parser.add_argument("--keep", action="store_true",
                        help="keep the temporary folder (its path is printed)")
    args = parser.parse_args()

    missing = [name for name in run_days_e2e.MODULES
               if importlib.util.find_spec(name) is None]
    if shutil.which("dbus-daemon") is None:
        missing.append("dbus-daemon")
    if not os.path.exists(run_days_e2e.A11Y_BUS_SERVICE):
        missing.append("at-spi2-core")
    if missing:
        print("skipped: not installed: " + " ".join(missing))
        return run_e2e.SKIPPED

    site = os.path.abspath(args.site)
    answers = os.path.abspath(args.answers)
    return run_e2e.run_on_desktop(
        args, lambda desktop: run(desktop, args), Desktop,
        "zephlow-e2e-days-bridge-",
        served=lambda temp: served_tree(temp, site, answers))


if __name__ == "__main__":
    sys.exit(main())
