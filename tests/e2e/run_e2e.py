#!/usr/bin/env python3
"""Zephlow end to end, on a private desktop.

Starts an X server (Xvfb), a tray host (trayer) and the fixture server on
127.0.0.1, then

  1. runs the walk (e2e_walk_tests: the real program object over the real
     ports and the real companion) with a fresh settings folder and work
     directory: places chosen in the location dialog and from Get Stats,
     the failures, the start-up location chosen in the preferences;
  2. starts the real zephlow (a copy in a fresh folder, so its work
     directory is fresh too) on the settings the walk left, sees it fetch
     the start-up location, left-clicks its icon in the tray host, sees the
     pop-up menu, chooses "Exit", and sees the icon go and the program end.

Screenshots of each state go to --artifacts. Everything started here is
stopped on the way out, on failure and on a signal too.

Exit status: 0 passed, 1 failed, 77 a needed tool is missing.
"""

import argparse
import ctypes
import os
import re
import select
import shutil
import signal
import subprocess
import sys
import tempfile
import time

SKIPPED = 77
TOOLS = ("Xvfb", "trayer", "xdotool", "xwininfo", "xwd", "convert")
STARTUP_CAPTION = "Zephlow - Banff, Canada"
STARTUP_REQUEST = "GET /global/stations/71122.html"
WALK_SECONDS = 200
# xwininfo -tree: '  0x400006 "Zephlow": ("zephlow" "Zephlow")  22x22+0+0  +1257+1'
TREE_LINE = re.compile(
    r'^(?P<indent>\s*)(?P<id>0x[0-9a-f]+) (?P<name>.*?): \((?P<cls>.*?)\)\s+'
    r'(?P<w>\d+)x(?P<h>\d+)[+-]-?\d+[+-]-?\d+\s+\+(?P<x>-?\d+)\+(?P<y>-?\d+)')


class Failure(Exception):
    pass


def die_with_parent():
    """Runs in each child: it gets SIGTERM should this script die first."""
    try:
        ctypes.CDLL(None, use_errno=True).prctl(1, signal.SIGTERM, 0, 0, 0)
    except (OSError, AttributeError):
        pass


def wait_until(what, seconds, pause=0.1):
    deadline = time.monotonic() + seconds
    while True:
        value = what()
        if value or time.monotonic() > deadline:
            return value
        time.sleep(pause)


