#!/usr/bin/python3
"""The tray icon under both kinds of tray host, seen from the host's side.

1. A StatusNotifierItem host (KDE, GNOME's AppIndicator extension, waybar):
   a private session bus with a StatusNotifierWatcher of this test's own.
   The icon must register, hand the panel the tray menu (a real dbusmenu
   with the tray's three items, "Exit" among them working), answer
   Activate at once, send its picture at the panel's sizes, and give its
   tip exactly as the program wrote it.
2. An XEmbed tray host (trayer), without a session bus: hovering the docked
   icon must show the tip character for character.
Both again with an alert in effect: the warning mark in the picture's lower
right corner at every size, the alert's line below the tip, and (XEmbed)
the icon's window describing the mark to a screen reader.

Usage: tray_hosts_test.py PROBE      (PROBE: the shell_probe program)
Exit status: 0 passed, 1 failed, 77 a needed tool is missing.
"""

import os
import subprocess
import sys
import time

# No compiled copy of the helper left in the source tree.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import probe_desktop  # noqa: E402
from probe_desktop import Checks, Desktop, Failure, wait_until  # noqa: E402

TOOLS = ("Xvfb", "dbus-daemon", "trayer", "xdotool")
MODULES = ("dbus", "gi")
WATCHER = "org.kde.StatusNotifierWatcher"
ITEM = "org.kde.StatusNotifierItem"
DBUSMENU = "com.canonical.dbusmenu"
TRAY_ITEMS = ["About Zephlow...", "Restore Window", "Exit"]
PANEL_SIZES = {16, 22, 24, 32, 48, 64}
# A tip as the parse writes it for the sky "<b>Rain</b> & Fog": the first
# five characters of the temperature, " && ", the sky, one blank.
TIP = "72 F  && <b>Rain</b> & Fog "
# A tip whose page ended its fields with a lone CR and a line break: each
# character shows, the CR as the blank a plain label draws for it.
TIP_WITH_LINE_ENDS = "72 F\r <b>Rain</b>\n"
# The one picture that was drawn at a single size, 31 x 31.
PICTURE = "pcloudy"
ALERT = "Wind Advisory until 6:00 PM"
# The mark covers this share of the picture's side (platform/icon_registry.h).
MARK_SHARE = 0.5625
# The pictures the panel got without the mark, by size, for the marked ones.
UNMARKED = {}

WATCHER_XML = """<node>
 <interface name="org.kde.StatusNotifierWatcher">
  <method name="RegisterStatusNotifierItem">
   <arg name="service" type="s" direction="in"/></method>
  <method name="RegisterStatusNotifierHost">
   <arg name="service" type="s" direction="in"/></method>
  <property name="RegisteredStatusNotifierItems" type="as" access="read"/>
  <property name="IsStatusNotifierHostRegistered" type="b" access="read"/>
  <property name="ProtocolVersion" type="i" access="read"/>
  <signal name="StatusNotifierItemRegistered"><arg type="s"/></signal>
  <signal name="StatusNotifierItemUnregistered"><arg type="s"/></signal>
  <signal name="StatusNotifierHostRegistered"/>
 </interface>
 <interface name="org.freedesktop.DBus.Properties">
  <method name="Get"><arg type="s" direction="in"/>
   <arg type="s" direction="in"/><arg type="v" direction="out"/></method>
  <method name="GetAll"><arg type="s" direction="in"/>
   <arg type="a{sv}" direction="out"/></method>
 </interface>
</node>"""


def run_watcher():
    """The watcher: owns the name, says "registered SERVICE" on stdout for
    each item, and tells the items that a host is there."""
    import dbus
    import dbus.mainloop.glib
    import dbus.service
    from gi.repository import GLib

    dbus.mainloop.glib.DBusGMainLoop(set_as_default=True)
    bus = dbus.SessionBus()

    class Watcher(dbus.service.Object):
        def __init__(self):
            super().__init__(bus, "/StatusNotifierWatcher")
            self.items = []

        @dbus.service.method(dbus.INTROSPECTABLE_IFACE, out_signature="s")
        def Introspect(self):
            return WATCHER_XML

        @dbus.service.method(WATCHER, in_signature="s",
                             sender_keyword="sender")
        def RegisterStatusNotifierItem(self, service, sender=None):
            # An item may name its bus name or only its object path.
            if service.startswith("/"):
                service = sender + service
            self.items.append(service)
            print("registered " + service, flush=True)

        @dbus.service.method(WATCHER, in_signature="s")
        def RegisterStatusNotifierHost(self, service):
            pass

        @dbus.service.method(dbus.PROPERTIES_IFACE, in_signature="ss",
                             out_signature="v")
        def Get(self, interface, name):
            return self.GetAll(interface)[name]

        @dbus.service.method(dbus.PROPERTIES_IFACE, in_signature="s",
                             out_signature="a{sv}")
        def GetAll(self, interface):
            return {
                "RegisteredStatusNotifierItems":
                    dbus.Array(self.items, signature="s"),
                "IsStatusNotifierHostRegistered": dbus.Boolean(True),
                "ProtocolVersion": dbus.Int32(0),
            }

    keep = dbus.service.BusName(WATCHER, bus)  # noqa: F841
    watcher = Watcher()  # noqa: F841
    print("watching", flush=True)
    GLib.MainLoop().run()


