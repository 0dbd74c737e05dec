#!/usr/bin/env python3
"""Zephlow as installed: `cmake --install` into a fresh prefix, then the
installed program started through bin/zephlow by an ordinary user.

Checks the layout (both programs in libexec/zephlow, bin/zephlow a link to
the program, the menu entry, icons, metadata, manual pages and licence, no
build-tree mark), then starts the program under its own Xvfb with a fresh
home whose settings fetch a start-up place from the fixture server on
127.0.0.1. It must show that place (so it found its companion through the
link), and leave its install folder exactly as it found it, although that
folder belongs to the user who runs it (as ~/.local would). Run as root,
the program runs as the unprivileged uid 65534.

Exit status: 0 passed, 1 failed, 77 a needed tool is missing.
"""

import argparse
import os
import re
import shutil
import signal
import struct
import subprocess
import sys
import tempfile

# The end-to-end test's desktop: Xvfb, the fixture server, and the stopping
# of everything started. Imported without leaving a __pycache__ in the tree.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)),
                                "..", "e2e"))
from run_e2e import Desktop, Failure, check, wait_until  # noqa: E402

SKIPPED = 77
NOBODY = 65534
PLACE_CAPTION = "Zephlow - Banff, Canada"
PLACE_REQUEST = "GET /global/stations/71122.html"
ICON_SIZES = (16, 22, 24, 32, 48)


def png_size(path):
    with open(path, "rb") as png:
        head = png.read(24)
    if head[:8] != b"\x89PNG\r\n\x1a\n" or head[12:16] != b"IHDR":
        return None
    return struct.unpack(">II", head[16:24])


def snapshot(root):
    """Every entry under `root` with what would show a write into it."""
    seen = {}
    for folder, dirs, files in os.walk(root):
        for name in dirs + files:
            path = os.path.join(folder, name)
            info = os.lstat(path)
            seen[os.path.relpath(path, root)] = (
                info.st_mode, info.st_size, info.st_mtime_ns)
        seen[os.path.relpath(folder, root)] = os.lstat(folder).st_mtime_ns
    return seen


def check_layout(prefix, app_id):
    link = os.path.join(prefix, "bin", "zephlow")
    program_dir = os.path.join(prefix, "libexec", "zephlow")
    check(os.path.islink(link) and not os.path.isabs(os.readlink(link)),
          "bin/zephlow is a relative link")
    check(os.path.realpath(link) == os.path.join(program_dir, "zephlow"),
          "it leads to libexec/zephlow/zephlow")
    for name in ("zephlow", "ZFETCH1.scr"):
        check(os.access(os.path.join(program_dir, name), os.X_OK),
              f"libexec/zephlow/{name} is installed")
    check(sorted(os.listdir(os.path.join(prefix, "bin"))) == ["zephlow"],
          "the companion is not on the PATH")
    marks = [folder for folder, _, files in os.walk(prefix)
             if "zephlow-build-tree" in files]
    check(not marks, "no build-tree mark is installed")

    share = os.path.join(prefix, "share")
    with open(os.path.join(share, "applications", app_id + ".desktop"),
              encoding="utf-8") as entry:
        keys = dict(line.split("=", 1) for line in entry.read().splitlines()
                    if "=" in line)
    check(keys.get("Exec") == "zephlow" and keys.get("Icon") == "zephlow",
          "the menu entry starts zephlow with its icon")
    icons = os.path.join(share, "icons", "hicolor")
    check(os.path.isfile(os.path.join(icons, "scalable", "apps", "zephlow.svg")),
          "the scalable icon is installed")
    for size in ICON_SIZES:
        path = os.path.join(icons, f"{size}x{size}", "apps", "zephlow.png")
        check(os.path.isfile(path) and png_size(path) == (size, size),
              f"the {size} px icon is a {size} x {size} PNG")
    for path in (os.path.join("metainfo", app_id + ".metainfo.xml"),
                 os.path.join("man", "man1", "zephlow.1.gz"),
                 os.path.join("man", "man1", "ZFETCH1.scr.1.gz"),
                 os.path.join("doc", "zephlow", "LICENSE")):
        check(os.path.isfile(os.path.join(share, path)),
              f"share/{path} is installed")


def write_settings(config, port):
    folder = os.path.join(config, "zephlow")
    os.makedirs(folder)
    with open(os.path.join(folder, "Zephlow.ini"), "w", newline="",
              encoding="latin-1") as ini:
        ini.write("[Setting]\r\nStartup_loc=0\r\n[Hosts]\r\n"
                  f"ConditionsHost=http://127.0.0.1:{port}\r\n")
    with open(os.path.join(folder, "user-store.ini"), "w", newline="",
              encoding="latin-1") as store:
        store.write("[Zephlow\\Locations]\r\nloc0=Banff, Canada (O)\r\n")


def chown_tree(root, uid, gid):
    os.chown(root, uid, gid)
    for folder, dirs, files in os.walk(root):
        for name in dirs + files:
            os.lchown(os.path.join(folder, name), uid, gid)