class Desktop:
    """The processes of one run, and what they need, all stopped by close()."""

    def __init__(self, temp, artifacts):
        self.temp = temp
        self.artifacts = artifacts
        self.processes = []  # (name, Popen), in the order started
        self.display = None
        self.port = None
        self.request_log = os.path.join(temp, "requests.log")
        self.shots = 0

    # --- processes ------------------------------------------------------

    def start(self, name, args, env=None, **options):
        log = open(os.path.join(self.temp, name.replace(" ", "-") + ".log"),
                   "ab")
        options.setdefault("stdout", log)
        options.setdefault("stderr", log)
        process = subprocess.Popen(args, env=env, start_new_session=True,
                                   preexec_fn=die_with_parent,
                                   stdin=subprocess.DEVNULL, **options)
        log.close()
        self.processes.append((name, process))
        return process

    def stop(self, process):
        if process.poll() is None:
            self.signal_group(process, signal.SIGTERM)
            try:
                process.wait(5)
            except subprocess.TimeoutExpired:
                self.signal_group(process, signal.SIGKILL)
                process.wait(5)
        # Whatever it left in its group (a companion it started).
        self.signal_group(process, signal.SIGKILL)

    @staticmethod
    def signal_group(process, number):
        try:
            os.killpg(process.pid, number)
        except (ProcessLookupError, PermissionError):
            pass

    def close(self):
        for _, process in reversed(self.processes):
            self.stop(process)
        self.processes.clear()

    # --- the desktop ----------------------------------------------------

    def env(self, **extra):
        env = dict(os.environ)
        for name in ("WAYLAND_DISPLAY", "SESSION_MANAGER", "QT_QPA_PLATFORMTHEME",
                     "XAUTHORITY"):
            env.pop(name, None)
        config = os.path.join(self.temp, "config")
        runtime = os.path.join(self.temp, "runtime")
        scratch = os.path.join(self.temp, "tmp")
        for folder in (config, os.path.join(self.temp, "cache"),
                       os.path.join(self.temp, "state"), scratch):
            os.makedirs(folder, exist_ok=True)
        os.makedirs(runtime, mode=0o700, exist_ok=True)
        env.update({
            "DISPLAY": self.display,
            "QT_QPA_PLATFORM": "xcb",
            "XDG_CONFIG_HOME": config,
            "XDG_CACHE_HOME": os.path.join(self.temp, "cache"),
            "XDG_STATE_HOME": os.path.join(self.temp, "state"),
            "XDG_RUNTIME_DIR": runtime,
            # The one-per-user socket lives here: apart from a user's own
            # Zephlow and from the other tests.
            "TMPDIR": scratch,
            # No session bus: the icon goes to the tray host, not to a
            # status-notifier service.
            "DBUS_SESSION_BUS_ADDRESS": "disabled:",
        })
        env.update(extra)
        return env

    def start_x_server(self):
        read_end, write_end = os.pipe()
        self.start("Xvfb", ["Xvfb", "-displayfd", str(write_end), "-screen", "0",
                            "1280x1024x24", "-nolisten", "tcp", "-noreset"],
                   pass_fds=(write_end,))
        os.close(write_end)
        number = b""
        deadline = time.monotonic() + 20
        while not number.endswith(b"\n") and time.monotonic() < deadline:
            ready, _, _ = select.select([read_end], [], [], 0.5)
            if ready:
                chunk = os.read(read_end, 16)
                if not chunk:
                    break
                number += chunk
        os.close(read_end)
        if not number.strip().isdigit():
            raise Failure("Xvfb did not report its display")
        self.display = ":" + number.strip().decode()

    def start_tray_host(self):
        self.start("trayer", ["trayer", "--edge", "top", "--align", "right",
                              "--widthtype", "request", "--height", "24",
                              "--SetDockType", "true", "--SetPartialStrut",
                              "false", "--expand", "true", "--transparent",
                              "false"], env=self.env())
        if not wait_until(self.tray_panel, 15):
            raise Failure("trayer did not put up its panel")
        time.sleep(0.3)  # it owns the tray selection once the panel is up

    def start_fixture_server(self, script, site):
        port_file = os.path.join(self.temp, "port")
        self.start("fixture server", [sys.executable, script, "--root", site,
                                      "--port", "0", "--port-file", port_file,
                                      "--log", self.request_log,
                                      "--max-seconds", "900"])

        def port():
            try:
                with open(port_file, encoding="ascii") as text:
                    return int(text.read().strip() or 0)
            except (OSError, ValueError):
                return 0
        self.port = wait_until(port, 15)
        if not self.port:
            raise Failure("the fixture server did not report its port")

    # --- looking at the screen -----------------------------------------

    def x(self, *args):
        done = subprocess.run(list(args), env=self.env(), capture_output=True,
                              text=True, timeout=20)
        return done.stdout

    def tree(self):
        windows = []
        for line in self.x("xwininfo", "-root", "-tree").splitlines():
            match = TREE_LINE.match(line)
            if match:
                windows.append({
                    "indent": len(match["indent"]), "id": match["id"],
                    "name": match["name"], "cls": match["cls"],
                    "w": int(match["w"]), "h": int(match["h"]),
                    "x": int(match["x"]), "y": int(match["y"])})
        return windows

    def tray_panel(self):
        return next((w for w in self.tree() if w["cls"] == '"panel" "trayer"'),
                    None)

    def tray_icons(self, cls='"zephlow"'):
        """The windows of class `cls` embedded in the tray host's panel."""
        windows = self.tree()
        found = []
        for at, window in enumerate(windows):
            if window["cls"] != '"panel" "trayer"':
                continue
            for inner in windows[at + 1:]:
                if inner["indent"] <= window["indent"]:
                    break
                if inner["cls"].startswith(cls):
                    found.append(inner)
        return found

    def visible_windows(self, classname):
        ids = self.x("xdotool", "search", "--onlyvisible", "--classname",
                     "^" + classname + "$").split()
        windows = []
        for number in ids:
            shape = dict(line.split("=", 1) for line in self.x(
                "xdotool", "getwindowgeometry", "--shell", number).split())
            windows.append({"id": int(number), "name": self.x(
                "xdotool", "getwindowname", number).rstrip("\n"),
                "x": int(shape["X"]), "y": int(shape["Y"]),
                "w": int(shape["WIDTH"]), "h": int(shape["HEIGHT"])})
        return windows

    def click(self, x, y):
        self.x("xdotool", "mousemove", "--sync", str(x), str(y), "click", "1")

    def screenshot(self, name, note=""):
        """The whole screen as PNG; `note` goes on a strip below it (there
        is no window manager, so captions show nowhere else)."""
        os.makedirs(self.artifacts, exist_ok=True)
        self.shots += 1
        slug = re.sub(r"[^a-z0-9]+", "-", name.lower()).strip("-")
        path = os.path.join(self.artifacts, f"real-{self.shots:02d}-{slug}.png")
        dump = subprocess.run(["xwd", "-root", "-silent"], env=self.env(),
                              capture_output=True, timeout=30).stdout
        strip = []
        if note:
            # ImageMagick reads "%" as an escape.
            strip = ["(", "-size", "1280x28", "-background", "#303030",
                     "-fill", "white", "-pointsize", "16",
                     "label: " + note.replace("%", "%%"), ")", "-append"]
        for extra in (strip, []):
            done = subprocess.run(["convert", "xwd:-"] + extra + ["png:" + path],
                                  input=dump, capture_output=True, timeout=30)
            if done.returncode == 0:
                return
        print(f"# screenshot {name} failed: {done.stderr!r}")

    def requests(self):
        try:
            with open(self.request_log, encoding="utf-8") as log:
                return log.read().splitlines()
        except OSError:
            return []


