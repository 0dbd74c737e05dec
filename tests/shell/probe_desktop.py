"""A private desktop for shell_probe: an X server, a session bus of its own,
and the probe itself, all stopped again by close().

Used by tray_hosts_test.py and accessibility_test.py; each runs in seconds.
"""

import importlib.util
import os
import select
import shutil
import signal
import subprocess
import tempfile
import time

SKIPPED = 77


class Failure(Exception):
    pass


def missing_tools(tools):
    return [tool for tool in tools if shutil.which(tool) is None]


def missing_modules(modules):
    """Looked up, not imported: an AT-SPI client connects on import."""
    return [name for name in modules if importlib.util.find_spec(name) is None]


def wait_until(what, seconds, pause=0.05):
    deadline = time.monotonic() + seconds
    while True:
        value = what()
        if value or time.monotonic() > deadline:
            return value
        time.sleep(pause)


def read_line(stream, seconds):
    """One line from a child's pipe, or None after `seconds`."""
    deadline = time.monotonic() + seconds
    line = b""
    while not line.endswith(b"\n"):
        left = deadline - time.monotonic()
        if left <= 0:
            return None
        ready, _, _ = select.select([stream], [], [], left)
        if not ready:
            return None
        chunk = os.read(stream.fileno(), 1)
        if not chunk:
            return line.decode() or None
        line += chunk
    return line.decode().rstrip("\n")


class Desktop:
    def __init__(self):
        self.temp = tempfile.mkdtemp(prefix="zephlow-probe-")
        self.processes = []
        self.display = None
        self.bus = None

    def start(self, args, env=None, **options):
        process = subprocess.Popen(args, env=env or self.env(),
                                   start_new_session=True, **options)
        self.processes.append(process)
        return process

    def stop(self, process):
        if process.poll() is None:
            try:
                os.killpg(process.pid, signal.SIGTERM)
                process.wait(5)
            except (ProcessLookupError, PermissionError):
                pass
            except subprocess.TimeoutExpired:
                os.killpg(process.pid, signal.SIGKILL)
                process.wait()
        for stream in (process.stdin, process.stdout, process.stderr):
            if stream:
                stream.close()

    def close(self):
        for process in reversed(self.processes):
            self.stop(process)
        self.processes.clear()
        shutil.rmtree(self.temp, ignore_errors=True)

    def env(self, **extra):
        env = dict(os.environ)
        for name in ("WAYLAND_DISPLAY", "SESSION_MANAGER", "QT_QPA_PLATFORMTHEME",
                     "XAUTHORITY", "AT_SPI_BUS_ADDRESS"):
            env.pop(name, None)
        folders = {name: os.path.join(self.temp, name)
                   for name in ("config", "cache", "state", "runtime", "tmp",
                                "work")}
        for folder in folders.values():
            os.makedirs(folder, mode=0o700, exist_ok=True)
        # An existing user's settings file, empty: the probe starts as
        # designed, not as a first start (which asks for a place).
        settings = os.path.join(folders["config"], "zephlow", "Zephlow.ini")
        if not os.path.exists(settings):
            os.makedirs(os.path.dirname(settings), exist_ok=True)
            open(settings, "a").close()
        env.update({
            "QT_QPA_PLATFORM": "xcb",
            "XDG_CONFIG_HOME": folders["config"],
            "XDG_CACHE_HOME": folders["cache"],
            "XDG_STATE_HOME": folders["state"],
            "XDG_RUNTIME_DIR": folders["runtime"],
            "TMPDIR": folders["tmp"],
            "DBUS_SESSION_BUS_ADDRESS": self.bus or "disabled:",
        })
        if self.display:
            env["DISPLAY"] = self.display
        env.update(extra)
        return env

    @property
    def work(self):
        return os.path.join(self.temp, "work")

    def _reported(self, read_end, what):
        text = b""
        deadline = time.monotonic() + 20
        while not text.endswith(b"\n") and time.monotonic() < deadline:
            ready, _, _ = select.select([read_end], [], [], 0.5)
            if ready:
                chunk = os.read(read_end, 256)
                if not chunk:
                    break
                text += chunk
        os.close(read_end)
        if not text.strip():
            raise Failure(f"{what} did not say where it is")
        return text.strip().decode()

    def start_x_server(self):
        read_end, write_end = os.pipe()
        self.start(["Xvfb", "-displayfd", str(write_end), "-screen", "0",
                    "1024x768x24", "-nolisten", "tcp", "-noreset"],
                   pass_fds=(write_end,))
        os.close(write_end)
        self.display = ":" + self._reported(read_end, "Xvfb")

    def start_session_bus(self):
        """A session bus of the test's own; its services (the AT-SPI bus
        launcher among them) start on demand as on a desktop."""
        read_end, write_end = os.pipe()
        self.start(["dbus-daemon", "--session", "--nofork", "--nopidfile",
                    f"--print-address={write_end}"], pass_fds=(write_end,),
                   stderr=subprocess.DEVNULL)
        os.close(write_end)
        self.bus = self._reported(read_end, "dbus-daemon")

    def start_probe(self, probe, *args, **extra_env):
        """shell_probe with `args`; returns once it says "ready"."""
        process = self.start([probe, "--work", self.work, *args],
                             env=self.env(**extra_env), stdin=subprocess.PIPE,
                             stdout=subprocess.PIPE)
        line = read_line(process.stdout, 20)
        if line != "ready":
            raise Failure(f"the probe did not start (it said {line!r})")
        return process

    def run_probe(self, probe, *args, seconds=20, **extra_env):
        """shell_probe with a check that ends it: its status and output."""
        done = subprocess.run([probe, "--work", self.work, *args],
                              env=self.env(**extra_env), capture_output=True,
                              text=True, timeout=seconds,
                              stdin=subprocess.DEVNULL)
        return done.returncode, done.stdout

    def x(self, *args):
        return subprocess.run(list(args), env=self.env(), capture_output=True,
                              text=True, timeout=20).stdout


class Checks:
    """Counts the checks; a failed one is reported and the run goes on."""

    def __init__(self):
        self.failed = []

    def __call__(self, condition, what):
        print(("ok - " if condition else "FAIL - ") + what, flush=True)
        if not condition:
            self.failed.append(what)
        return condition