def window_names(display):
    tree = subprocess.run(["xwininfo", "-root", "-tree"], capture_output=True,
                          text=True, timeout=20,
                          env=dict(os.environ, DISPLAY=display)).stdout
    return re.findall(r'^\s*0x[0-9a-f]+ "(.*)": \("zephlow" "Zephlow"\)', tree,
                      re.MULTILINE)


def run_installed(desktop, prefix, home, user):
    config = os.path.join(home, ".config")
    cache = os.path.join(home, ".cache")
    runtime = os.path.join(home, "runtime")
    scratch = os.path.join(home, "tmp")
    for folder in (config, cache, scratch):
        os.makedirs(folder)
    os.makedirs(runtime, mode=0o700)
    write_settings(config, desktop.port)
    options = {}
    if user is not None:
        chown_tree(home, user, user)
        # The prefix is the user's own, as ~/.local is: only the program's
        # rule keeps it from writing there.
        chown_tree(prefix, user, user)
        options = {"user": user, "group": user, "extra_groups": []}
    env = {
        "PATH": os.path.join(prefix, "bin") + ":/usr/bin:/bin",
        "HOME": home, "LANG": "C.UTF-8", "DISPLAY": desktop.display,
        "QT_QPA_PLATFORM": "xcb", "XDG_CONFIG_HOME": config,
        "XDG_CACHE_HOME": cache, "XDG_RUNTIME_DIR": runtime,
        "TMPDIR": scratch, "DBUS_SESSION_BUS_ADDRESS": "disabled:",
    }
    before = snapshot(prefix)

    version = subprocess.run(["zephlow", "--version"], env=env, cwd=home,
                             capture_output=True, text=True, timeout=20,
                             **options)
    check(version.returncode == 0 and "1.08" in version.stdout,
          "zephlow --version answers through the link on the PATH")

    zephlow = desktop.start("zephlow", ["zephlow"], env=env, cwd=home,
                            **options)
    shown = wait_until(
        lambda: PLACE_CAPTION in window_names(desktop.display), 30, 0.2)
    with open(f"/proc/{zephlow.pid}/status", encoding="ascii") as status:
        uid = int(re.search(r"^Uid:\s+(\d+)", status.read(), re.M).group(1))
    check(uid == (os.getuid() if user is None else user) and uid != 0,
          f"the installed program runs as the ordinary user {uid}")
    check(shown, f'it shows "{PLACE_CAPTION}" after its start')
    check(PLACE_REQUEST in desktop.requests(),
          "its companion fetched the start-up place")
    check(os.path.isfile(os.path.join(cache, "zephlow", "companion.log")),
          "the companion logged its run in the cache folder")
    check(zephlow.poll() is None, "the program is still running")
    zephlow.send_signal(signal.SIGTERM)
    zephlow.wait(10)
    check(snapshot(prefix) == before,
          "nothing in the install folder was written, added or removed")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build-dir", required=True)
    parser.add_argument("--cmake", default="cmake")
    parser.add_argument("--app-id", required=True)
    parser.add_argument("--site", required=True)
    parser.add_argument("--server", required=True)
    parser.add_argument("--keep", action="store_true",
                        help="keep the temporary folder")
    args = parser.parse_args()
    missing = [tool for tool in ("Xvfb", "xwininfo") if not shutil.which(tool)]
    if missing:
        print(f"# skipped: {', '.join(missing)} not installed "
              "(scripts/deps test)")
        return SKIPPED

    temp = tempfile.mkdtemp(prefix="zephlow-install-")
    os.chmod(temp, 0o755)  # the unprivileged user walks through it
    desktop = Desktop(temp, os.path.join(temp, "artifacts"))
    try:
        prefix = os.path.join(temp, "prefix")
        install = subprocess.run([args.cmake, "--install", args.build_dir,
                                  "--prefix", prefix], capture_output=True,
                                 text=True, timeout=120)
        check(install.returncode == 0,
              "cmake --install into a fresh prefix" + (
                  "" if install.returncode == 0 else ":\n" + install.stderr))
        check_layout(prefix, args.app_id)
        desktop.start_fixture_server(args.server, args.site)
        desktop.start_x_server()
        user = NOBODY if os.getuid() == 0 else None
        run_installed(desktop, prefix, os.path.join(temp, "home"), user)
        return 0
    except (Failure, OSError, subprocess.SubprocessError) as failure:
        print(f"not ok - {failure}", flush=True)
        for name in ("zephlow", "fixture-server", "Xvfb"):
            path = os.path.join(temp, name + ".log")
            if os.path.exists(path):
                with open(path, errors="replace") as log:
                    print(f"# --- {name}.log\n{log.read()[-3000:]}")
        return 1
    finally:
        desktop.close()
        if args.keep:
            print(f"# kept {temp}")
        else:
            shutil.rmtree(temp, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