def check(condition, text):
    if not condition:
        raise Failure(text)
    print(f"ok - {text}", flush=True)


def run_walk(desktop, walk, bin_dir, seconds=WALK_SECONDS, name="walk",
             passed="the walk through the program passed"):
    """Runs the in-process walk `walk` (its output is this script's) with
    the fixture server's whereabouts in its environment; a check that it
    passed within `seconds`."""
    work = os.path.join(desktop.temp, "walk-work")
    os.makedirs(work)
    env = desktop.env(
        ZEPHLOW_E2E_SITE=f"http://127.0.0.1:{desktop.port}",
        ZEPHLOW_E2E_REQUEST_LOG=desktop.request_log,
        ZEPHLOW_E2E_PROGRAM_DIR=bin_dir,
        ZEPHLOW_E2E_WORK_DIR=work,
        ZEPHLOW_E2E_ARTIFACTS=desktop.artifacts)
    print(f"# {name} on {desktop.display}, site at port {desktop.port}",
          flush=True)
    process = desktop.start(name, [walk], env=env, stdout=None, stderr=None)
    try:
        status = process.wait(seconds)
    except subprocess.TimeoutExpired:
        desktop.stop(process)
        raise Failure(f"the {name} took longer than {seconds} s")
    check(status == 0, passed)