def menu_labels(layout):
    """The labels of a dbusmenu layout's children, separators left out."""
    _, _, children = layout
    labels = []
    for child in children:
        item_id, properties, _ = child
        if properties.get("type") == "separator":
            continue
        labels.append((str(properties.get("label", "")), int(item_id)))
    return labels


def probe_windows(desktop):
    found = desktop.x("xdotool", "search", "--onlyvisible", "--classname",
                      "^shell_probe$").split()
    return set(found)


def status_notifier_host(desktop, probe, check):
    import dbus

    desktop.start_session_bus()
    watcher = desktop.start([sys.executable, os.path.abspath(__file__),
                             "--watcher"], stdout=subprocess.PIPE)
    if probe_desktop.read_line(watcher.stdout, 10) != "watching":
        raise Failure("the watcher did not start")

    item_probe = desktop.start_probe(probe, "--tip", TIP, "--picture", PICTURE)
    line = probe_desktop.read_line(watcher.stdout, 10) or ""
    if not check(line.startswith("registered "),
                 "the icon registers with the StatusNotifierWatcher"):
        return
    service = line.split(" ", 1)[1]
    path = "/StatusNotifierItem"
    if "/" in service:
        service, path = service.split("/", 1)
        path = "/" + path
    bus = dbus.bus.BusConnection(desktop.bus)
    item = bus.get_object(service, path)
    properties = dbus.Interface(item, dbus.PROPERTIES_IFACE)

    def prop(name):
        return properties.Get(ITEM, name, timeout=5)

    menu_path = str(prop("Menu"))
    check(menu_path not in ("", "/", "/NO_DBUSMENU"),
          f"its Menu property is a real menu ({menu_path})")
    labels = []
    if menu_path not in ("", "/", "/NO_DBUSMENU"):
        menu = dbus.Interface(bus.get_object(service, menu_path), DBUSMENU)
        _, layout = menu.GetLayout(0, -1, dbus.Array([], signature="s"),
                                   timeout=5)
        labels = menu_labels(layout)
    check([label for label, _ in labels] == TRAY_ITEMS,
          f"the menu holds the tray's items {[l for l, _ in labels]}")

    sizes = {}
    for width, height, data in prop("IconPixmap"):
        sizes[(int(width), int(height))] = bytes(data)
    UNMARKED.update(sizes)
    square = {w for (w, h) in sizes if w == h}
    check(PANEL_SIZES <= square,
          f"the {PICTURE} picture goes out at the panel's sizes "
          f"(sent: {sorted(sizes)})")
    drawn = all(len(data) == 4 * w * h and any(data[0::4])
                for (w, h), data in sizes.items())
    check(drawn, "every size is a drawn ARGB picture")

    _, _, title, _ = prop("ToolTip")
    check(str(title) == TIP, f"the tip is the tip as written: {str(title)!r}")

    before = probe_windows(desktop)
    started = time.monotonic()
    try:
        dbus.Interface(item, ITEM).Activate(0, 0, timeout=5)
        answered = time.monotonic() - started
    except dbus.DBusException:
        answered = None
    check(answered is not None and answered < 1.0,
          f"Activate is answered at once ({answered} s)")
    popup = wait_until(lambda: probe_windows(desktop) - before, 5)
    check(bool(popup), "and the tray menu opens")
    desktop.x("xdotool", "key", "Escape")
    check(wait_until(lambda: not (probe_windows(desktop) - before), 5),
          "Escape closes it")

    exit_id = dict(labels).get("Exit")
    if exit_id is not None:
        menu.Event(exit_id, "clicked", dbus.String("", variant_level=1),
                   dbus.UInt32(0), timeout=5)
        try:
            status = item_probe.wait(10)
        except subprocess.TimeoutExpired:
            status = None
        check(status == 0, '"Exit" chosen in the panel\'s menu ends the program')
    desktop.stop(watcher)


