#!/usr/bin/env python3
"""Zephlow's alerts end to end, on a private desktop.

Starts an X server (Xvfb), a tray host (trayer), the fixture server on
127.0.0.1 serving the merged --answers trees (the bridge's recorded
answers, the forecast's and the alerts'), a private session bus
(dbus-daemon) and on it the tests' own notification server
(--notification-server), then runs the walk (alerts_walk: the real program
object over the real ports and companion). The walk reads what the server
received from its log. Uses the desktop of run_e2e.py.

Exit status: 0 passed, 1 failed, 77 a needed tool is missing.
"""

import os
import select
import shutil
import subprocess
import sys

# Imported from beside this file; no bytecode left in the source tree.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import run_e2e  # noqa: E402

WALK_SECONDS = 200


class AlertsDesktop(run_e2e.Desktop):
    """run_e2e's desktop with a session bus, a state folder and the
    whereabouts of the served tree and the server's log."""

    def __init__(self, temp, artifacts):
        super().__init__(temp, artifacts)
        self.bus = None
        self.answers = None
        self.notifications = os.path.join(temp, "notifications.log")

    def env(self, **extra):
        env = super().env(**extra)
        env["XDG_STATE_HOME"] = os.path.join(self.temp, "state")
        env["ZEPHLOW_E2E_NOTIFICATIONS"] = self.notifications
        if self.bus:
            env["DBUS_SESSION_BUS_ADDRESS"] = self.bus
        if self.answers:
            env["ZEPHLOW_E2E_ANSWERS"] = self.answers
        return env

    def start_session_bus(self):
        read_end, write_end = os.pipe()
        self.start("dbus-daemon", ["dbus-daemon", "--session", "--nofork",
                                   "--nopidfile",
                                   f"--print-address={write_end}"],
                   pass_fds=(write_end,))
        os.close(write_end)
        self.bus = self.read_line(read_end, "dbus-daemon")

    def start_notification_server(self, program):
        read_end, write_end = os.pipe()
        self.start("notification server", [program, "--log",
                                           self.notifications],
                   env=self.env(), stdout=write_end)
        os.close(write_end)
        if self.read_line(read_end, "the notification server") != "ready":
            raise run_e2e.Failure("the notification server did not start")

    @staticmethod
    def read_line(read_end, what):
        text = b""
        while not text.endswith(b"\n"):
            ready, _, _ = select.select([read_end], [], [], 15)
            chunk = os.read(read_end, 256) if ready else b""
            if not chunk:
                break
            text += chunk
        os.close(read_end)
        if not text.strip():
            raise run_e2e.Failure(f"{what} said nothing")
        return text.strip().decode()


def add_served(parser):
    parser.add_argument("--answers", required=True, action="append",
                        help="a recorded-answer tree; given again, the trees "
                        "are merged in order")
    parser.add_argument("--notification-server", required=True,
                        help="the tests' notification_server program")


def main():
    args = run_e2e.parse_arguments(__doc__, "alerts_walk", add_served)
    if shutil.which("dbus-daemon") is None:
        print("skipped: not installed: dbus-daemon")
        return run_e2e.SKIPPED

    def served(temp):
        answers = os.path.join(temp, "answers")
        for tree in args.answers:
            shutil.copytree(tree, answers, dirs_exist_ok=True)
        # The walk serves the next answer by renaming it in.
        for folder, _, files in os.walk(answers):
            for name in files:
                os.chmod(os.path.join(folder, name), 0o644)
        return answers

    def phases(desktop):
        desktop.answers = os.path.join(desktop.temp, "answers")
        desktop.start_session_bus()
        desktop.start_notification_server(
            os.path.abspath(args.notification_server))
        run_e2e.run_walk(desktop, os.path.abspath(args.walk),
                         os.path.abspath(args.bin_dir), WALK_SECONDS,
                         "alerts walk", "the walk with the alerts passed")
    return run_e2e.run_on_desktop(args, phases, desktop_class=AlertsDesktop,
                                  prefix="zephlow-e2e-alerts-", served=served)


if __name__ == "__main__":
    sys.exit(main())