def run_real_program(desktop, bin_dir):
    # A copy in a folder of its own, with the build tree's mark: the work
    # directory is the program's.
    program_dir = os.path.join(desktop.temp, "program")
    os.makedirs(program_dir)
    for name in ("zephlow", "ZFETCH1.scr", "zephlow-build-tree"):
        shutil.copy2(os.path.join(bin_dir, name), program_dir)
    seen = len(desktop.requests())
    zephlow = desktop.start("zephlow", [os.path.join(program_dir, "zephlow")],
                            env=desktop.env())

    def main_window():
        return next((w for w in desktop.visible_windows("zephlow")
                     if w["name"] == STARTUP_CAPTION), None)
    window = wait_until(main_window, 30, 0.2)
    check(window is not None,
          f'the real program shows "{STARTUP_CAPTION}" after its start')
    check(STARTUP_REQUEST in desktop.requests()[seen:],
          "it fetched its start-up location by itself")
    icons = wait_until(desktop.tray_icons, 10)
    check(len(icons) == 1, "its icon sits in the tray host")
    desktop.screenshot("fetched at start", f'caption: "{window["name"]}"')

    icon = icons[0]
    centre = (str(icon["x"] + icon["w"] // 2), str(icon["y"] + icon["h"] // 2))

    def popup():
        return next((w for w in desktop.visible_windows("zephlow")
                     if w["id"] != window["id"] and w["h"] >= 30
                     and w["w"] >= 60 and w["h"] < 300), None)

    # The right button opens the menu when it is released, not before.
    desktop.x("xdotool", "mousemove", "--sync", *centre, "mousedown", "3")
    time.sleep(0.7)
    check(popup() is None, "pressing the right button opens nothing yet")
    desktop.x("xdotool", "mouseup", "3")
    check(wait_until(popup, 10) is not None,
          "releasing it pops up the tray menu")
    desktop.x("xdotool", "key", "Escape")
    check(wait_until(lambda: popup() is None, 10), "Escape closes the menu")

    desktop.click(*map(int, centre))
    menu = wait_until(popup, 10)
    check(menu is not None, "a left click on the icon pops up the tray menu")
    desktop.screenshot("tray menu", "after a left click on the tray icon")

    # "Exit" is the last of the menu's three items.
    desktop.click(menu["x"] + menu["w"] // 2,
                  menu["y"] + menu["h"] - menu["h"] // 6)
    check(wait_until(lambda: not desktop.tray_icons(), 10),
          '"Exit" takes the icon out of the tray host')
    try:
        status = zephlow.wait(10)
    except subprocess.TimeoutExpired:
        status = None
    check(status == 0, "and the program ends")
    desktop.screenshot("after exit", '"Exit" chosen: no icon, no window')


def parse_arguments(doc, walk_name, add_served=None):
    """The runners' command line. `add_served(parser)` adds a runner's own
    option for the served tree in place of --site."""
    parser = argparse.ArgumentParser(description=doc.splitlines()[0])
    parser.add_argument("--bin-dir", required=True,
                        help="the build's bin folder: zephlow, ZFETCH1.scr")
    parser.add_argument("--walk", required=True, help=walk_name)
    if add_served is None:
        parser.add_argument("--site", required=True, help="the served tree")
    else:
        add_served(parser)
    parser.add_argument("--server", required=True, help="fixture_server.py")
    parser.add_argument("--artifacts", required=True,
                        help="folder for the screenshots")
    parser.add_argument("--keep", action="store_true",
                        help="keep the temporary folder (its path is printed)")
    return parser.parse_args()


def run_on_desktop(args, phases, desktop_class=Desktop, prefix="zephlow-e2e-",
                   served=None):
    """Starts the X server, the tray host and the fixture server, runs
    phases(desktop), and stops everything again. Returns the exit status.
    The server serves args.site, or the folder that served(temp) returns
    (a runner that makes its tree in the temporary folder)."""
    missing = [tool for tool in TOOLS if shutil.which(tool) is None]
    if missing:
        print("skipped: not installed: " + " ".join(missing))
        return SKIPPED

    # The walk changes its current folder: every path it gets is absolute.
    args.artifacts = os.path.abspath(args.artifacts)
    shutil.rmtree(args.artifacts, ignore_errors=True)
    os.makedirs(args.artifacts)
    temp = tempfile.mkdtemp(prefix=prefix)
    desktop = desktop_class(temp, args.artifacts)

    def on_signal(number, _frame):
        raise Failure(f"stopped by signal {number}")
    for number in (signal.SIGTERM, signal.SIGINT, signal.SIGHUP):
        signal.signal(number, on_signal)

    started = time.monotonic()
    failed = None
    try:
        desktop.start_x_server()
        desktop.start_tray_host()
        site = args.site if served is None else served(temp)
        desktop.start_fixture_server(args.server, site)
        phases(desktop)
    except (Failure, OSError, subprocess.SubprocessError) as problem:
        failed = problem
        if desktop.display:
            desktop.screenshot("failure")
    finally:
        desktop.close()
        if failed is not None:
            # What the programs said, for the report.
            for name in sorted(os.listdir(temp)):
                if name.endswith(".log"):
                    shutil.copy2(os.path.join(temp, name), args.artifacts)
            log = os.path.join(temp, "cache", "zephlow", "companion.log")
            if os.path.exists(log):
                shutil.copy2(log, args.artifacts)
        if args.keep:
            print(f"# kept {temp}")
        else:
            shutil.rmtree(temp, ignore_errors=True)
    print(f"# {time.monotonic() - started:.1f} s; screenshots in "
          f"{args.artifacts}")
    if failed is not None:
        print(f"FAIL - {failed}")
        return 1
    return 0


def main():
    args = parse_arguments(__doc__, "e2e_walk_tests")

    def phases(desktop):
        bin_dir = os.path.abspath(args.bin_dir)
        run_walk(desktop, os.path.abspath(args.walk), bin_dir)
        run_real_program(desktop, bin_dir)
    return run_on_desktop(args, phases)


if __name__ == "__main__":
    sys.exit(main())