def amber(data, width, x, y):
    """Whether the ARGB pixel (network byte order) at x, y is the mark's."""
    a, r, g, b = data[4 * (y * width + x):4 * (y * width + x) + 4]
    return a > 200 and r > 220 and 140 < g < 200 and b < 60


def status_notifier_marked(desktop, probe, check):
    import dbus

    desktop.start_session_bus()
    watcher = desktop.start([sys.executable, os.path.abspath(__file__),
                             "--watcher"], stdout=subprocess.PIPE)
    if probe_desktop.read_line(watcher.stdout, 10) != "watching":
        raise Failure("the watcher did not start")
    desktop.start_probe(probe, "--tip", TIP, "--picture", PICTURE,
                        "--alert", ALERT)
    line = probe_desktop.read_line(watcher.stdout, 10) or ""
    if not check(line.startswith("registered "),
                 "with an alert in effect the icon registers too"):
        return
    service = line.split(" ", 1)[1]
    path = "/StatusNotifierItem"
    if "/" in service:
        service, path = service.split("/", 1)
        path = "/" + path
    bus = dbus.bus.BusConnection(desktop.bus)
    properties = dbus.Interface(bus.get_object(service, path),
                                dbus.PROPERTIES_IFACE)
    marked = {}
    for width, height, data in properties.Get(ITEM, "IconPixmap", timeout=5):
        width, height, data = int(width), int(height), bytes(data)
        plain = UNMARKED.get((width, height))
        if plain is None or len(plain) != len(data):
            marked[width] = "no unmarked picture to compare"
            continue
        # Changed pixels: all within the corner, and the mark's amber there.
        side = round(width * MARK_SHARE)
        changed = [(i // 4 % width, i // 4 // width)
                   for i in range(0, len(data), 4) if data[i:i + 4] != plain[i:i + 4]]
        inside = all(x >= width - side and y >= height - side
                     for x, y in changed)
        marked[width] = bool(changed) and inside and any(
            amber(data, width, x, y) for x, y in changed)
    check(marked and all(v is True for v in marked.values()),
          f"the warning mark is drawn over the corner alone at every size "
          f"({marked})")
    _, _, title, _ = properties.Get(ITEM, "ToolTip", timeout=5)
    check(str(title) == TIP + "\n" + ALERT,
          f"the alert's line follows the tip: {str(title)!r}")
    desktop.stop(watcher)


def xembed_host(desktop, probe, check):
    desktop.start(["trayer", "--edge", "top", "--align", "right",
                   "--widthtype", "request", "--height", "24",
                   "--SetDockType", "true", "--transparent", "false"],
                  env=desktop.env())

    def panel():
        return "trayer" in desktop.x("xwininfo", "-root", "-tree")
    if not wait_until(panel, 15):
        raise Failure("trayer did not put up its panel")
    time.sleep(0.3)  # it owns the tray selection once the panel is up
    for tip in (TIP, TIP_WITH_LINE_ENDS):
        status, output = desktop.run_probe(probe, "--tip", tip,
                                           "--check-xembed-tip")
        check(status == 0,
              "under an XEmbed tray the tip shows as written: "
              + output.strip())
    status, output = desktop.run_probe(probe, "--tip", TIP, "--alert", ALERT,
                                       "--check-xembed-tip")
    check(status == 0,
          "with an alert the tip gains its line and the icon its description: "
          + output.strip())


def main():
    if sys.argv[1:] == ["--watcher"]:
        run_watcher()
        return 0
    if len(sys.argv) != 2:
        print(__doc__)
        return 2
    missing = (probe_desktop.missing_tools(TOOLS + ("xwininfo",)) +
               probe_desktop.missing_modules(MODULES))
    if missing:
        print("skipped: not installed: " + " ".join(missing))
        return probe_desktop.SKIPPED
    probe = os.path.abspath(sys.argv[1])
    check = Checks()
    for phase in (status_notifier_host, status_notifier_marked, xembed_host):
        desktop = Desktop()
        try:
            desktop.start_x_server()
            phase(desktop, probe, check)
        except (Failure, OSError, subprocess.SubprocessError) as problem:
            check(False, f"{phase.__name__}: {problem}")
        finally:
            desktop.close()
    return 1 if check.failed else 0


if __name__ == "__main__":
    sys.exit(main())
