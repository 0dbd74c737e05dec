#!/usr/bin/env python3
"""Zephlow's forecast, warnings and images on the bridge, end to end.

On a private desktop (Xvfb and the trayer tray host, as run_e2e.py starts
them) and with the fixture server serving the recorded-answer trees given
by --site (merged in order into one), runs e2e_forecast_bridge_walk: the
real program and the real companion, every [Hosts] key at its default
bridge name and every [Sources] base at the fixture server.

Screenshots go to --artifacts; after a failure the logs of every process go
there too. Exit status: 0 passed, 1 failed, 77 a needed tool is missing.
"""

import argparse
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import run_e2e  # noqa: E402  (the desktop of the main end-to-end test)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--bin-dir", required=True,
                        help="the build's bin folder: zephlow, ZFETCH1.scr")
    parser.add_argument("--walk", required=True,
                        help="e2e_forecast_bridge_walk")
    parser.add_argument("--site", action="append", required=True,
                        help="a served tree; several are merged in order")
    parser.add_argument("--server", required=True, help="fixture_server.py")
    parser.add_argument("--artifacts", required=True,
                        help="folder for the screenshots")
    parser.add_argument("--keep", action="store_true",
                        help="keep the temporary folder (its path is printed)")
    args = parser.parse_args()

    missing = [tool for tool in run_e2e.TOOLS if shutil.which(tool) is None]
    if missing:
        print("skipped: not installed: " + " ".join(missing))
        return run_e2e.SKIPPED

    args.artifacts = os.path.abspath(args.artifacts)
    shutil.rmtree(args.artifacts, ignore_errors=True)
    os.makedirs(args.artifacts)
    temp = tempfile.mkdtemp(prefix="zephlow-e2e-bridge-")
    site = os.path.join(temp, "site")
    for tree in args.site:
        shutil.copytree(tree, site, dirs_exist_ok=True)
    desktop = run_e2e.Desktop(temp, args.artifacts)

    def on_signal(number, _frame):
        raise run_e2e.Failure(f"stopped by signal {number}")
    for number in (signal.SIGTERM, signal.SIGINT, signal.SIGHUP):
        signal.signal(number, on_signal)

    started = time.monotonic()
    failed = None
    try:
        desktop.start_x_server()
        desktop.start_tray_host()
        desktop.start_fixture_server(args.server, site)
        run_e2e.run_walk(desktop, os.path.abspath(args.walk),
                         os.path.abspath(args.bin_dir))
    except (run_e2e.Failure, OSError, subprocess.SubprocessError) as problem:
        failed = problem
        if desktop.display:
            desktop.screenshot("failure")
    finally:
        desktop.close()
        if failed is not None:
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


if __name__ == "__main__":
    sys.exit(main())
